// Mode changes and their entry actions, the per-step phases, boarding sounds and cockpit power.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "support/GameFixture.h"

using namespace Tz::OpenGL;

namespace {


// Channels currently playing the given sound.
int channelsPlaying(Mix_Chunk* sound)
{
    // SDL_mixer can still name the last chunk of a channel that has finished, so a channel counts
    // only while it is also playing.
    int count = 0;
    for (int channel = 0; channel < 64; ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound)
            ++count;
    return count;
}

}  // namespace

// Adds a shorthand to the shared game fixture. The tests write the controller's public fields
// directly, then drive it through setMode() and update() and read the same fields back.
class ModeControllerTest : public GameTest {
protected:
    CModeController& mc() { return *game().modeController; }
};

TEST_F(ModeControllerTest, GameStartsInCreditsAtLevelOneWithTheDefaultCamera)
{
    EXPECT_EQ(mc().mode, Credits);
    EXPECT_EQ(mc().level, 1);
    EXPECT_EQ(mc().flightState, Manual);
    EXPECT_EQ(mc().score, 0);
    EXPECT_EQ(mc().energy, 0);
    EXPECT_FALSE(mc().mouseGrabbed);
    // With the camera at the origin, the point one unit ahead is the forward direction itself.
    // Headings turn from +x (0) through +z to -x (pi), so looking along -z is one and a half pi.
    const CTzGLVector3 ahead = mc().camera->offsetPoint(1, 0, 0);
    EXPECT_EQ(ahead.x, 0.0);
    EXPECT_EQ(ahead.y, 0.0);
    EXPECT_EQ(ahead.z, -1.0);  // forward (0, 0, -1), not the (0, 0, 1) it was built with
    EXPECT_FLOAT_EQ(mc().heading(), 1.5f * kPiFloat);
    EXPECT_FLOAT_EQ(mc().pitch(), 0.0f);
    EXPECT_EQ(game().lastUpdateTicks, kStartTicks);  // no catch-up of the loading time
}

