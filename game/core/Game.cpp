// The game object: construction order, the fixed step and the frame pacing.
#include "game/core/Game.h"

#include "engine/Audio.h"
#include "engine/Joystick.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/BestScore.h"
#include "game/core/Demo.h"
#include "game/core/GameChecksum.h"
#include "game/core/MediaFolder.h"
#include "game/core/Recording.h"
#include "game/screens/CreditsScreen.h"
#include "game/cockpit/Hud.h"
#include "game/screens/LoadingScreen.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/craft/Ship.h"
#include "game/world/Sky.h"
#include "game/craft/StickControls.h"
#include "game/screens/TitleMenu.h"
#include "game/core/ViewScale.h"
#include "game/world/World.h"
#include "game/world/WorldView.h"

using namespace Tz::OpenGL;

namespace {

const Sint32 kStepMs = 25;            // one fixed step; 40 per second
const int kReservedChannels = 4;      // engine, ambient, pilot range, saucer
const float kHearingRange = 100.0f;   // world units: silent from here on
const float kMetresPerUnit = 250.0f;  // world units to the metres shown on the displays

}  // namespace

CGame::CGame(CTzGLWindow* window, const COptions* fixedOptions)
    : recorder(nullptr), player(nullptr), demo(nullptr), lastUpdateTicks(0), drawnSinceStep(false), window(window), renderer(window->getRenderer()), audio(nullptr),
      joystick(nullptr), stickControls(nullptr), assets(nullptr), modeController(nullptr), sky(nullptr), hud(nullptr),
      ship(nullptr), world(nullptr), titleMenu(nullptr), credits(nullptr),
      loadingScreen(nullptr), options(nullptr), bestScore(nullptr), viewScale(new CViewScale()), forcedViewScale(0),
      drawStartTicks(0), lastFrameHadView(false), engineChannel(0), ambientChannel(1),
      pilotRangeChannel(2), saucerChannel(3), pilotRangeSound(0)
{
    audio = new CAudio();
    joystick = new CJoystick();
    if (fixedOptions) {
        options = new COptions(*fixedOptions);
        options->persistent = false;
    } else {
        options = new COptions();
        options->load();
    }
    // After the options: the buttons stand for the keys bound to their actions.
    stickControls = new CStickControls(this, joystick->axisCount());
    applyVolumes();  // before any sound: at level 0 none is started
    bestScore = new CBestScore(CBestScore::folderFromEnvironment());
    bestScore->load();
    assets = new CAssets(this);  // the loading sequence with its progress screen
    sky = new CSky(this);
    hud = new CHud(this);
    // Before the mode controller, whose constructor enters Credits and so empties the world.
    world = new CWorld(this);
    ship = new CShip(this);
    // After the assets and options: the menu's option labels are right from the first frame.
    titleMenu = new CTitleMenu(this);
    credits = new CCreditsScreen(this);
    loadingScreen = new CLoadingScreen(this);

    // Channels 0 to 3 (set above) carry the loops and the pilot range beeps; one-shots never
    // take them.
    audio->reserveChannels(kReservedChannels);

    // Last: entering Credits halts the pilot range channel and restarts the step clock, so
    // the first frame does not try to catch up the loading time.
    modeController = new CModeController(this);

    // The loops play silently for the life of the game; flight raises their volumes.
    audio->playOnChannel(assets->sndEngineLoop, engineChannel, 0.0f, true);
    audio->playOnChannel(assets->sndAmbient, ambientChannel, 0.0f, true);
    audio->playOnChannel(assets->sndSaucer, saucerChannel, 0.0f, true);
    pilotRangeSound = 0;
    world->terrain = assets->terrainLow;
    demo = new CDemo(this, CMediaFolder().path("demo.rec"));
}

