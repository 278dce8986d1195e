// Level screen: level keys, launch, and the tunnel with its doors.
#include "game/LoadingScreen.h"

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLColor.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLWindow.h"
#include "game/Assets.h"
#include "game/Game.h"
#include "game/Hud.h"
#include "game/ModeController.h"
#include "game/Sky.h"

#include <GL/glew.h>
#include <SDL/SDL_keysym.h>
#include <cstdio>

using namespace Tz::OpenGL;

namespace {
const float kSoundVolume = 1.0f;
// Tunnel box in world units: open at both ends along x.
const float kTunnelLength = 6, kTunnelHalfHeight = 2, kTunnelHalfWidth = 3;
const float kDoorX = 0.2f;         // the doors' plane, just inside the tunnel's open end
const float kDoorTextDepth = 0.201f;  // text plane after the door's turn: 0.001 in front of it
const float kDoorTextSize = 0.5f;  // world units
}  // namespace

CLoadingScreen::CLoadingScreen(CGame* game) : game(game), renderer(game->renderer) {}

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
    CTzGLCamera& camera = *game->modeController->camera;
    CAssets& assets = *game->assets;

    // Off-screen pass: the same scene into the render target, for the cockpit's display.
    CTzGLFramebuffer* target = assets.framebuffer;
    if (CTzGLFramebuffer::isSupported() && target != nullptr) {
        target->bind();
        renderer->setViewport(0, 0, target->width(), target->height());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        window.applyWindowPerspective();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        renderer->clearColor(0, 0, 0, 1);
        renderer->clearDepth();
        camera.loadViewMatrix();
        assets.brushWhite->apply();
        game->sky->draw(0.5f, 0.5f, 0.5f, 1, 0);
        drawScene();
        target->unbind();
    }

    window.applyViewport();
    renderer->clearDepth();
    renderer->clearColor(0, 0, 0, 1);
    renderer->loadIdentity();
    glDisable(GL_CULL_FACE);
    camera.loadViewMatrix();
    drawScene();
    game->hud->render();
}

void CLoadingScreen::drawScene()
{
    renderer->setLighting(false);
    renderer->disableFog();
    drawTunnel();

    char number[16];
    std::snprintf(number, sizeof(number), "%.2d", game->modeController->level);
    drawDoor(kTunnelHalfHeight, 0, "LEVEL", 0.3f);
    drawDoor(0, -kTunnelHalfHeight, number, -0.8f);
}

void CLoadingScreen::drawTunnel()
{
    const float x0 = 0, x1 = kTunnelLength;
    const float top = kTunnelHalfHeight, bottom = -kTunnelHalfHeight;
    const float left = -kTunnelHalfWidth, right = kTunnelHalfWidth;
    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(game->assets->texLaunchTunnel);
    // ceiling, floor, wall at z = -3, wall at z = +3
    renderer->drawQuad(CTzGLVector3(x0, top, left), CTzGLVector3(x0, top, right),
                       CTzGLVector3(x1, top, right), CTzGLVector3(x1, top, left));
    renderer->drawQuad(CTzGLVector3(x0, bottom, left), CTzGLVector3(x0, bottom, right),
                       CTzGLVector3(x1, bottom, right), CTzGLVector3(x1, bottom, left));
    renderer->drawQuad(CTzGLVector3(x0, top, left), CTzGLVector3(x1, top, left),
                       CTzGLVector3(x1, bottom, left), CTzGLVector3(x0, bottom, left));
    renderer->drawQuad(CTzGLVector3(x0, top, right), CTzGLVector3(x1, top, right),
                       CTzGLVector3(x1, bottom, right), CTzGLVector3(x0, bottom, right));
}

// One half of the launch doors, spanning the tunnel's width between two heights, with a line
// of black text written on it.
void CLoadingScreen::drawDoor(float top, float bottom, const char* text, float textY)
{
    const float left = -kTunnelHalfWidth, right = kTunnelHalfWidth;
    renderer->pushMatrix();
    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(game->assets->texLaunchDoor);
    renderer->drawQuad(CTzGLVector3(kDoorX, top, left), CTzGLVector3(kDoorX, top, right),
                       CTzGLVector3(kDoorX, bottom, right), CTzGLVector3(kDoorX, bottom, left));
    // Turned a quarter about y, the text's +z points along +x: it lies on the door's face.
    renderer->rotate(0, 90, 0);
    renderer->depthFunc(GL_LEQUAL);
    renderer->setColor(0, 0, 0, 1);
    game->assets->font->drawText(CTzGLVector3(0, textY, kDoorTextDepth), text, kDoorTextSize,
                                 CTzGLFont::Centre);
    renderer->popMatrix();
}
