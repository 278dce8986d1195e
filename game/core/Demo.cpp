// The title's demo: putting the player's game aside, playing the recording, bringing it back.
#include "game/core/Demo.h"

#include <GL/glew.h>

#include <cstdio>

#include "engine/TzGLColor.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/cockpit/Hud.h"
#include "game/core/Assets.h"
#include "game/core/BestScore.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/core/Recording.h"
#include "game/craft/Ship.h"
#include "game/craft/StickControls.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/TitleMenu.h"
#include "game/world/World.h"

using namespace Tz::OpenGL;

namespace {

const float kLabelX = 400, kLabelY = 510;  // layout units: the centre, below the messages
const float kLabelSize = 24;               // layout units: the letters' height

}  // namespace

struct CDemo::PlayersGame {
    CModeController* modeController;
    CWorld* world;
    CShip* ship;
    CHud* hud;
    CTitleMenu* titleMenu;
    CCreditsScreen* credits;
    CLoadingScreen* loadingScreen;
    CStickControls* stickControls;
    COptions* options;
    CRandom random;
    CTzGLWindow::InputState input;
};

CDemo::CDemo(CGame* game, std::string file) : game(game), file(std::move(file)) {}

CDemo::~CDemo() { stop(); }

void CDemo::stop()
{
    if (playing())
        end();
}

void CDemo::beforeStep()
{
    if (playing()) {
        if (CStepInput::take(*game).struckKeyOrClicked())
            end();
        return;
    }
    const bool onTitle = game->modeController->mode == Title;
    if (!onTitle || game->recorder || game->player || unavailable ||
        CStepInput::take(*game).struckKeyOrClicked()) {
        idleSteps = 0;
        return;
    }
    if (++idleSteps >= kIdleSteps) {
        idleSteps = 0;
        unavailable = !start();
    }
}

void CDemo::afterStep()
{
    if (playing() && (game->player->finished() || game->player->divergedAt() != 0))
        end();
}

bool CDemo::start()
{
    CRecording recording;
    if (!recording.readFile(file) || recording.header.heightmaps != heightmapsHash())
        return false;

    saved.reset(new PlayersGame{game->modeController, game->world, game->ship, game->hud,
                                game->titleMenu, game->credits, game->loadingScreen,
                                game->stickControls, game->options, game->random,
                                game->window->inputState()});
    // A game as the program starts one, in the order the game object builds its parts, with
    // the recording's settings.
    COptions* options = new COptions();
    options->readText(recording.header.options);
    options->persistent = false;
    game->options = options;
    game->random = CRandom();
    game->hud = new CHud(game);
    game->world = new CWorld(game);
    game->ship = new CShip(game);
    game->titleMenu = new CTitleMenu(game);
    game->credits = new CCreditsScreen(game);
    game->loadingScreen = new CLoadingScreen(game);
    game->modeController = new CModeController(game);
    game->world->terrain = game->chosenTerrain();
    game->stickControls = nullptr;  // startPlayback makes the recording's
    game->startPlayback(new CRecordingPlayer(std::move(recording)));
    game->stillPicture = CStillPicture();
    return true;
}

void CDemo::end()
{
    delete game->player;
    game->player = nullptr;
    game->bestScore->keeping = true;
    game->window->leavePointerAlone(false);

    game->world->clearEntities();
    delete game->modeController;
    delete game->loadingScreen;
    delete game->credits;
    delete game->titleMenu;
    delete game->ship;
    delete game->world;
    delete game->hud;
    delete game->stickControls;
    delete game->options;

    const PlayersGame& was = *saved;
    game->modeController = was.modeController;
    game->world = was.world;
    game->ship = was.ship;
    game->hud = was.hud;
    game->titleMenu = was.titleMenu;
    game->credits = was.credits;
    game->loadingScreen = was.loadingScreen;
    game->stickControls = was.stickControls;
    game->options = was.options;
    game->random = was.random;
    // The stick as it was; the keys let go (one held into the demo must be pressed again, and
    // the key that ended the demo does nothing more).
    CTzGLWindow::InputState input = was.input;
    for (int key = 0; key < CTzGLWindow::kKeyCount; ++key)
        input.keyDown[key] = input.keyPressed[key] = input.keyStruck[key] = false;
    game->window->setInputState(input);
    saved.reset();

    // Back on the title as the player left it: its view, its music, a fresh step clock.
    game->modeController->setMode(Title);
    game->world->terrain = game->chosenTerrain();
    game->stillPicture = CStillPicture();
}

void CDemo::drawLabel()
{
    CTzGLRenderer& renderer = *game->renderer;
    renderer.setOrtho(800, 600);
    glMatrixMode(GL_MODELVIEW);
    renderer.loadIdentity();
    game->assets->brushWhite->apply();  // untextured, unlit: the font binds its own texture
    renderer.setDepthTest(false);
    renderer.setBlending(true);
    renderer.setColor(1, 1, 0.3f, 1);
    game->assets->font->drawText(CTzGLVector3(kLabelX, kLabelY, 0), "DEMO", kLabelSize,
                                 CTzGLFont::Centre);
    renderer.setBlending(false);
    renderer.setDepthTest(true);
}
