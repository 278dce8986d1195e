// The warm-up: real frames of the launch, the flight and the return, drawn once during the
// credits so that the renderer has prepared every combination of state before flight.
#include "game/world/World.h"

#include "engine/TzGLCamera.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/cockpit/Hud.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/terrain/Terrain.h"
#include "game/world/WorldView.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

using namespace Tz::OpenGL;

namespace {

// Part n: mode n / 8, then bit 2 the fast picture, bit 1 the scaled view, bit 0 night vision.
// The flight first: its first part prepares the most, and the credits' first frame, which it
// delays, is black.
const GameMode kWarmUpModes[3] = {Play, Launch, Return};
const int kPartsPerMode = 8;
const float kWarmUpScale = 1.0f / 3;  // the scaled view at the automatic picture's smallest

// Moments that show the most: the bay's doors sliding open over the planet, the return's
// atmosphere half faded, and a low sun ahead with the stars still out.
const int kLaunchTicks = 140;
const int kReturnTicks = 100;
const float kWarmUpSunAngle = 0.5f;  // radians: 29 degrees, between dawn and full day

// The flight's camera: this high over the ground at the origin, looking along +x (towards
// the sun) a little down; the entities stand a few units ahead, inside the fog's clear range.
const float kEyeHeight = 4;         // units over the ground
const double kLookDown = -0.15;     // radians

// The mode controller's fields a warm-up frame reads or writes, saved and put back.
struct SavedState {
    GameMode mode;
    CTzGLCamera camera;
    bool visualOverlay, paused, helpVisible;
    int offscreenTimer, cutsceneTicks;
    float sunAngle, shake;
    float sunColour[4], fogColour[4];

    explicit SavedState(const CModeController& s)
        : mode(s.mode), camera(*s.camera), visualOverlay(s.visualOverlay), paused(s.paused),
          helpVisible(s.helpVisible), offscreenTimer(s.offscreenTimer),
          cutsceneTicks(s.cutsceneTicks), sunAngle(s.sunAngle), shake(s.shake)
    {
        std::copy(s.sunColour, s.sunColour + 4, sunColour);
        std::copy(s.fogColour, s.fogColour + 4, fogColour);
    }

    void restore(CModeController& s) const
    {
        s.mode = mode;
        *s.camera = camera;
        s.visualOverlay = visualOverlay;
        s.paused = paused;
        s.helpVisible = helpVisible;
        s.offscreenTimer = offscreenTimer;
        s.cutsceneTicks = cutsceneTicks;
        s.sunAngle = sunAngle;
        s.shake = shake;
        std::copy(sunColour, sunColour + 4, s.sunColour);
        std::copy(fogColour, fogColour + 4, s.fogColour);
    }
};

}  // namespace

