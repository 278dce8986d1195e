// The craft's flight states: systems, landing, the pilots and the airlock on the ground,
// take-off, the entry descent and the climb back to the mothership, with their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/ModeController.h"
#include "game/craft/Ship.h"
#include "game/world/World.h"
#include "support/FlightFixture.h"
#include "support/MixerProbe.h"

using namespace Tz::OpenGL;

TEST_F(FlightTest, EveryEventShowsItsMessageAndPlaysItsSound)
{
    struct Case {
        const char* name;
        std::function<void()> setUp;  // from a fresh flight: Manual, systems on, 44 units up
        SDLKey key;                   // struck in the step; SDLK_UNKNOWN for none
        const char* status;           // "" for none
        const char* warning;
        Mix_Chunk* CAssets::*sound;   // besides the message sound; null for none
        FlightState after;
        GameMode mode;
    };
    const float g = ground();
    auto at = [this](double height, float speed) {
        placeCraft(0, height, 0);
        state().speed = speed;
    };
    const Case cases[] = {
        {"systems off", [] {}, SDLK_s, "Systems OFF", "", &CAssets::sndEngineStop, Manual, Play},
        {"systems on", [this] { state().systemsOn = false; }, SDLK_s, "Systems ON", "",
         &CAssets::sndEngineStart, Manual, Play},
        {"systems off with no energy", [this] { state().energy = 0; }, SDLK_s, "Systems OFF", "",
         &CAssets::sndEngineStop, Manual, Play},
        {"systems on with no energy",
         [this] {
             state().systemsOn = false;
             state().energy = 0;
         },
         SDLK_s, "", "", nullptr, Manual, Play},
        {"systems with the airlock open",
         [this] {
             land(false);
             state().airlockOpen = true;
         },
         SDLK_s, "", "Airlock is open", nullptr, Landed, Play},
        {"return", [] {}, SDLK_b, "Returning to Mothership", "", nullptr, Returning, Play},
        {"landing too high", [&] { at(g + 15.001, 0.1f); }, SDLK_l, "", "Altitude Too High",
         nullptr, Manual, Play},
        {"landing too fast", [&] { at(g + 10, 0.1251f); }, SDLK_l, "", "Velocity Too High",
         nullptr, Manual, Play},
        {"landing at the limits", [&] { at(g + 15.0, 0.125f); }, SDLK_l, "Landing...", "",
         nullptr, Landing, Play},
        {"touchdown",
         [&] {
             at(g + 0.51, 0.01f);
             state().flightState = Landing;
         },
         SDLK_UNKNOWN, "Landed", "", nullptr, Landed, Play},
        {"airlock with systems on", [this] { land(true); }, SDLK_a, "", "Systems are on", nullptr,
         Landed, Play},
        {"airlock opened", [this] { land(false); }, SDLK_a, "Airlock opened", "",
         &CAssets::sndAirlockOpen, Landed, Play},
        {"airlock closed",
         [this] {
             land(false);
             state().airlockOpen = true;
         },
         SDLK_a, "Airlock closed", "", &CAssets::sndAirlockClose, Landed, Play},
        {"take-off with systems off", [this] { land(false); }, SDLK_l, "", "Systems are offline",
         nullptr, Landed, Play},
        {"take-off with the airlock open",
         [this] {
             land(true);
             state().airlockOpen = true;
         },
         SDLK_l, "", "Airlock is open", nullptr, Landed, Play},
        {"take-off", [this] { land(true); }, SDLK_l, "Launching...", "", nullptr, Launching, Play},
        {"climb complete",
         [&] {
             land(true);
             state().flightState = Launching;
             state().speed = 0.049f;
         },
         SDLK_UNKNOWN, "Manual", "", nullptr, Manual, Play},
        {"descent complete",
         [&] {
             at(29.9, 0.1f);
             state().flightState = Entering;
         },
         SDLK_UNKNOWN, "Manual Control", "Welcome to Veldraxis", nullptr, Manual, Play},
        {"leaving the planet",
         [&] {
             at(200.5, 0.3f);
             state().flightState = Returning;
         },
         SDLK_UNKNOWN, "Leaving Veldraxis", "", nullptr, Returning, Return},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFlight();
        c.setUp();
        const bool systemsBefore = state().systemsOn;
        Mix_HaltChannel(-1);
        if (c.key != SDLK_UNKNOWN)
            strike(c.key);
        else
            step();
        EXPECT_STREQ(state().statusText, c.status);
        EXPECT_STREQ(state().warningText, c.warning);
        EXPECT_EQ(channelsPlaying(game().assets->sndMessage), *c.status ? 1 : 0);
        EXPECT_EQ(channelsPlaying(game().assets->sndMessageError), *c.warning ? 1 : 0);
        if (c.sound) {
            EXPECT_EQ(channelsPlaying(game().assets->*c.sound), 1);
        }
        EXPECT_EQ(state().flightState, c.after);
        EXPECT_EQ(state().mode, c.mode);
        if (*c.warning) {  // a refusal changes nothing
            EXPECT_EQ(state().systemsOn, systemsBefore);
        }
    }
}

