// Test fixture: the game's world on a terrain of the test's choice.
#include "support/WorldFixture.h"

#include <SDL/SDL_mixer.h>

#include "engine/TzGLCamera.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/terrain/Terrain.h"

using namespace Tz::OpenGL;

void WorldTest::TearDown()
{
    // The game gets its own terrains back before the base tear-down, and the test's terrain is
    // deleted after it, so the base tear-down runs with no pointer here to a deleted terrain.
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
    // Only the first call saves: by a second one the assets already point at the test's terrain,
    // which is deleted just below. Each call therefore needs a new terrain object.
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
    for (int i = 0; i < count; ++i) {
        world().update();
        window().endStep();  // as the game's step ends: presses not read are over
    }
}

void WorldTest::gameStep(int count)
{
    for (int i = 0; i < count; ++i)
        game().update();
}

void WorldTest::flyEmptyLevel(int level, double x, double y, double z)
{
    mc().level = level;
    // The mode is set after the level but before the rest, so that any entities or flight state it
    // brings in are replaced by the ones wanted here.
    mc().setMode(Play);
    world().clearEntities();
    mc().flightState = Manual;
    mc().camera->position = CTzGLVector3(x, y, z);
}

CProjectile& WorldTest::addBolt(float x, float y, float z, float heading, float pitch, int life)
{
    // The bolt and the world's glow list point at this same glow object.
    CGlow* glow = new CGlow{0, 0, 0, 0, 1, 0, 1, 5.0f, 0, 0};
    CProjectile* bolt =
        new CProjectile{x, y, z, heading, pitch, 0.9f, 0, 1, 0, 1, 100, life, 0.275f, 1, glow};
    world().glows.append(glow);
    world().projectiles.append(bolt);
    return *bolt;
}

CSaucer& WorldTest::addSaucer(float x, float y, float z, int hitPoints)
{
    CSaucer* saucer = new CSaucer{x, y, z, 0, 0, 0, 0, 0, hitPoints};
    world().saucers.append(saucer);
    return *saucer;
}

CTurret& WorldTest::addTurret(float x, float z, int hitPoints)
{
    // The height is read once, here, so a terrain of the test's own has to be in place before the
    // turret is added.
    CTurret* turret = new CTurret{x, world().terrain->heightAt(x, z), z, hitPoints, 0, 0};
    world().turrets.append(turret);
    return *turret;
}

void WorldTest::silenceAll() { Mix_HaltChannel(-1); }
