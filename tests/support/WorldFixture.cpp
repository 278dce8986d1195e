// Test fixture: the game's world on a terrain of the test's choice.
#include "support/WorldFixture.h"

#include <SDL/SDL_mixer.h>

#include "engine/TzGLCamera.h"
#include "game/Assets.h"
#include "game/Terrain.h"

using namespace Tz::OpenGL;

void WorldTest::TearDown()
{
    if (ownTerrain) {
        game().assets->terrainLow = savedLow;
        game().assets->terrainHigh = savedHigh;
        world().terrain = savedLow;
    }
    GameTest::TearDown();
    delete ownTerrain;
    ownTerrain = nullptr;
}

void WorldTest::useTerrain(CTerrain* terrain)
{
    if (!ownTerrain) {
        savedLow = game().assets->terrainLow;
        savedHigh = game().assets->terrainHigh;
    }
    delete ownTerrain;
    ownTerrain = terrain;
    game().assets->terrainLow = terrain;
    game().assets->terrainHigh = terrain;
    world().terrain = terrain;
}

void WorldTest::worldStep(int count)
{
    for (int i = 0; i < count; ++i)
        world().update();
}

void WorldTest::gameStep(int count)
{
    for (int i = 0; i < count; ++i)
        game().update();
}

void WorldTest::flyEmptyLevel(int level, double x, double y, double z)
{
    mc().level = level;
    mc().setMode(Play);
    world().clearEntities();
    mc().flightState = Manual;
    mc().camera->position = CTzGLVector3(x, y, z);
}

void WorldTest::silenceAll() { Mix_HaltChannel(-1); }