TEST_F(FlightTest, ALandingCraftSinksAndSlowsWithItsNoseEasingLevelUntilTouchdown)
{
    placeCraft(0, ground() + 3.0, 0);
    state().camera->rotate(0, degToRad(6), 0);
    state().speed = 0.1f;
    strike(SDLK_l);
    ASSERT_EQ(state().flightState, Landing);

    int steps = 1;
    float speed = state().speed;
    float pitch = state().pitch();
    while (state().flightState == Landing && steps < 200) {
        step();
        ++steps;
        if (state().flightState != Landing)
            break;
        EXPECT_NEAR(state().speed, speed - 0.0005f, 1e-6) << "step " << steps;
        EXPECT_NEAR(std::fabs(state().pitch()), std::fabs(pitch) - degToRad(0.3f), 1e-4)
            << "step " << steps;
        if (std::fabs(state().pitch()) < degToRad(0.3f))
            break;  // level: from here it rocks within a step's easing of zero
        speed = state().speed;
        pitch = state().pitch();
    }
    while (state().flightState == Landing && steps < 200) {
        step();
        ++steps;
        EXPECT_LE(std::fabs(state().pitch()), degToRad(0.3f));
    }
    ASSERT_EQ(state().flightState, Landed);
    EXPECT_EQ(state().speed, 0.0f);
    EXPECT_LT(state().camera->position.y, ground() + 0.5);
    EXPECT_GE(state().camera->position.y, ground() + 0.475 - 1e-6);
    // 2.5 units at 0.025 a step, and a little more for the climb before the nose was level.
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 110);
}

TEST_F(FlightTest, OnTheGroundTheCraftTurnsOnTheSpotOnlyWithItsSystemsOn)
{
    for (bool systemsOn : {true, false}) {
        SCOPED_TRACE(systemsOn ? "systems on" : "systems off");
        startFlight();
        land(systemsOn);
        const CTzGLVector3 before = state().camera->position;
        pressKey(SDLK_LEFT);
        step(30);
        releaseKey(SDLK_LEFT);
        EXPECT_EQ(game().ship->yawRate, systemsOn ? 0.025f : 0.0f);
        EXPECT_EQ(game().ship->rollRate, 0.0f);  // no bank on the ground
        EXPECT_EQ(state().camera->position.x, before.x);
        EXPECT_EQ(state().camera->position.z, before.z);
        EXPECT_EQ(state().flightState, Landed);
    }
}

