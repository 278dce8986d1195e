// The craft in manual flight: steering and its smoothing, levelling, throttle, guns, the
// ceiling, the unpowered fall, and a pause that freezes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/craft/Ship.h"
#include "game/world/World.h"
#include "support/FlightFixture.h"
#include "support/MixerProbe.h"

using namespace Tz::OpenGL;

namespace {
const float kHalfPi = 1.5707964f;
const float kReadingNoise = 1e-5f;  // radians: a pitch read from single-precision positions
}

TEST(ShipRates, EachRateMovesAThousandthTowardsItsInputOrSnapsWithinTwo)
{
    struct Case {
        float rate, input, expected;
    };
    const Case cases[] = {
        {0, 0.025f, 0.001f},          // a fresh turn ramps
        {0.0225f, 0.025f, 0.0235f},   // 0.0025 away: still ramps
        {0.0235f, 0.025f, 0.025f},    // 0.0015 away: snaps
        {0.025f, 0, 0.024f},          // released: decays
        {0.0021f, 0, 0.0011f},
        {0.0015f, 0, 0},              // within the band: snaps to rest
        {-0.01f, 0.01f, -0.009f},     // reversing goes through the ramp too
        {0.01f, -0.01f, 0.009f},
    };
    CShip ship(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << " towards " << c.input);
        ship.yawRate = ship.pitchRate = ship.rollRate = c.rate;
        ship.addYaw(c.input);
        ship.addPitch(c.input);
        ship.addRoll(c.input);
        ship.updateRates();
        EXPECT_FLOAT_EQ(ship.yawRate, c.expected);
        EXPECT_FLOAT_EQ(ship.pitchRate, c.expected);
        EXPECT_FLOAT_EQ(ship.rollRate, c.expected);
        EXPECT_EQ(ship.yawInput, 0.0f);
        EXPECT_EQ(ship.pitchInput, 0.0f);
        EXPECT_EQ(ship.rollInput, 0.0f);
    }
}

TEST_F(FlightTest, AHeldTurnKeyRampsTheRateUpAndAReleasedOneLetsItDecayToRest)
{
    CShip& ship = *game().ship;
    pressKey(SDLK_LEFT);
    step(22);
    EXPECT_FLOAT_EQ(ship.yawRate, 0.022f);
    step(3);
    EXPECT_EQ(ship.yawRate, 0.025f);  // snapped to the request
    EXPECT_EQ(ship.rollRate, 0.005f);
    releaseKey(SDLK_LEFT);
    step(1);
    EXPECT_FLOAT_EQ(ship.yawRate, 0.024f);
    step(22);
    EXPECT_NEAR(ship.yawRate, 0.002f, 1e-6);
    step(1);
    EXPECT_EQ(ship.yawRate, 0.0f);
}

TEST_F(FlightTest, TurnAndPitchKeysSteerWithTheLeftAndUpKeysWinning)
{
    struct Case {
        const char* name;
        SDLKey first, second;  // SDLK_UNKNOWN: none
        bool invert;
        float yaw, roll, pitch;  // rates once the ramp has settled
    };
    const Case cases[] = {
        {"left", SDLK_LEFT, SDLK_UNKNOWN, false, 0.025f, 0.005f, 0},
        {"keypad 4", SDLK_KP4, SDLK_UNKNOWN, false, 0.025f, 0.005f, 0},
        {"right", SDLK_RIGHT, SDLK_UNKNOWN, false, -0.025f, -0.005f, 0},
        {"keypad 6", SDLK_KP6, SDLK_UNKNOWN, false, -0.025f, -0.005f, 0},
        {"left and right", SDLK_RIGHT, SDLK_LEFT, false, 0.025f, 0.005f, 0},
        {"up", SDLK_UP, SDLK_UNKNOWN, false, 0, 0, 0.025f},
        {"keypad 8", SDLK_KP8, SDLK_UNKNOWN, false, 0, 0, 0.025f},
        {"down", SDLK_DOWN, SDLK_UNKNOWN, false, 0, 0, -0.025f},
        {"keypad 2", SDLK_KP2, SDLK_UNKNOWN, false, 0, 0, -0.025f},
        {"up and down", SDLK_DOWN, SDLK_UP, false, 0, 0, 0.025f},
        {"up inverted", SDLK_UP, SDLK_UNKNOWN, true, 0, 0, -0.025f},
        {"down inverted", SDLK_DOWN, SDLK_UNKNOWN, true, 0, 0, 0.025f},
        {"keypad 8 inverted", SDLK_KP8, SDLK_UNKNOWN, true, 0, 0, -0.025f},
    };
    CShip& ship = *game().ship;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFlight();
        game().options->invertY = c.invert;
        pressKey(c.first);
        if (c.second != SDLK_UNKNOWN)
            pressKey(c.second);
        step(30);
        releaseKey(c.first);
        if (c.second != SDLK_UNKNOWN)
            releaseKey(c.second);
        EXPECT_EQ(ship.yawRate, c.yaw);
        EXPECT_EQ(ship.rollRate, c.roll);
        EXPECT_EQ(ship.pitchRate, c.pitch);
    }
}

