// The launch bay, the mothership's tunnel with its runway lights, and the return's fade.
#include "game/world/World.h"

#include "engine/TzGLColor.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/world/LaunchBay.h"
#include "game/core/ModeController.h"
#include "game/world/Sky.h"
#include "game/world/WorldView.h"

using namespace Tz::OpenGL;

namespace {

// The dark corridor ahead of the chamber, world units, with its texture repeated along it.
const double kCorridorEnd = -500;
const double kCorridorHalfHeight = 2, kCorridorHalfWidth = 3;
const double kCorridorRepeats = 250;
const float kCorridorShade = 0.05f;

// Runway lights: pairs on both walls near the ceiling and the floor, every 10 units.
const int kRunwayLights = 50;
const double kRunwaySpacing = 10;
const double kRunwayLightY = 1.75, kRunwayLightZ = 2.75;
const float kRunwayLightSize = 4;

// The planet far below the mothership, and its atmosphere as five fading shells.
const double kPlanetRadius = 4000, kPlanetDepth = 4500;
const int kPlanetDetail = 64;  // slices and stacks
const int kAtmosphereShells = 5;
const double kShellSpacing = 50;  // world units between two shells

// The return's sky-coloured screen, just ahead of where the craft starts.
const double kFadeX = -999, kFadeHalfSize = 10;

}  // namespace

void CWorld::drawLaunchBay()
{
    const CModeController& state = *game->modeController;
    renderer->setLighting(false);
    renderer->disableFog();
    game->sky->draw(0, 0, 0, 1, 1);  // black space, every star
    drawTunnel();
    CLaunchBay(game).drawDoors(state.level, doorOpening(state.cutsceneTicks));
    drawPlanet();
}

void CWorld::drawTunnel()
{
    CLaunchBay bay(game);
    bay.drawChamber();
    bay.drawFarWall();
    drawCorridor();
    drawRunwayLights();
}

void CWorld::drawCorridor()
{
    const double x0 = 0, x1 = kCorridorEnd, s = kCorridorRepeats;
    const double top = kCorridorHalfHeight, bottom = -kCorridorHalfHeight;
    const double left = -kCorridorHalfWidth, right = kCorridorHalfWidth;
    renderer->setColor(kCorridorShade, kCorridorShade, kCorridorShade, 1);
    renderer->bindTextureOrNone(game->assets->texLaunchTunnel);
    // ceiling, floor, wall at z = -3, wall at z = +3
    renderer->drawTexturedQuad(CTzGLVector3(x0, top, left), CTzGLVector3(x0, top, right),
                               CTzGLVector3(x1, top, right), CTzGLVector3(x1, top, left),
                               0, 0, 0, 1, s, 1, s, 0);
    renderer->drawTexturedQuad(CTzGLVector3(x0, bottom, left), CTzGLVector3(x0, bottom, right),
                               CTzGLVector3(x1, bottom, right), CTzGLVector3(x1, bottom, left),
                               0, 0, 0, 1, s, 1, s, 0);
    renderer->drawTexturedQuad(CTzGLVector3(x0, top, left), CTzGLVector3(x1, top, left),
                               CTzGLVector3(x1, bottom, left), CTzGLVector3(x0, bottom, left),
                               0, 1, s, 1, s, 0, 0, 0);
    renderer->drawTexturedQuad(CTzGLVector3(x0, top, right), CTzGLVector3(x1, top, right),
                               CTzGLVector3(x1, bottom, right), CTzGLVector3(x0, bottom, right),
                               0, 1, s, 1, s, 0, 0, 0);
}

// A pulse runs along the corridor: red while the craft waits, green once it may go.
void CWorld::drawRunwayLights()
{
    const int ticks = game->modeController->cutsceneTicks;
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);
    renderer->bindTextureOrNone(game->assets->texPointFlare);
    for (int i = 1; i <= kRunwayLights; ++i) {
        const CTzGLColor colour = runwayLightColour(i, ticks);
        renderer->setColor(float(colour.r), float(colour.g), float(colour.b), float(colour.a));
        const double x = -kRunwaySpacing * i, y = kRunwayLightY, z = kRunwayLightZ;
        renderer->drawBillboardAt(CTzGLVector3(x, y, z), kRunwayLightSize);
        renderer->drawBillboardAt(CTzGLVector3(x, y, -z), kRunwayLightSize);
        renderer->drawBillboardAt(CTzGLVector3(x, -y, z), kRunwayLightSize);
        renderer->drawBillboardAt(CTzGLVector3(x, -y, -z), kRunwayLightSize);
    }
    renderer->setBlending(false);
    renderer->setDepthTest(true);
}

// Behind the doors, far below: the planet, then its atmosphere fading outwards.
void CWorld::drawPlanet()
{
    renderer->pushMatrix();
    renderer->translate(0, -kPlanetDepth, 0);
    renderer->rotate(0, 90, 0);
    renderer->bindTextureOrNone(nullptr);
    renderer->setColor(1, 0.5f, 0, 1);
    renderer->drawSphere(kPlanetRadius, kPlanetDetail, kPlanetDetail);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (int i = 0; i < kAtmosphereShells; ++i) {
        renderer->setColor(1, 0.5f, 0, 1 - i / float(kAtmosphereShells));
        renderer->drawSphere(kPlanetRadius + kShellSpacing * i, kPlanetDetail, kPlanetDetail);
    }
    renderer->setBlending(false);
    renderer->popMatrix();
}

// The colour of the sky the craft has just climbed out of, clearing to space.
void CWorld::drawAtmosphereFade()
{
    const CModeController& state = *game->modeController;
    const double x = kFadeX, h = kFadeHalfSize;
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderer->bindTextureOrNone(nullptr);
    renderer->setColor(state.fogColour[0], state.fogColour[1], state.fogColour[2],
                       atmosphereOpacity(state.cutsceneTicks, state.sunAngle));
    renderer->drawQuad(CTzGLVector3(x, -h, -h), CTzGLVector3(x, -h, h), CTzGLVector3(x, h, h),
                       CTzGLVector3(x, h, -h));
    renderer->setBlending(false);
}
