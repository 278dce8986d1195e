// Test fixture: the real game with its world, on a terrain the test may choose.
#pragma once

#include "game/core/ModeController.h"
#include "game/world/World.h"
#include "support/GameFixture.h"

class CTerrain;

// WorldTest: GameTest with short names for the world and the mode controller, a terrain of
// the test's own, and the two ways to run a step: the world's update alone (the rules of the
// level without the craft's flight), or the game's whole step (mode controller, craft, world,
// cockpit) as the main loop runs it.
class WorldTest : public GameTest {
protected:
    void TearDown() override;

    CWorld& world() { return *game().world; }
    CModeController& mc() { return *game().modeController; }

    // The world and both of the game's terrains become this one until tear-down, so the
    // game's step, which picks the terrain afresh, keeps it too. Takes ownership.
    void useTerrain(CTerrain* terrain);

    void worldStep(int count = 1);  // the world's update alone, count times, each ending the step
    void gameStep(int count = 1);   // the game's fixed step, count times

    // The world in Play on the given level, emptied, with the craft still at (x, y, z) in
    // manual flight and not moving; no pilot, turret or dust mote remains.
    void flyEmptyLevel(int level, double x, double y, double z);

    // Entities placed by hand, appended to the world's lists (which own them).
    CProjectile& addBolt(float x, float y, float z, float heading, float pitch,
                         int life = 160);  // as the craft fires one: 0.9 a step, 100 damage, its glow
    CSaucer& addSaucer(float x, float y, float z, int hitPoints = 1000);  // still, course not chosen
    CTurret& addTurret(float x, float z, int hitPoints = 1000);  // on the ground, cooled, no lock

    // Stops every sound so that a check after a step sees only the sounds that step started.
    void silenceAll();

private:
    CTerrain* ownTerrain = nullptr;  // owned
    CTerrain* savedLow = nullptr;    // the assets' own, put back at tear-down
    CTerrain* savedHigh = nullptr;
};