// With no turn key the wings level: the right wing tip's rise within +-0.05 counts as
// level; upside down the craft always rolls the same way.
TEST_F(FlightTest, WingsLevelOutsideTheBandAndUpsideDownAlwaysRollTheSameWay)
{
    struct Case {
        float rise;
        bool upsideDown;
        float rollRate;  // after one step from rest
    };
    const Case cases[] = {
        {0.05f, false, 0},      {-0.05f, false, 0},       {0, false, 0},
        {0.06f, false, -0.001f}, {-0.06f, false, 0.001f},
        {0, true, -0.001f},      {0.3f, true, -0.001f},   {-0.3f, true, -0.001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rise " << c.rise << (c.upsideDown ? " upside down" : ""));
        startFlight();
        setBank(c.rise);
        if (c.upsideDown) {
            CTzGLCamera& camera = *state().camera;
            for (int k = 0; k < 3; ++k) {  // half a roll: right and up turn about forward
                camera.right[k] = -camera.right[k];
                camera.up[k] = -camera.up[k];
            }
        }
        step();
        EXPECT_FLOAT_EQ(game().ship->rollRate, c.rollRate);
    }
}

TEST_F(FlightTest, AnUpsideDownCraftRollsUprightAndStopsWithinTheBand)
{
    setBank(-0.2f);
    CTzGLCamera& camera = *state().camera;
    for (int k = 0; k < 3; ++k) {
        camera.right[k] = -camera.right[k];
        camera.up[k] = -camera.up[k];
    }
    int steps = 0;
    while (camera.up[1] < 0 && steps < 1000) {
        step();
        ++steps;
        ASSERT_LE(game().ship->rollRate, 0.0f) << "step " << steps;
    }
    ASSERT_LT(steps, 1000);
    step(200);
    EXPECT_LE(std::fabs(camera.right[1]), 0.06f);
    EXPECT_GT(camera.up[1], 0.99f);
}

TEST_F(FlightTest, ThrottleStaysBetweenTheSlowestAndFastestManualSpeeds)
{
    struct Case {
        float speed;
        bool accelerate, brake;
        float expected;
    };
    const Case cases[] = {
        {0.1f, true, false, 0.101f},   {0.1f, false, true, 0.099f},
        {0.1f, true, true, 0.101f},    // "a" is tested first
        {0.25f, true, false, 0.25f},   {0.025f, false, true, 0.025f},
        {0.8f, false, false, 0.25f},   // arriving fast from the entry descent
        {0.01f, false, false, 0.025f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.speed << (c.accelerate ? " a" : "")
                                          << (c.brake ? " z" : ""));
        startFlight();
        state().speed = c.speed;
        if (c.accelerate)
            pressKey(SDLK_a);
        if (c.brake)
            pressKey(SDLK_z);
        step();
        releaseKey(SDLK_a);
        releaseKey(SDLK_z);
        EXPECT_FLOAT_EQ(state().speed, c.expected);
        EXPECT_EQ(state().flightState, Manual);
        EXPECT_FALSE(state().airlockOpen);
    }
}

// The craft's own step, so that the world's cooling does not blur what the shot set.
TEST_F(FlightTest, AShotSendsTwoGreenBoltsFromBelowEitherSideOfTheCraft)
{
    placeCraft(10, 40, 20);  // facing -z: the guns are 0.3 to the -x and +x sides
    state().camera->rotate(0, 0.2, 0);
    const float heading = state().heading(), pitch = state().pitch();
    pressKey(SDLK_SPACE);
    game().ship->update();
    releaseKey(SDLK_SPACE);

    ASSERT_EQ(world().projectiles.size(), 2);
    ASSERT_EQ(world().glows.size(), 2);
    const float expectedX[] = {9.7f, 10.3f};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CProjectile& bolt = *world().projectiles.at(i);
        EXPECT_NEAR(bolt.x, expectedX[i], 1e-5);
        EXPECT_NEAR(bolt.z, 20.0f, 1e-5);
        EXPECT_FLOAT_EQ(bolt.y, 40 - 0.15f);  // from where the craft was before it moved on
        EXPECT_EQ(bolt.heading, heading);
        EXPECT_EQ(bolt.pitch, pitch);
        EXPECT_FLOAT_EQ(bolt.speed, 0.9f);
        EXPECT_EQ(bolt.damage, 100);
        EXPECT_EQ(bolt.life, 160);
        EXPECT_FLOAT_EQ(bolt.spriteSize, 0.275f);
        EXPECT_EQ(bolt.fromPlayer, 1);
        EXPECT_EQ(bolt.red, 0.0f);
        EXPECT_EQ(bolt.green, 1.0f);
        EXPECT_EQ(bolt.blue, 0.0f);
        EXPECT_EQ(bolt.alpha, 1.0f);
        ASSERT_EQ(bolt.glow, world().glows.at(i));  // glows first, in the same order
        EXPECT_EQ(bolt.glow->intensity, 5.0f);
        EXPECT_EQ(bolt.glow->decay, 0.0f);
        EXPECT_EQ(bolt.glow->green, 1.0f);
        EXPECT_EQ(bolt.glow->red, 0.0f);
        EXPECT_EQ(bolt.glow->dead, 0);
    }
    EXPECT_EQ(channelsPlaying(game().assets->sndLaserHeavy), 1);
    EXPECT_FLOAT_EQ(state().weaponHeat, 0.04f);
    EXPECT_EQ(state().gunCooldown, 6);

    // Still cooling down: no shot and not even a sound.
    Mix_HaltChannel(-1);
    pressKey(SDLK_SPACE);
    state().gunCooldown = 1;
    game().ship->update();
    releaseKey(SDLK_SPACE);
    EXPECT_EQ(world().projectiles.size(), 2);
    EXPECT_EQ(channelsPlaying(game().assets->sndLaserHeavy), 0);

    // The left mouse button fires as Space does.
    state().gunCooldown = 0;
    state().fireHeld = true;
    game().ship->update();
    EXPECT_EQ(world().projectiles.size(), 4);
}