CGame::~CGame()
{
    delete demo;  // a demo under way gives the player's game back first
    if (recorder)
        recorder->finish();
    delete recorder;
    delete player;
    world->clearEntities();
    options->save();
    bestScore->endGame();  // leaving the program ends a game in progress
    delete bestScore;
    delete options;
    delete viewScale;
    delete modeController;
    delete loadingScreen;
    delete credits;
    delete titleMenu;  // with its menu, pages and items
    delete ship;
    delete world;      // after the mode controller; reaches nothing but its own lists
    delete hud;
    delete sky;
    delete assets;
    delete stickControls;
    delete joystick;
    delete audio;  // last: the assets free their sounds through it
}

void CGame::frame()
{
    // Steps are due in whole 25 ms slices since lastUpdateTicks. The bound is recomputed
    // before every step, so a frame that finds n steps due runs ceil(n / 2) of them and
    // leaves the rest to the following frames:
    //
    //   lastUpdateTicks                                   now
    //   |--- 25 ---|--- 25 ---|--- 25 ---|--- 25 ---|      n = 4 due
    //   [ step    ][ step    ]                             this frame: 2 (bound 4, then 3)
    //                         [ step    ]                  next frame: 1 (bound 2, then 1)
    //                                     25 left: no step (strictly more than 25 is needed)
    //
    // A mode change inside a step sets lastUpdateTicks to now, and the 25 added after that
    // step puts it ahead of the clock. The difference is therefore taken as signed, so the
    // catch-up stops there instead of reading a wrapped backlog of years.
    //
    // The world moves only in steps: a second frame after the same step would show the same
    // scene. So once a frame is drawn, the next one first sleeps until a step is due (the
    // window handles input meanwhile); a frame that finds steps due at once does not wait.
    //
    // The last frame's busy time, from the start of its drawing to its swap's return, tells
    // the automatic picture whether 3D frames keep up. A frame drawn without a swap (tests
    // draw frames on their own) leaves an older swap time: nothing to learn from it.
    const Sint32 busy = Sint32(window->swapReturnedTicks() - drawStartTicks);
    if (lastFrameHadView && busy >= 0 && options->quality == COptions::QualityAuto) {
        viewScale->fitWindow(window->getWidth(), window->getHeight());
        viewScale->addFrame(float(busy));
    }
    if (drawnSinceStep)
        window->idleUntil(lastUpdateTicks + kStepMs + 1);
    const Uint32 now = CTzGLClock::ticks();
    if (Sint32(now - lastUpdateTicks) > kStepMs) {
        for (Sint32 stepsRun = 0; stepsRun < Sint32(now - lastUpdateTicks) / kStepMs;
             ++stepsRun) {
            update();
            lastUpdateTicks += kStepMs;
            drawnSinceStep = false;
        }
    }
    drawnSinceStep = true;
    // A still screen whose picture is on screen already is not drawn again: the window keeps
    // showing it, and the loop still sleeps until the next step.
    if (!stillPicture.needsDrawing(pictureKey(), window->pictureWanted())) {
        window->keepPicture();
        return;
    }
    draw();
}

std::optional<std::string> CGame::pictureKey() const
{
    switch (modeController->mode) {
    case Title:
    case TitleAlt:
        return titleMenu->pictureKey();
    case Credits:
        return credits->pictureKey();
    default:
        return std::nullopt;
    }
}

void CGame::draw()
{
    // The screen of the current mode draws between these two.
    drawStartTicks = CTzGLClock::ticks();
    lastFrameHadView = false;
    renderer->beginFrame();
    switch (modeController->mode) {
    case Title:
    case TitleAlt:
        titleMenu->draw();
        break;
    case Loading:
        loadingScreen->draw();
        break;
    case Launch:
    case Play:
    case Return:
        world->render();  // the cockpit and the overlays too
        lastFrameHadView = true;
        break;
    case Credits:
        credits->draw();
        break;
    default:
        break;
    }
    if (demo->playing())
        demo->drawLabel();
    renderer->endFrame();
}