// The nearest pilot within 2000 m walks to a craft on the ground with its systems off.
TEST_F(FlightTest, TheNearestPilotInRangeWalksAndOfTwoEquallyNearTheLaterOne)
{
    struct PilotAt {
        float x, z;
        bool rescued;
    };
    struct Case {
        const char* name;
        std::vector<PilotAt> pilots;
        bool systemsOn;
        int walker;  // index in the list; -1 none
    };
    const Case cases[] = {
        {"equally near", {{1, 0, false}, {0, 1, false}}, false, 1},
        {"equally near, other sides", {{0, -1, false}, {-1, 0, false}}, false, 1},
        {"nearer first", {{0.5f, 0, false}, {1, 0, false}}, false, 0},
        {"rescued pilot skipped", {{0.5f, 0, true}, {1, 0, false}}, false, 1},
        {"just inside 2000 m", {{7.99f, 0, false}}, false, 0},
        {"at 2000 m", {{8.0f, 0, false}}, false, -1},
        {"systems on", {{1, 0, false}}, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFlight();
        land(c.systemsOn);
        for (const PilotAt& p : c.pilots)
            addPilot(p.x, p.z)->rescued = p.rescued;
        step();
        for (int i = 0; i < int(c.pilots.size()); ++i) {
            const CPilot& pilot = *world().pilots.at(i);
            const float moved = std::hypot(pilot.x - c.pilots[i].x, pilot.z - c.pilots[i].z);
            if (i == c.walker) {
                EXPECT_NEAR(moved, 0.0175f, 1e-6) << "pilot " << i;
                // Straight towards the craft at the origin, on the ground.
                EXPECT_NEAR(std::hypot(pilot.x, pilot.z),
                            std::hypot(c.pilots[i].x, c.pilots[i].z) - 0.0175f, 1e-6);
                EXPECT_EQ(pilot.y, ground());
            } else {
                EXPECT_EQ(moved, 0.0f) << "pilot " << i;
            }
        }
    }
}

// The pilot knocks at the closed door in bursts; the open door lets the pilot in after five
// footsteps, and the pilot is aboard in the step of the fifth.
TEST_F(FlightTest, APilotKnocksAtTheClosedDoorThenBoardsThroughTheOpenOneAndIsRescued)
{
    land(false);
    state().energy = 4800;
    const int scoreBefore = state().score;
    CPilot* pilot = addPilot(0, 0.5f);  // 125 m: at the door (under 50 m) after 18 steps

    step(17);
    EXPECT_EQ(state().knocksLeft, 0);
    step();
    ASSERT_EQ(state().knocksLeft >= 3 && state().knocksLeft <= 5, true) << state().knocksLeft;
    EXPECT_EQ(state().knockTimer, 75);

    // The first knock 75 steps after the pilot reached the door, then one every 20 steps.
    int knocks = state().knocksLeft;
    step(74);
    EXPECT_EQ(state().knocksLeft, knocks);
    Mix_HaltChannel(-1);
    step();
    EXPECT_EQ(state().knocksLeft, knocks - 1);
    EXPECT_EQ(channelsPlaying(game().assets->sndPilotKnock), 1);
    while (state().knocksLeft > 1) {
        const int left = state().knocksLeft;
        step(19);
        EXPECT_EQ(state().knocksLeft, left);
        step();
        EXPECT_EQ(state().knocksLeft, left - 1);
    }
    // The burst's last knock: the craft's step in the same tick schedules the next burst.
    step(19);
    step();
    EXPECT_EQ(state().knocksLeft >= 3 && state().knocksLeft <= 5, true) << state().knocksLeft;
    EXPECT_EQ(state().knockTimer, 75);

    // Opening the door stops the knocking at once; boarding starts in the next step.
    strike(SDLK_a);
    EXPECT_TRUE(state().airlockOpen);
    EXPECT_EQ(state().knocksLeft, 0);
    EXPECT_EQ(state().knockTimer, 0);
    EXPECT_FALSE(state().boarding);
    step();
    EXPECT_TRUE(state().boarding);
    EXPECT_EQ(state().footstepsLeft, 5);
    EXPECT_EQ(state().boardingTimer, 60);

    // Footsteps 60 steps later, then every 15; the fifth brings the pilot aboard.
    const int footstepAt[] = {60, 75, 90, 105, 120};
    int stepsSinceBoarding = 0;
    for (int n = 0; n < 5; ++n) {
        step(footstepAt[n] - stepsSinceBoarding - 1);
        EXPECT_EQ(state().footstepsLeft, 5 - n) << "footstep " << n + 1;
        EXPECT_FALSE(pilot->rescued);
        Mix_HaltChannel(-1);
        step();
        stepsSinceBoarding = footstepAt[n];
        EXPECT_EQ(channelsPlaying(game().assets->sndPilotFootstep), 1) << "footstep " << n + 1;
    }
    EXPECT_TRUE(pilot->rescued);
    EXPECT_STREQ(state().statusText, "Pilot rescued!");
    EXPECT_EQ(channelsPlaying(game().assets->sndAirlockClose), 1);
    EXPECT_FALSE(state().airlockOpen);
    EXPECT_FALSE(state().boarding);
    EXPECT_EQ(state().footstepsLeft, 0);
    EXPECT_EQ(state().boardingTimer, 0);
    EXPECT_EQ(state().knocksLeft, 0);
    EXPECT_EQ(state().knockTimer, 0);
    EXPECT_EQ(state().pilotsRescued, 1);
    EXPECT_EQ(state().energy, 5000);  // 4800 + 500, held at full
    EXPECT_EQ(state().score, scoreBefore + 200);

    // A rescued pilot neither walks nor knocks.
    const float x = pilot->x, z = pilot->z;
    step(100);
    EXPECT_EQ(pilot->x, x);
    EXPECT_EQ(pilot->z, z);
    EXPECT_EQ(state().knocksLeft, 0);
    EXPECT_EQ(state().pilotsRescued, 1);
}

// A beam or a ram can drain a landed craft: its systems still switch off, so a pilot in reach
// walks over, boards and brings energy, after which they switch on again.
TEST_F(FlightTest, ALandedCraftWithoutEnergySwitchesOffForAPilotAndOnAgainAfterTheRescue)
{
    land(true);
    state().energy = -100;  // a beam that found 100 left
    CPilot* pilot = addPilot(0, 0.3f);
    step();
    EXPECT_EQ(pilot->z, 0.3f);  // the systems hold the pilot back
    strike(SDLK_s);
    EXPECT_FALSE(state().systemsOn);
    EXPECT_STREQ(state().statusText, "Systems OFF");
    strike(SDLK_s);
    EXPECT_FALSE(state().systemsOn);  // on again needs energy
    strike(SDLK_a);
    ASSERT_TRUE(state().airlockOpen);
    step(200);
    ASSERT_TRUE(pilot->rescued);
    EXPECT_EQ(state().energy, 400);
    EXPECT_STREQ(state().warningText, "");
    strike(SDLK_s);
    EXPECT_TRUE(state().systemsOn);
    strike(SDLK_l);
    EXPECT_EQ(state().flightState, Launching);
}

// Landed with no energy and no pilot left in reach the level cannot go on: the warning line
// says so once, and how to leave it.
TEST_F(FlightTest, AStrandedCraftSaysOnceThatItHasNoEnergyAndHowToLeave)
{
    struct Case {
        const char* name;
        int energy;
        bool systemsOn;
        float pilotX;      // units from the craft; 0 for no pilot
        bool rescued;
        bool warned;
    };
    const Case cases[] = {
        {"no pilot", 0, true, 0, false, true},
        {"below zero, systems off", -2000, false, 0, false, true},
        {"pilot beyond walking range", 0, false, 8.0f, false, true},
        {"pilot already rescued", 0, false, 1.0f, true, true},
        {"pilot in reach", 0, true, 7.99f, false, false},
        {"energy left", 1, true, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFlight();
        land(c.systemsOn);
        state().energy = c.energy;
        if (c.pilotX != 0)
            addPilot(c.pilotX, 0)->rescued = c.rescued;
        Mix_HaltChannel(-1);
        step();
        EXPECT_STREQ(state().warningText, c.warned ? "No energy: Escape for the pause menu" : "");
        EXPECT_EQ(channelsPlaying(game().assets->sndMessageError), c.warned ? 1 : 0);
        Mix_HaltChannel(-1);
        step(100);
        EXPECT_EQ(channelsPlaying(game().assets->sndMessageError), 0);  // once
    }

    // The last pilot's rescue leaves the energy below zero: the craft is stranded after all.
    startFlight();
    land(false);
    state().energy = -600;
    state().airlockOpen = true;
    CPilot* pilot = addPilot(0, 0.1f);
    step(130);
    ASSERT_TRUE(pilot->rescued);
    EXPECT_EQ(state().energy, -100);
    EXPECT_STREQ(state().warningText, "No energy: Escape for the pause menu");
}

TEST_F(FlightTest, ClosingTheDoorDuringBoardingKeepsTheFootstepsAndReopeningItLetsThePilotIn)
{
    land(false);
    state().airlockOpen = true;
    CPilot* pilot = addPilot(0, 0.1f);  // already at the door
    step();
    ASSERT_TRUE(state().boarding);
    strike(SDLK_a);  // closed again
    EXPECT_FALSE(state().airlockOpen);
    step(119);  // all five footsteps heard behind the closed door
    EXPECT_EQ(state().footstepsLeft, 0);
    EXPECT_FALSE(pilot->rescued);
    EXPECT_GT(state().knocksLeft, 0);  // and the pilot knocks meanwhile

    strike(SDLK_a);  // the door opens after the pilot's turn in this step
    EXPECT_TRUE(state().airlockOpen);
    EXPECT_FALSE(pilot->rescued);
    step();
    EXPECT_TRUE(pilot->rescued);
    EXPECT_FALSE(state().airlockOpen);
}

// A pilot still boarding when the craft leaves stays behind: no footsteps or knocks follow
// the craft, and the next open door is not boarded at once.
TEST_F(FlightTest, TakingOffOrStartingALevelEndsAnyBoarding)
{
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"take-off", [this] { strike(SDLK_l); }},
        {"launch", [this] { state().setMode(Launch); }},
        {"play", [this] { state().setMode(Play); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFlight();
        land(true);
        state().boarding = true;
        state().footstepsLeft = 3;
        state().boardingTimer = 10;
        state().knocksLeft = 2;
        state().knockTimer = 5;
        c.leave();
        EXPECT_FALSE(state().boarding);
        EXPECT_EQ(state().footstepsLeft, 0);
        EXPECT_EQ(state().boardingTimer, 0);
        EXPECT_EQ(state().knocksLeft, 0);
        EXPECT_EQ(state().knockTimer, 0);
    }

    // After a take-off, the next pilot at an open door walks in with the full five footsteps.
    startFlight();
    land(false);
    state().airlockOpen = true;
    addPilot(0, 0.1f);
    step();
    strike(SDLK_a);
    strike(SDLK_s);
    step(120);  // every footstep heard
    strike(SDLK_l);
    ASSERT_EQ(state().flightState, Launching);
    land(false);
    state().airlockOpen = true;
    CPilot* next = addPilot(0.1f, 0);
    step();
    EXPECT_FALSE(next->rescued);
    EXPECT_TRUE(state().boarding);
    EXPECT_EQ(state().footstepsLeft, 5);
}

TEST_F(FlightTest, ReturnAndLandingKeysInOneStepStartTheReturn)
{
    placeCraft(0, ground() + 5.0, 0);  // low and slow enough to land
    strike(SDLK_b, SDLK_l);
    EXPECT_EQ(state().flightState, Returning);
    EXPECT_STREQ(state().statusText, "Returning to Mothership");
    EXPECT_STREQ(state().warningText, "");
    step(5);
    EXPECT_EQ(state().flightState, Returning);
}

TEST_F(FlightTest, TheClimbAfterTakeOffGathersSpeedUntilManualFlight)
{
    land(true);
    const double startY = state().camera->position.y;
    strike(SDLK_l);
    ASSERT_EQ(state().flightState, Launching);
    int steps = 0;
    while (state().flightState == Launching && steps < 100) {
        step();
        ++steps;
    }
    EXPECT_EQ(state().flightState, Manual);
    EXPECT_NEAR(steps, 20, 1);  // 0.0025 a step to above 0.05
    EXPECT_NEAR(state().camera->position.y, startY + 0.005 * steps, 1e-4);
}

// From 150 units, nose 30 degrees down at 0.8: above 40 units the craft only brakes to 0.5;
// between 40 and 30 it brakes towards 0.1 and raises its nose; under 30 the player flies.
TEST_F(FlightTest, TheEntryDescentBrakesInTwoBandsAndHandsOverBelowTheHighestGround)
{
    placeCraft(20, 150, -30);
    state().camera->rotate(0, degToRad(-30), 0);
    state().speed = 0.8f;
    state().flightState = Entering;
    const float entryPitch = state().pitch();

    int steps = 0;
    bool flared = false;
    while (state().flightState == Entering && steps < 2000) {
        const double y = state().camera->position.y;
        const float speed = state().speed;
        step();
        ++steps;
        if (state().flightState != Entering)
            break;
        if (y >= 100) {
            EXPECT_EQ(state().speed, speed) << "at " << y;
        } else if (y > 40) {
            EXPECT_GE(state().speed, 0.5f - 0.0065f) << "at " << y;
            EXPECT_NEAR(state().pitch(), entryPitch, 1e-4) << "at " << y;
        } else {
            flared = true;
        }
    }
    EXPECT_TRUE(flared);
    EXPECT_EQ(state().flightState, Manual);
    EXPECT_LT(state().camera->position.y, 30.0);
    EXPECT_GT(state().pitch(), entryPitch);
    EXPECT_LT(steps, 800);  // about fifteen seconds, not minutes
}

TEST_F(FlightTest, TheReturnLevelsTheWingsBeforeItClimbs)
{
    setBank(0.3f);
    state().flightState = Returning;
    const float pitch = state().pitch();
    const float speed = state().speed;
    step();
    EXPECT_LT(game().ship->rollRate, 0.0f);
    EXPECT_NEAR(state().pitch(), pitch, 1e-6);
    EXPECT_EQ(state().speed, speed);

    startFlight();
    state().flightState = Returning;
    for (int n = 1; n <= 250; ++n) {
        const float before = state().pitch();
        step();
        if (before < degToRad(85))
            EXPECT_NEAR(state().pitch(), before + degToRad(0.4f), 1e-4) << "step " << n;
        else
            EXPECT_NEAR(state().pitch(), before, 1e-4) << "step " << n;
    }
    EXPECT_GE(radToDeg(state().pitch()), 85.0f);
    EXPECT_LT(radToDeg(state().pitch()), 85.4f);
    EXPECT_NEAR(state().speed, 0.1f + 250 * 0.0025f, 1e-5);  // no upper limit
}

TEST_F(FlightTest, TheCraftLeavesThePlanetInTheStepItIsFoundAboveTwoHundredWithoutMovingOn)
{
    placeCraft(0, 200.0, 0);
    state().camera->rotate(0, degToRad(85), 0);
    state().speed = 1.0f;
    state().flightState = Returning;
    step();  // at 200.0 exactly: still here, and the step carries it above
    ASSERT_EQ(state().mode, Play);
    EXPECT_GT(state().camera->position.y, 200.0);

    game().ship->yawRate = 0.01f;  // a step's tail would smooth it
    step();
    EXPECT_EQ(state().mode, Return);
    EXPECT_STREQ(state().statusText, "Leaving Veldraxis");
    EXPECT_EQ(game().ship->yawRate, 0.01f);
    EXPECT_EQ(state().camera->position.x, -1000.0);  // where the return sequence starts
    EXPECT_EQ(state().camera->position.y, 0.0);
}

TEST_F(FlightTest, SwitchingTheSystemsOffInAClimbMakesTheCraftFallAndOnAgainResumesIt)
{
    for (FlightState climb : {Returning, Launching}) {
        SCOPED_TRACE(climb);
        startFlight();
        state().flightState = climb;
        state().speed = 0;
        step(3);
        strike(SDLK_s);
        ASSERT_FALSE(state().systemsOn);
        const double y = state().camera->position.y;
        step(10);
        EXPECT_LT(state().camera->position.y, y - 0.45);  // sinking by at least 0.05 a step
        EXPECT_EQ(state().flightState, climb);
        strike(SDLK_s);
        const float speed = state().speed;
        step();
        EXPECT_GT(state().speed, speed);  // the climb's thrust again
    }
}

// A nose pointing straight down reads -90 degrees, so the climb pulls it up.
TEST_F(FlightTest, AReturnStartedNoseDownPullsUp)
{
    placeCraft(50, 120, 50);
    CTzGLCamera& camera = *state().camera;  // wings level, nose straight down
    const float forward[3] = {0, -1, 0}, up[3] = {0, 0, -1};
    std::copy(forward, forward + 3, camera.forward);
    std::copy(up, up + 3, camera.up);
    state().flightState = Returning;
    const float before = state().pitch();
    ASSERT_NEAR(before, -1.5707964f, 1e-5);
    step();
    EXPECT_NEAR(state().pitch(), before + degToRad(0.4f), 1e-4);
}

// At and near a vertical nose the wings lie level however the craft is rolled, and rounding
// decides whether it reads as upside down. The return does not roll on that noise, hanging in
// the air for seconds: the nose turns towards the horizon at once, from either vertical,
// leaning a little either way, banked or not, and the craft comes out upright and climbs away.
TEST_F(FlightTest, TheReturnTurnsANoseAtOrNearTheVerticalTowardsTheHorizonAtOnceAndClimbsOut)
{
    struct Case {
        double pitch;  // radians from level: the nose
        double bank;   // radians of roll about the nose
    };
    const double halfPi = 1.5707963267948966;
    std::vector<Case> cases;
    for (double vertical : {-halfPi, halfPi})
        for (double lean : {0.0, 1e-7, -1e-7, 1e-4, -1e-4})
            for (double bank : {0.0, halfPi / 2})
                cases.push_back({vertical + lean, bank});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pitch " << c.pitch << " bank " << c.bank);
        startFlight();
        placeCraft(50, 120, 50);
        // Facing -z, pitched about +x, then rolled about the nose (the right axis towards up).
        const double sp = std::sin(c.pitch), cp = std::cos(c.pitch);
        const double sb = std::sin(c.bank), cb = std::cos(c.bank);
        const CTzGLVector3 forward(0, sp, -cp), pitchedUp(0, cp, sp), level(1, 0, 0);
        const CTzGLVector3 right(cb * level.x + sb * pitchedUp.x, cb * level.y + sb * pitchedUp.y,
                                 cb * level.z + sb * pitchedUp.z);
        const CTzGLVector3 up(cb * pitchedUp.x - sb * level.x, cb * pitchedUp.y - sb * level.y,
                              cb * pitchedUp.z - sb * level.z);
        *state().camera = CTzGLCamera(state().camera->position, forward, up, right);
        state().speed = 0;  // as an unpowered fall leaves it
        state().flightState = Returning;

        step();
        EXPECT_NEAR(std::fabs(state().pitch()), halfPi - degToRad(0.4f), 2e-4);
        EXPECT_GT(state().camera->up[1], 0.0f);

        CTzGLCamera last = *state().camera;
        int steps = 1;
        while (state().mode == Play && steps < 1000) {
            last = *state().camera;
            step();
            ++steps;
        }
        ASSERT_EQ(state().mode, Return) << "still on the planet at y " << last.position.y;
        EXPECT_GT(last.up[1], 0.0f);                 // upright as it leaves,
        EXPECT_LE(std::fabs(last.right[1]), 0.05f);  // wings level,
        EXPECT_EQ(state().energy, CModeController::kFullEnergy);  // never scraping the ground
    }
}