void CWorld::warmUp(int part)
{
    if (part < 0 || part >= kWarmUpParts)
        return;
    const GameMode mode = kWarmUpModes[part / kPartsPerMode];
    const bool fast = (part & 4) != 0, scaled = (part & 2) != 0, nightVision = (part & 1) != 0;
    // The flight's parts take turns through every number of glows a frame can light.
    const int glowCounts = std::max(1, lightCount() - kFirstGlowLight + 1);  // 0 up to all lit
    const int glowCount = mode == Play ? part % kPartsPerMode % glowCounts : 0;

    CModeController& state = *game->modeController;
    const SavedState saved(state);
    const int quality = game->options->quality;
    const float forcedScale = game->forcedViewScale;
    const std::minstd_rand drawingSequence = drawingRandom;
    double fieldOfView, nearDistance, farDistance;
    renderer->getPerspectiveParams(fieldOfView, nearDistance, farDistance);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    // The renderer prepares its programs as the drawing state is set, whatever the area
    // drawn: one pixel is enough, and spares the fill (at full HD a full-picture frame fills
    // for some 50 ms, which the credits' frame would wait for).
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    state.mode = mode;
    state.visualOverlay = nightVision;
    state.paused = false;
    state.helpVisible = false;
    state.offscreenTimer = 0;  // the night-vision image is drawn this frame
    state.sunAngle = kWarmUpSunAngle;
    state.shake = 0;
    game->options->quality = fast ? COptions::QualityFast : COptions::QualityFull;
    // Pinned both ways: the fast picture would otherwise scale its view itself, and its
    // unscaled form (without render targets) would go unwarmed.
    game->forcedViewScale = scaled ? kWarmUpScale : 1;
    CTzGLCamera& camera = *state.camera;
    camera = CTzGLCamera();
    if (mode == Launch) {
        state.cutsceneTicks = kLaunchTicks;
        camera.position = CTzGLVector3(4, 0, 0);  // where the launch starts, down the tunnel
        camera.rotate(degToRad(90), 0, 0);
    } else if (mode == Return) {
        state.cutsceneTicks = kReturnTicks;
        camera.position = CTzGLVector3(-1000, 0, 0);  // where the return starts
        camera.rotate(degToRad(-90), 0, 0);
    } else {
        camera.position = CTzGLVector3(0, game->chosenTerrain()->heightAt(0, 0) + kEyeHeight, 0);
        camera.rotate(degToRad(-90), kLookDown, 0);
        addWarmUpEntities(glowCount);
    }

    // Silent: the flight's pilot stands within the range tone's reach, and the cockpit's
    // drawing would start the tone.
    game->hud->rangeToneLeftAlone = true;
    render();
    game->hud->rangeToneLeftAlone = false;

    if (mode == Play)
        removeWarmUpEntities(glowCount);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopClientAttrib();
    glPopAttrib();
    renderer->setPerspectiveParams(fieldOfView, nearDistance, farDistance);
    drawingRandom = drawingSequence;
    game->forcedViewScale = forcedScale;
    game->options->quality = quality;
    saved.restore(state);
}

void CWorld::addWarmUpEntities(int glowCount)
{
    const CTerrain& ground = *game->chosenTerrain();
    const float eye = float(game->modeController->camera->position.y);
    auto groundAt = [&ground](float x, float z) { return ground.heightAt(x, z); };

    for (int i = 0; i < glowCount; ++i)
        glows.append(new CGlow{5, eye - 0.5f, 0.5f * i, 1, 0.5f, 0.2f, 1, 1, 0, 0});
    turrets.append(new CTurret{6, groundAt(6, -1), -1, 1000, 0, 0});
    saucers.append(new CSaucer{8, eye, 1, 0, 0, 0, 1, 0, 1000});
    pilots.append(new CPilot{5, groundAt(5, 1), 1, 0});
    CGlow* boltGlow = glowCount > 0 ? glows.at(glows.size() - glowCount) : nullptr;
    projectiles.append(new CProjectile{5, eye - 0.4f, -0.3f, 0, 0, 0.5f, 1, 0.2f, 0.2f, 1, 0, 10,
                                       0.2f, 1, boltGlow});
    beams.append(new CBeam{4, eye - 1, 1, 10, double(groundAt(10, 1)), 1, 1, 1, 0.2f, 1, 5, 0.3f,
                           nullptr, nullptr});
    sparks.append(new CSpark{4, eye - 0.5f, 0, 0, 0, 0, 1, 50});
    dustMotes.append(new CDustMote{3, eye - 0.3f, 0.3f, 0.5f});
}

void CWorld::removeWarmUpEntities(int glowCount)
{
    delete dustMotes.removeAt(dustMotes.size() - 1);
    delete sparks.removeAt(sparks.size() - 1);
    delete beams.removeAt(beams.size() - 1);
    delete projectiles.removeAt(projectiles.size() - 1);
    delete pilots.removeAt(pilots.size() - 1);
    delete saucers.removeAt(saucers.size() - 1);
    delete turrets.removeAt(turrets.size() - 1);
    for (int i = 0; i < glowCount; ++i)
        delete glows.removeAt(glows.size() - 1);
}