void CGame::update()
{
    // The one place a step gets its input.
    demo->beforeStep();
    if (player) {
        if (!player->nextStep(stepInput))
            return;
        stepInput.applyTo(*this);
    } else {
        stepInput = CStepInput::take(*this);
    }

    modeController->update();
    stickControls->update();

    // The loops are silent unless this step's flight raises them again.
    audio->setVolume(engineChannel, 0.0f);
    audio->setVolume(ambientChannel, 0.0f);
    audio->setVolume(saucerChannel, 0.0f);
    world->terrain = chosenTerrain();  // a change of the option takes effect here

    switch (modeController->mode) {
    case Title:
    case TitleAlt:
        titleMenu->update();
        break;
    case Loading:
        loadingScreen->update();
        hud->update();
        break;
    case Launch:
    case Play:
    case Return:
        // A mode change inside one of these takes effect at once; the rest of the step still
        // runs with the subsystems chosen here.
        ship->update();
        world->update();
        hud->update();
        // Unless the step left the level (a game that ends has been offered already). A level
        // counts as reached once it is flown.
        if (modeController->mode == Launch || modeController->mode == Play ||
            modeController->mode == Return)
            bestScore->offer(modeController->score,
                             modeController->mode == Play ? modeController->level : 0);
        break;
    case Credits:
        credits->update();
        break;
    default:
        break;
    }

    // Presses and clicks this step did not read are over.
    modeController->endStep();
    window->endStep();

    if (recorder || player) {
        const std::uint32_t checksum = gameChecksum(*this);
        if (recorder)
            recorder->addStep(stepInput, checksum);
        if (player)
            player->afterStep(checksum);
    }
    demo->afterStep();
}

void CGame::startRecording(CRecorder* newRecorder)
{
    delete recorder;
    recorder = newRecorder;
}

void CGame::startPlayback(CRecordingPlayer* newPlayer)
{
    delete player;
    player = newPlayer;
    bestScore->keeping = false;  // the recording's scores are not the player's
    window->leavePointerAlone(true);
    // What each button stands for, as the recorded stick's axis count made it.
    for (int button = 0; button < CTzGLWindow::kStickButtons; ++button)
        window->setButtonKeys(button, {});
    delete stickControls;
    stickControls = new CStickControls(this, player->recording().header.stickAxes);
    if (player->recording().header.startsOnTitle)
        modeController->setMode(Title);
}

bool CGame::keepsScores() const { return bestScore->keeping; }

bool CGame::stickStillConnected()
{
    if (!player)
        stepInput.stickLost = !joystick->stillConnected();
    return !stepInput.stickLost;
}

float CGame::viewScaleNow() const
{
    if (!CTzGLFramebuffer::isSupported())
        return 1;
    if (forcedViewScale > 0)
        return forcedViewScale;
    switch (options->quality) {
    case COptions::QualityFast:
        return CViewScale::kScales[CViewScale::kFastNotch];
    case COptions::QualityAuto:
        return viewScale->scale();
    default:
        return 1;
    }
}

bool CGame::fastPictureNow() const
{
    if (options->quality != COptions::QualityAuto)
        return options->quality == COptions::QualityFast;
    if (!CTzGLFramebuffer::isSupported())
        return viewScale->notchIndex() > 0;
    return viewScale->notchIndex() == CViewScale::kNotches - 1;
}

float CGame::volumeAt(double x, double y, double z) const
{
    const CTzGLVector3& craft = modeController->camera->position;
    float d = wrappedDistance(craft.x, craft.y, craft.z, x, y, z);
    if (d > kHearingRange)
        return 0.0f;
    return (kHearingRange - d) / kHearingRange;
}

void CGame::captureMouse()
{
    modeController->mouseGrabbed = true;
    window->warpMouseToCentre();
    modeController->pointerRecentred(window->getWidth() / 2, window->getHeight() / 2);
    window->showCursor(false);
}

void CGame::releaseMouse()
{
    modeController->mouseGrabbed = false;
    window->showCursor(true);
}

float CGame::toMetres(float distance) const { return distance * kMetresPerUnit; }

void CGame::applyVolumes()
{
    audio->setGains(COptions::volumeGain(options->musicVolume),
                    COptions::volumeGain(options->effectsVolume));
}

CTerrain* CGame::chosenTerrain() const
{
    return options->terrainHD ? assets->terrainHigh : assets->terrainLow;
}
