// The launch chamber and its doors, shared by the level screen and the world's frames.
#include "game/world/LaunchBay.h"

#include "engine/TzGLFont.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/world/WorldView.h"

using namespace Tz::OpenGL;

namespace {
// Chamber box in world units: x from 0 to 6, y and z symmetric about the tunnel's axis.
const float kChamberLength = 6, kChamberHalfHeight = 2, kChamberHalfWidth = 3;
const float kDoorX = 0.2f;            // the doors' plane, just inside the chamber's open end
const float kDoorTextDepth = 0.201f;  // text plane after the door's turn: 0.001 in front of it
const float kDoorTextSize = 0.5f;     // world units
const float kUpperTextY = 0.3f, kLowerTextY = -0.8f;  // baselines on the closed doors
}  // namespace

CLaunchBay::CLaunchBay(CGame* game) : game(game), renderer(game->renderer) {}

void CLaunchBay::drawChamber()
{
    const float x0 = 0, x1 = kChamberLength;
    const float top = kChamberHalfHeight, bottom = -kChamberHalfHeight;
    const float left = -kChamberHalfWidth, right = kChamberHalfWidth;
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

void CLaunchBay::drawFarWall()
{
    const float x1 = kChamberLength;
    const float top = kChamberHalfHeight, bottom = -kChamberHalfHeight;
    const float left = -kChamberHalfWidth, right = kChamberHalfWidth;
    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(game->assets->texLaunchTunnel);
    renderer->drawQuad(CTzGLVector3(x1, top, right), CTzGLVector3(x1, top, left),
                       CTzGLVector3(x1, bottom, left), CTzGLVector3(x1, bottom, right));
}

void CLaunchBay::drawDoors(int level, float opening)
{
    char number[kLevelTextSize];
    formatLevelNumber(level, number);
    const float shift = kDoorTravel * opening;
    drawDoor(kChamberHalfHeight, 0, shift, "LEVEL", kUpperTextY);
    drawDoor(0, -kChamberHalfHeight, -shift, number, kLowerTextY);
}

// One half of the doors, spanning the chamber's width between two heights, moved up or down
// by shift, with a line of black text written on it.
void CLaunchBay::drawDoor(float top, float bottom, float shift, const char* text, float textY)
{
    const float left = -kChamberHalfWidth, right = kChamberHalfWidth;
    renderer->pushMatrix();
    renderer->translate(0, shift, 0);
    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(game->assets->texLaunchDoor);
    renderer->drawQuad(CTzGLVector3(kDoorX, top, left), CTzGLVector3(kDoorX, top, right),
                       CTzGLVector3(kDoorX, bottom, right), CTzGLVector3(kDoorX, bottom, left));
    // Turned a quarter about y, the text's +z points along +x: it lies on the door's face.
    // Less-or-equal keeps the glyphs where they touch the door.
    renderer->rotate(0, 90, 0);
    renderer->depthFunc(GL_LEQUAL);
    renderer->setColor(0, 0, 0, 1);
    game->assets->font->drawText(CTzGLVector3(0, textY, kDoorTextDepth), text, kDoorTextSize,
                                 CTzGLFont::Centre);
    renderer->depthFunc(GL_LESS);
    renderer->popMatrix();
}