// Every mode's projection and camera placement, with where the craft then looks.
TEST_F(ModeControllerTest, EachModePlacesTheCameraAndSetsItsProjection)
{
    struct Case {
        GameMode mode;
        double far;
        double x, y, z;
        float heading;  // radians
    };
    const Case cases[] = {
        {Loading, 8000, 4, 0, 0, kPiFloat},          // down the tunnel, along -x
        {Launch, 8000, 4, 0, 0, kPiFloat},
        {Play, 100, 0, 40, 0, 1.5f * kPiFloat},      // high above the planet, default axes
        {Return, 8000, -1000, 0, 0, 0},         // towards the mothership, along +x
        {Title, 8000, 0, 0, 0, 1.5f * kPiFloat},
        {Credits, 8000, 0, 0, 0, 1.5f * kPiFloat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // The camera is moved and turned away from every expected placement first, so a mode that
        // forgot to set it would fail instead of inheriting the right values from the case before.
        mc().camera->position = CTzGLVector3(7, 8, 9);
        mc().camera->rotate(0.3, 0.2, 0.1);
        mc().setMode(c.mode);
        EXPECT_EQ(mc().mode, c.mode);
        double fov, nearDistance, farDistance;
        renderer().getPerspectiveParams(fov, nearDistance, farDistance);
        EXPECT_EQ(fov, 75.0);
        // The near distance is a float widened to double, which is not equal to the double 0.01,
        // so the exact comparison needs the same conversion.
        EXPECT_EQ(nearDistance, double(0.01f));
        EXPECT_EQ(farDistance, c.far);
        EXPECT_EQ(mc().camera->position.x, c.x);
        EXPECT_EQ(mc().camera->position.y, c.y);
        EXPECT_EQ(mc().camera->position.z, c.z);
        EXPECT_NEAR(mc().heading(), c.heading, 1e-5);
        EXPECT_NEAR(mc().pitch(), 0.0f, 1e-5);
    }
}

// A pilot boarding or knocking when the level is left (the pause menu's return to the title
// or restart, the climb out of the atmosphere) is not heard on the next screen.
TEST_F(ModeControllerTest, EveryModeChangeClearsLightsHaltsBeepsEndsBoardingAndRestartsTheStepClock)
{
    // The list mixes modes that have entry actions with ones that have none, and ends with a value
    // outside the named modes: the clearing must happen whatever mode is asked for.
    const GameMode modes[] = {Title, Loading, Launch, Play, Return, TitleAlt, Credits,
                              GameMode(99)};
    for (GameMode mode : modes) {
        SCOPED_TRACE(mode);
        // Lights 0 and 7 are the first and last of the eight that OpenGL guarantees, so clearing
        // only part of the range would show.
        renderer().enableLight(0);
        renderer().enableLight(7);
        // A channel must really be playing here, otherwise finding it silent after the mode change
        // would prove nothing.
        ASSERT_NE(game().audio->playOnChannel(silence(1000), game().pilotRangeChannel, 1.0f,
                                              true),
                  -1);
        game().pilotRangeSound = 1;
        mc().boarding = true;
        mc().boardingTimer = 10;
        mc().footstepsLeft = 3;
        mc().knockTimer = 5;
        mc().knocksLeft = 2;
        // Moves the clock on so that the recorded update time is stale; it can equal the current
        // ticks below only if setMode() wrote it again.
        advanceClock(1234);

        mc().setMode(mode);

        EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
        EXPECT_FALSE(glIsEnabled(GL_LIGHT7));
        EXPECT_EQ(Mix_Playing(game().pilotRangeChannel), 0);
        EXPECT_EQ(game().pilotRangeSound, 0);
        EXPECT_FALSE(mc().boarding);
        EXPECT_EQ(mc().boardingTimer, 0);
        EXPECT_EQ(mc().footstepsLeft, 0);
        EXPECT_EQ(mc().knockTimer, 0);
        EXPECT_EQ(mc().knocksLeft, 0);
        EXPECT_EQ(game().lastUpdateTicks, CTzGLClock::ticks());
        EXPECT_EQ(mc().mode, mode);

        // Nothing of the level's pilot sounds on the new screen.
        Mix_HaltChannel(-1);
        // The timers were set to 10 and 5, so a sequence that survived the change would sound well
        // within these 100 updates. Summing after each one also catches a sound that ends before
        // the loop does.
        int heard = 0;
        for (int n = 0; n < 100; ++n) {
            mc().update();
            heard += channelsPlaying(game().assets->sndPilotFootstep) +
                     channelsPlaying(game().assets->sndPilotKnock);
        }
        EXPECT_EQ(heard, 0);
    }
}

TEST_F(ModeControllerTest, ModesWithoutEntryActionsLeaveTheGameAsItWas)
{
    for (GameMode mode : {TitleAlt, GameMode(0), GameMode(99)}) {
        SCOPED_TRACE(mode);
        // Position, energy and projection get values that no entry action sets, so any of them
        // changing points to an action that ran by mistake.
        mc().camera->position = CTzGLVector3(1, 2, 3);
        mc().energy = 17;
        renderer().setPerspectiveParams(60, 1, 50);
        mc().setMode(mode);
        EXPECT_EQ(mc().camera->position.y, 2.0);
        EXPECT_EQ(mc().energy, 17);
        double fov, nearDistance, farDistance;
        renderer().getPerspectiveParams(fov, nearDistance, farDistance);
        EXPECT_EQ(farDistance, 50.0);
    }
}

TEST_F(ModeControllerTest, LaunchResetsTheLevelStartsTheEngineAndStopsTheMusic)
{
    // The title starts the music, which gives the launch something to stop. The fields below are
    // then all moved away from their reset values.
    mc().setMode(Title);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    mc().energy = 3;
    mc().crashed = true;
    mc().kills = 4;
    mc().pilotsRescued = 2;
    mc().weaponHeat = 1.5f;
    mc().fireHeld = true;
    mc().paused = true;
    mc().airlockOpen = true;
    mc().flightState = Landed;
    mc().cutsceneTicks = 90;
    std::strcpy(mc().statusText, "Systems off");
    mc().statusTime = 5;
    std::strcpy(mc().warningText, "Low energy");

    mc().setMode(Launch);

    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(channelsPlaying(game().assets->sndEngineStart), 1);
    EXPECT_EQ(mc().energy, 5000);
    EXPECT_FALSE(mc().crashed);
    EXPECT_EQ(mc().kills, 0);
    EXPECT_EQ(mc().pilotsRescued, 0);
    EXPECT_EQ(mc().weaponHeat, 0.0f);
    EXPECT_FALSE(mc().fireHeld);
    EXPECT_FALSE(mc().paused);
    EXPECT_FALSE(mc().airlockOpen);
    EXPECT_TRUE(mc().systemsOn);
    EXPECT_EQ(mc().flightState, Entering);
    EXPECT_EQ(mc().cutsceneTicks, 0);
    EXPECT_EQ(mc().sunAngle, degToRad(55));
    EXPECT_EQ(mc().mapMarkerSize, 0.25f);
    EXPECT_STREQ(mc().statusText, "");
    EXPECT_STREQ(mc().warningText, "");
    EXPECT_EQ(mc().statusTime, 0u);
}

TEST_F(ModeControllerTest, PlayResetsTheCraftButKeepsFlightStateCutsceneAndMessages)
{
    // Launch leaves the flight state at Entering, so Manual and the other values set next differ
    // from a fresh launch and show whether Play resets or keeps them.
    mc().setMode(Launch);
    mc().flightState = Manual;
    mc().cutsceneTicks = 120;
    mc().scoreTickPhase = 17;
    mc().energy = 10;
    std::strcpy(mc().statusText, "Welcome");

    mc().setMode(Play);

    EXPECT_EQ(mc().flightState, Manual);
    EXPECT_EQ(mc().cutsceneTicks, 120);
    EXPECT_STREQ(mc().statusText, "Welcome");
    EXPECT_EQ(mc().scoreTickPhase, 0);
    EXPECT_EQ(mc().energy, 5000);
    EXPECT_TRUE(mc().systemsOn);
}

TEST_F(ModeControllerTest, LevelScreenSwitchesTheSystemsOffAndDarkensTheCockpit)
{
    mc().setMode(Play);
    mc().visualOverlay = true;
    mc().powerLevel = 1;
    mc().speed = 0.4f;
    mc().shake = 2;
    // The second entry starts with the systems already off, so an entry that toggled them instead
    // of switching them off would fail.
    for (int entry = 0; entry < 2; ++entry) {
        mc().setMode(Loading);
        EXPECT_FALSE(mc().visualOverlay);
        EXPECT_FALSE(mc().systemsOn);
        EXPECT_EQ(mc().powerLevel, 0.0f);
        EXPECT_EQ(mc().speed, 0.0f);
        EXPECT_EQ(mc().shake, 0.0f);
    }
    // With the systems off the level screen stays dark rather than fading to half power.
    mc().update();
    EXPECT_EQ(mc().powerLevel, 0.0f);
}

TEST_F(ModeControllerTest, ScoreAndLevelSurviveAReturnToTheTitle)
{
    mc().score = 4200;
    mc().level = 7;
    // Going from Return to Loading does not raise the level: setMode() leaves it at 7, so
    // advancing to the next level has to be done by whoever calls it.
    for (GameMode mode : {Loading, Launch, Play, Return, Loading, Title, Loading, Launch}) {
        mc().setMode(mode);
        EXPECT_EQ(mc().score, 4200);
        EXPECT_EQ(mc().level, 7);
    }
}

TEST_F(ModeControllerTest, TitleRestartsTheThemeFromTheBeginningOnEveryEntry)
{
    ASSERT_NE(game().assets->music, nullptr);
    // The second round enters the title after Launch has halted the music, so the theme must be
    // started anew and not merely left running.
    for (int entry = 0; entry < 2; ++entry) {
        mc().setMode(Title);
        EXPECT_EQ(Mix_PlayingMusic(), 1);
        mc().setMode(Launch);
        EXPECT_EQ(Mix_PlayingMusic(), 0);
    }
}

TEST_F(ModeControllerTest, ScoreTickPhaseCountsToThirtyNineAndWraps)
{
    mc().scoreTickPhase = 0;
    std::vector<int> phases;
    // 81 steps are two rounds of 40 and one more. Entry i holds (i + 1) modulo 40: entry 38 is 39,
    // entries 39 and 79 are 0, and entry 80 is 1 again.
    for (int step = 0; step < 81; ++step) {
        mc().update();
        phases.push_back(mc().scoreTickPhase);
    }
    EXPECT_EQ(phases[0], 1);
    EXPECT_EQ(phases[38], 39);
    EXPECT_EQ(phases[39], 0);
    EXPECT_EQ(phases[79], 0);
    EXPECT_EQ(phases[80], 1);
}

TEST_F(ModeControllerTest, BlinkPhaseStaysWithinZeroAndOneAndRepeatsEveryTwentySteps)
{
    std::vector<float> phases;
    for (int step = 0; step < 200; ++step) {
        mc().update();
        phases.push_back(mc().blinkPhase);
        EXPECT_GE(mc().blinkPhase, 0.0f);
        EXPECT_LE(mc().blinkPhase, 1.0f);
    }
    // Compared around the circle: 0.99999 and 0.00001 are the same phase.
    for (int step = 0; step + 20 < 200; ++step) {
        // For 0.99999 and 0.00001 the plain difference is 0.99998, but the way round through 1 is
        // 0.00002, which is the one that counts.
        const float apart = std::fabs(phases[step + 20] - phases[step]);
        EXPECT_LT(std::min(apart, 1 - apart), 1e-4) << "step " << step;
    }
}

// Footsteps and knocks: the step of each sound after the timers are set.
TEST_F(ModeControllerTest, BoardingSoundsPlayWhenTheirTimersRunOutThenAtTheirReload)
{
    // Pointers to members let one loop drive both sequences. Footsteps start at step 60 and repeat
    // every 15 steps; knocks start at step 10 and repeat every 20.
    struct Case {
        const char* name;
        int CModeController::*timer;
        int CModeController::*left;
        Mix_Chunk* CAssets::*sound;
        int timerStart, count;
        std::vector<int> soundSteps;
    };
    const Case cases[] = {
        {"footsteps", &CModeController::boardingTimer, &CModeController::footstepsLeft,
         &CAssets::sndPilotFootstep, 60, 5, {60, 75, 90, 105, 120}},
        {"knocks", &CModeController::knockTimer, &CModeController::knocksLeft,
         &CAssets::sndPilotKnock, 10, 3, {10, 30, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mix_Chunk* sound = game().assets->*c.sound;
        ASSERT_NE(sound, nullptr);
        Mix_HaltChannel(-1);
        mc().*c.timer = c.timerStart;
        mc().*c.left = c.count;
        std::vector<int> heard;
        for (int step = 1; step <= 200; ++step) {
            // A start shows as a rise in the number of channels playing the sound, so one still
            // ringing from an earlier step is not counted twice.
            const int before = channelsPlaying(sound);
            mc().update();
            if (channelsPlaying(sound) > before)
                heard.push_back(step);
        }
        EXPECT_EQ(heard, c.soundSteps);
        // After the last sound the timer rests at 0 and is not reloaded, so nothing is left
        // running for the next boarding.
        EXPECT_EQ(mc().*c.left, 0);
        EXPECT_EQ(mc().*c.timer, 0);
    }
}

TEST_F(ModeControllerTest, ClearingTheFootstepCountStopsTheSequenceSilently)
{
    mc().boardingTimer = 60;
    mc().footstepsLeft = 5;
    // 59 updates bring the timer from 60 down to 1, one step short of the first footstep.
    for (int step = 0; step < 59; ++step)
        mc().update();
    mc().footstepsLeft = 0;
    Mix_HaltChannel(-1);
    for (int step = 0; step < 100; ++step)
        mc().update();
    EXPECT_EQ(channelsPlaying(game().assets->sndPilotFootstep), 0);
    // The timer counts down only while footsteps are left, so it is still 1 after 100 more
    // updates.
    EXPECT_EQ(mc().boardingTimer, 1);  // frozen where it was
}

TEST_F(ModeControllerTest, CockpitPowerFlickersAtRandomWithoutEnergy)
{
    // The systems stay on: it is the lack of energy alone that makes the power flicker.
    mc().systemsOn = true;
    mc().energy = 0;
    std::vector<float> levels;
    for (int step = 0; step < 50; ++step) {
        mc().update();
        const float level = mc().powerLevel;
        EXPECT_GE(level, 0.0f);
        EXPECT_LE(level, 0.999f);
        EXPECT_FLOAT_EQ(level * 1000, std::round(level * 1000));  // thousandths
        levels.push_back(level);
    }
    // Sorting puts equal levels side by side, as std::unique needs, and the distance to its result
    // is the number of distinct levels. More than 10 among 50 rules out a constant or a simple on
    // and off.
    std::sort(levels.begin(), levels.end());
    EXPECT_GT(std::unique(levels.begin(), levels.end()) - levels.begin(), 10);
}

TEST_F(ModeControllerTest, CockpitPowerRisesToExactlyOneWithSystemsOnAndFallsToHalfWhenOff)
{
    mc().powerLevel = 0;
    // One unit of energy is enough to leave the flicker and take the steady rise.
    mc().energy = 1;
    mc().systemsOn = true;
    // The rise from 0 to 1 takes exactly 40 steps, 0.025 a step on average. The 39 checks and the
    // one after them pin the length; the further update shows that the level stops at 1 without
    // overshooting.
    for (int step = 1; step <= 39; ++step) {
        mc().update();
        EXPECT_LT(mc().powerLevel, 1.0f) << "step " << step;
    }
    mc().update();
    EXPECT_EQ(mc().powerLevel, 1.0f);
    mc().update();
    EXPECT_EQ(mc().powerLevel, 1.0f);

    // The fall from 1 to 0.5 takes 20 steps, the same average rate as the rise. Half power is a
    // floor reached from above; a cockpit already at 0 stays dark, as the level screen test shows.
    mc().systemsOn = false;
    for (int step = 1; step <= 19; ++step) {
        mc().update();
        EXPECT_GT(mc().powerLevel, 0.5f) << "step " << step;
    }
    mc().update();
    EXPECT_EQ(mc().powerLevel, 0.5f);
    mc().update();
    EXPECT_EQ(mc().powerLevel, 0.5f);
}

TEST(WrapAngle, BringsAnyAngleIntoOneTurn)
{
    const float turn = degToRad(360);
    struct Case {
        float angle, wrapped;
    };
    // Results are compared exactly, so the expected values add or subtract one turn at a time:
    // float rounding could make a single step of three turns differ in the last bits. A full turn
    // in either direction gives 0, as the range includes 0 but not the turn itself.
    const Case cases[] = {
        {-0.5f, -0.5f + turn},
        {7.0f, 7.0f - turn},
        {0.0f, 0.0f},
        {turn, 0.0f},
        {-turn, 0.0f},
        {3.0f * turn + 1.0f, 3.0f * turn + 1.0f - turn - turn - turn},
        {-2.0f * turn - 1.0f, -2.0f * turn - 1.0f + turn + turn + turn},
    };
    for (const Case& c : cases) {
        // wrapAngle() changes its argument in place, so it works on a copy and the case keeps its
        // starting angle for the failure message.
        float angle = c.angle;
        wrapAngle(angle);
        EXPECT_EQ(angle, c.wrapped) << "from " << c.angle;
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, turn);
    }
}
