// Level screen: level keys, launch, and the tunnel with its doors.
#include "game/screens/LoadingScreen.h"

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLColor.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/cockpit/Hud.h"
#include "game/world/LaunchBay.h"
#include "game/core/ModeController.h"
#include "game/world/Sky.h"

#include <GL/glew.h>
#include <SDL/SDL_keysym.h>

using namespace Tz::OpenGL;

namespace {
// Runs the level choice before a flight: update turns key presses into a level or a mode change,
// and draw shows the tunnel with the cockpit over it. Both work on the mode controller's level, so
// a level chosen in a step shows in the next frame drawn. Where render targets exist, draw renders
// the full scene when the level, the size or the window calls for it, and otherwise puts back a
// copy; imageLevel tells which level that copy holds.
const float kSoundVolume = 1.0f;
}  // namespace

CLoadingScreen::CLoadingScreen(CGame* game) : game(game), renderer(game->renderer) {}

CLoadingScreen::~CLoadingScreen() { delete tunnelImage; }

// update keeps the level at 1 or more, so 0 cannot match it and the next draw takes the full path.
// The target itself stays allocated for reuse.
void CLoadingScreen::forgetScene() { imageLevel = 0; }

void CLoadingScreen::update()
{
    CTzGLWindow& window = *game->window;
    CModeController& state = *game->modeController;
    CAudio& audio = *game->audio;

    // Change the level: the first group found pressed wins.
    if (window.wasKeyPressed(SDLK_UP) || window.wasKeyPressed(SDLK_KP8)) {
        if (state.level <= kMaxLevel - 1) {
            ++state.level;
            audio.playSound(game->assets->sndMenuMove, kSoundVolume);
        }
        // Matters after X: at 999 the step above adds nothing, and this brings the level to 16
        // without a sound.
        if (state.level > kMaxLevel)
            state.level = kMaxLevel;
    } else if (window.wasKeyPressed(SDLK_DOWN) || window.wasKeyPressed(SDLK_KP2)) {
        if (state.level > 1) {
            --state.level;
            audio.playSound(game->assets->sndMenuMove, kSoundVolume);
        }
        if (state.level <= 0)
            state.level = 1;
    } else if (window.wasKeyPressed(SDLK_x)) {
        state.level = kTestLevel;
    }

    // Launch; the launch mode's entry sets the flight state to Entering, so Manual comes after.
    if (window.wasKeyPressed(SDLK_RETURN)) {
        state.setMode(Launch);
        game->hud->showStatus("Preparing for launch");
        audio.playSound(game->assets->sndMenuUp, kSoundVolume);
        state.flightState = Manual;
    }

    if (window.wasKeyPressed(SDLK_ESCAPE))
        state.setMode(Title);
}

void CLoadingScreen::draw()
{
    CTzGLWindow& window = *game->window;
    const int level = game->modeController->level;
    const int width = window.getWidth(), height = window.getHeight();
    const bool keep = CTzGLFramebuffer::isSupported();
    if (keep && tunnelImage == nullptr)
        tunnelImage = new CTzGLFramebuffer(renderer, width, height);
    // keep is tested first because without render targets tunnelImage stays null and must not be
    // read.
    if (keep && level == imageLevel && tunnelImage->width() == width &&
        tunnelImage->height() == height && !window.pictureWanted()) {
        tunnelImage->stretchOntoWindow(width, height);
        window.applyViewport();
        // The copy already holds the bands, so the render below must not lay them down a second
        // time.
        game->hud->leaveOutBands();
    } else {
        // The display's picture comes first because it sets the viewport to its target's size;
        // drawTunnel then puts the window's viewport back.
        drawDisplayImage();
        drawTunnel();
        if (keep) {
            game->hud->renderBands();  // the cockpit's first layer, as still as the tunnel
            tunnelImage->resize(width, height);
            // Taken before the rest of the cockpit is drawn, so its moving parts stay out of the
            // copy.
            tunnelImage->copyFromWindow();
            imageLevel = level;
        }
    }
    game->hud->render();
}

// Without render targets the display keeps whatever it showed.
void CLoadingScreen::drawDisplayImage()
{
    CTzGLFramebuffer* target = game->assets->framebuffer;
    if (!CTzGLFramebuffer::isSupported() || target == nullptr)
        return;
    target->bind();
    renderer->setViewport(0, 0, target->width(), target->height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    game->window->applyWindowPerspective();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    game->modeController->camera->loadViewMatrix();
    game->assets->brushWhite->apply();
    game->sky->draw(0.5f, 0.5f, 0.5f, 1, 0);
    drawScene();
    target->unbind();
}

void CLoadingScreen::drawTunnel()
{
    game->window->applyViewport();
    renderer->clearDepth();
    renderer->clearColor(0, 0, 0, 1);
    renderer->loadIdentity();
    glDisable(GL_CULL_FACE);
    game->modeController->camera->loadViewMatrix();
    drawScene();
}

void CLoadingScreen::drawScene()
{
    renderer->setLighting(false);
    renderer->disableFog();
    CLaunchBay bay(game);
    bay.drawChamber();
    bay.drawDoors(game->modeController->level, 0);  // closed
}