TEST_F(FlightTest, ATapOfSpaceBetweenTwoStepsFiresOnce)
{
    tapKey(SDLK_SPACE);
    step();
    EXPECT_EQ(world().projectiles.size(), 2);
    state().gunCooldown = 0;
    step();
    EXPECT_EQ(world().projectiles.size(), 2);
}

TEST_F(FlightTest, TheShotThatOverheatsWarnsOnceAndCoolsDownLonger)
{
    struct Case {
        float heat;
        bool warned;
        int cooldown;
    };
    const Case cases[] = {
        {0.95f, false, 6},  // 0.99 after the shot
        {0.96f, false, 6},  // 1.0 in single precision: not above
        {0.985f, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heat);
        startFlight();
        state().weaponHeat = c.heat;
        pressKey(SDLK_SPACE);
        game().ship->update();
        releaseKey(SDLK_SPACE);
        EXPECT_EQ(state().gunCooldown, c.cooldown);
        EXPECT_STREQ(state().warningText, c.warned ? "Weapon overheated" : "");

        // The world holds the heat at 1.0 at most, and the craft warns no more.
        state().warningText[0] = '\0';
        state().weaponHeat = std::min(state().weaponHeat, 1.0f);
        step();
        EXPECT_STREQ(state().warningText, "");
    }
}

TEST_F(FlightTest, ManualFlightStopsAtTheCeilingAndOtherStatesDoNot)
{
    struct Case {
        FlightState flightState;
        double y;
        float speed;
        bool held;
    };
    const Case cases[] = {
        {Manual, 99.99, 0.25f, true},      {Manual, 130.0, 0.25f, true},
        {Launching, 99.99, 0.01f, false},  // still climbing out at the end of the step
        {Returning, 99.99, 0.25f, false},  {Entering, 130, 0.25f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.flightState << " at " << c.y);
        startFlight();
        placeCraft(0, c.y, 0);
        state().camera->rotate(0, 0.5, 0);  // climbing
        state().speed = c.speed;
        state().flightState = c.flightState;
        step();
        if (c.held) {
            EXPECT_EQ(state().camera->position.y, 100.0);
        } else {
            EXPECT_GT(state().camera->position.y, 100.0);
        }
    }
}

// Without power the nose drops, the speed bleeds away and the craft sinks; nothing of the
// steering runs. The nose stops at straight down and stays there.
TEST_F(FlightTest, WithoutPowerTheCraftFallsNoseDownUntilItPointsStraightDown)
{
    struct Case {
        bool systemsOn;
        int energy;
    };
    const Case cases[] = {{false, 5000}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "systems " << c.systemsOn << " energy " << c.energy);
        startFlight();
        placeCraft(0, 95, 0);
        state().systemsOn = c.systemsOn;
        state().energy = c.energy;
        state().speed = 0.1f;
        game().ship->yawRate = 0.02f;
        pressKey(SDLK_LEFT);  // read by manual flight only
        step();
        releaseKey(SDLK_LEFT);
        EXPECT_NEAR(state().pitch(), -0.005f, 1e-5);
        EXPECT_FLOAT_EQ(state().speed, 0.099f);
        EXPECT_NEAR(state().camera->position.y, 95 - 0.05 - 0.099 * std::sin(0.005), 1e-5);
        EXPECT_EQ(game().ship->yawRate, 0.02f);  // no smoothing, no rotation by the rates

        float lowest = state().pitch();
        for (int n = 0; n < 500; ++n) {
            step();
            ASSERT_LE(state().pitch(), lowest + kReadingNoise) << "the nose rose at step " << n;
            lowest = std::min(lowest, state().pitch());
        }
        EXPECT_NEAR(state().pitch(), -kHalfPi, 0.005f);
        EXPECT_EQ(state().speed, 0.0f);
        EXPECT_GT(state().camera->up[1], -0.005f);  // not tipped over onto its back
    }
}

TEST_F(FlightTest, ABankedCraftFallingWithoutPowerNeverTumbles)
{
    placeCraft(0, 95, 0);
    setBank(0.5f);  // 30 degrees
    state().systemsOn = false;
    float lowest = state().pitch();
    for (int n = 0; n < 600; ++n) {
        step();
        ASSERT_LE(state().pitch(), lowest + kReadingNoise) << "the nose rose at step " << n;
        lowest = std::min(lowest, state().pitch());
    }
    EXPECT_LT(state().pitch(), -1.0f);
}

TEST_F(FlightTest, ACrashedCraftNeitherFliesNorFalls)
{
    state().crashed = true;
    state().energy = 0;
    state().systemsOn = false;
    const CTzGLVector3 before = state().camera->position;
    pressKey(SDLK_s);
    step();
    releaseKey(SDLK_s);
    EXPECT_FALSE(state().systemsOn);
    EXPECT_EQ(state().camera->position.y, before.y);
    EXPECT_EQ(state().camera->position.z, before.z);
}

TEST_F(FlightTest, PausedOrWithHelpUpTheCraftReadsNoKeysAndStaysPut)
{
    for (bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "help");
        startFlight();
        state().paused = paused;
        state().helpVisible = !paused;
        const CTzGLVector3 before = state().camera->position;
        pressKey(SDLK_SPACE);
        pressKey(SDLK_LEFT);
        pressKey(SDLK_o);
        pressKey(SDLK_s);
        step();
        EXPECT_EQ(state().camera->position.z, before.z);
        EXPECT_EQ(world().projectiles.size(), 0);
        EXPECT_FALSE(state().visualOverlay);
        EXPECT_TRUE(state().systemsOn);
        EXPECT_EQ(game().ship->yawRate, 0.0f);
        releaseKey(SDLK_SPACE);
        releaseKey(SDLK_LEFT);
        releaseKey(SDLK_o);
        releaseKey(SDLK_s);
        state().paused = state().helpVisible = false;
    }
    strike(SDLK_o);
    EXPECT_TRUE(state().visualOverlay);
}

TEST_F(FlightTest, ANoseStraightUpOrDownReadsPlusOrMinusNinetyDegrees)
{
    struct Case {
        float turn, pitch;
    };
    const Case cases[] = {{kHalfPi, kHalfPi}, {-kHalfPi, -kHalfPi}, {0.5f, 0.5f}, {-0.5f, -0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        // Away from the origin the few millionths of a unit that a vertical nose leans are
        // lost in single precision, and the nose reads as exactly vertical.
        placeCraft(50, 50, 50);
        state().camera->rotate(0, c.turn, 0);
        EXPECT_NEAR(state().pitch(), c.pitch, kReadingNoise);
    }
}
