// The game object: frame pacing, the fixed step's sound rules, distances and its options.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/core/ViewScale.h"
#include "support/GameFixture.h"

using namespace Tz::OpenGL;

// Steps run by each of a series of frames after the clock jumps once. Frames in between
// take no time, so the later frames show how the backlog is worked off.
TEST_F(GameTest, FramesRunHalfTheStepsDueAndCatchUpOverTheFollowingFrames)
{
    struct Case {
        Uint32 stall;  // ms since the last step
        std::vector<int> stepsPerFrame;
    };
    const Case cases[] = {
        {25, {0}},           // exactly one step's time is not yet due
        {26, {1, 0}},
        {50, {1, 0}},        // two due: one now, the other 25 ms stays owed
        {100, {2, 1, 0}},    // a 100 ms stall
        {250, {5, 3, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stall);
        game().modeController->setMode(Credits);  // restarts the step clock at now
        advanceClock(c.stall);
        for (int expected : c.stepsPerFrame) {
            const Uint32 before = game().lastUpdateTicks;
            const int phaseBefore = game().modeController->scoreTickPhase;
            game().frame();
            EXPECT_EQ(game().lastUpdateTicks - before, Uint32(expected * 25));
            EXPECT_EQ((game().modeController->scoreTickPhase - phaseBefore + 40) % 40, expected);
        }
    }
}

TEST_F(GameTest, AStallKeepsBeingCaughtUpWhileTimeGoesOn)
{
    advanceClock(100);
    game().frame();  // 2 of 4
    advanceClock(25);
    game().frame();  // 3 due: 2
    EXPECT_EQ(game().lastUpdateTicks, kStartTicks + 100);
    advanceClock(25);
    game().frame();  // 2 due: 1
    EXPECT_EQ(game().lastUpdateTicks, kStartTicks + 125);
}

TEST_F(GameTest, TheStepClockSurvivesTheTickCounterWrapping)
{
    freezeClock(0xFFFFFFF0u);
    game().modeController->setMode(Credits);
    advanceClock(0x20 + 26);  // wraps past zero; 58 ms later
    game().frame();
    EXPECT_EQ(game().lastUpdateTicks, 0xFFFFFFF0u + 25u);
}

TEST_F(GameTest, EveryStepSilencesTheLoopsButLeavesThePilotRangeBeeps)
{
    for (int channel : {game().engineChannel, game().ambientChannel, game().saucerChannel,
                        game().pilotRangeChannel})
        game().audio->setVolume(channel, 1.0f);
    game().update();
    EXPECT_EQ(Mix_Volume(game().engineChannel, -1), 0);
    EXPECT_EQ(Mix_Volume(game().ambientChannel, -1), 0);
    EXPECT_EQ(Mix_Volume(game().saucerChannel, -1), 0);
    EXPECT_EQ(Mix_Volume(game().pilotRangeChannel, -1), 128);
}

TEST_F(GameTest, BackgroundLoopsPlaySilentlyOnTheirOwnChannels)
{
    struct Loop {
        int channel;
        Mix_Chunk* sound;
    };
    const Loop loops[] = {{0, game().assets->sndEngineLoop},
                          {1, game().assets->sndAmbient},
                          {3, game().assets->sndSaucer}};
    for (const Loop& loop : loops) {
        SCOPED_TRACE(loop.channel);
        ASSERT_NE(loop.sound, nullptr);
        EXPECT_EQ(Mix_Playing(loop.channel), 1);
        EXPECT_EQ(Mix_GetChunk(loop.channel), loop.sound);
        EXPECT_EQ(Mix_Volume(loop.channel, -1), 0);
    }
    EXPECT_EQ(Mix_Playing(game().pilotRangeChannel), 0);
    EXPECT_EQ(game().pilotRangeSound, 0);
}

// A game started with both volumes at 0 loads every sound and starts none, the loops and the
// title's theme included; raising the effects starts the loops at once.
class SilentGameTest : public GameTest {
protected:
    const char* startingOptions() const override { return "audio.music 0\naudio.effects 0\n"; }
};

TEST_F(SilentGameTest, LoadsEverySoundStartsNoneAndRaisingTheEffectsStartsTheLoops)
{
    EXPECT_NE(game().assets->sndEngineLoop, nullptr);
    EXPECT_NE(game().assets->music, nullptr);
    game().modeController->setMode(Title);
    game().audio->playSound(game().assets->sndMenuUp, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    game().options->effectsVolume = 5;
    game().applyVolumes();
    for (int channel : {game().engineChannel, game().ambientChannel, game().saucerChannel})
        EXPECT_EQ(Mix_Playing(channel), 1) << channel;
    EXPECT_EQ(Mix_PlayingMusic(), 0);  // the theme plays once, at entering the title
}

TEST_F(GameTest, OneShotSoundsNeverTakeTheFourReservedChannels)
{
    Mix_Chunk* sound = silence(2000);  // long enough to hold every channel
    ASSERT_NE(sound, nullptr);
    Mix_HaltChannel(-1);  // even silent and free, 0 to 3 stay reserved

    for (int play = 0; play < 60; ++play) {
        const int channel = game().audio->playSound(sound, 1.0f);
        EXPECT_GE(channel, 4);
        EXPECT_LT(channel, 64);
    }
    EXPECT_EQ(game().audio->playSound(sound, 1.0f), -1);  // every other channel is busy
    for (int channel = 0; channel < 4; ++channel)
        EXPECT_EQ(Mix_Playing(channel), 0) << "channel " << channel;
}

TEST_F(GameTest, SoundsFadeWithDistanceFromTheCraftAndAreSilentFromAHundredUnits)
{
    struct Case {
        double craftX, x, y, z;
        float volume;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 1.0f},    {0, 50, 0, 0, 0.5f},    {0, 0, 30, 40, 0.5f},
        {10, 60, 0, 0, 0.5f},  {0, 75, 0, 0, 0.25f},   {0, 100, 0, 0, 0.0f},
        {0, 0, 0, -100, 0.0f}, {-20, 80, 0, 0, 0.0f},
        {95, -95, 0, 0, 0.9f}, {-90, 80, 0, 40, 0.5f},  // across the edge: the nearer way round
    };
    for (const Case& c : cases) {
        game().modeController->camera->position = CTzGLVector3(c.craftX, 0, 0);
        EXPECT_FLOAT_EQ(game().volumeAt(c.x, c.y, c.z), c.volume)
            << "craft at x " << c.craftX << ", sound at " << c.x << ", " << c.y << ", " << c.z;
    }
    EXPECT_FLOAT_EQ(game().toMetres(1.5f), 375.0f);
}

TEST_F(GameTest, TerrainDetailOptionChoosesTheTerrain)
{
    ASSERT_NE(game().assets->terrainLow, game().assets->terrainHigh);
    game().options->terrainHD = false;
    EXPECT_EQ(game().chosenTerrain(), game().assets->terrainLow);
    game().options->terrainHD = true;
    EXPECT_EQ(game().chosenTerrain(), game().assets->terrainHigh);
}

TEST_F(GameTest, OptionsAreSavedWhenTheGameEnds)
{
    game().options->dust = true;
    game().options->width = 1024;
    endGame();
    std::ifstream file(configFolder() + "/veldraxis.options");
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("graphics.dust 1\n"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("screen.width 1024\n"), std::string::npos) << text.str();
}

// The credits end inside a long catch-up: entering the title restarts the step clock at now,
// and the step that did it still adds its 25 ms, so the clock stands 25 ms ahead of now.
// The catch-up must stop there, not take that as a backlog of nearly 2^32 ms.
TEST_F(GameTest, AModeChangeInsideACatchUpEndsIt)
{
    ASSERT_EQ(game().modeController->mode, Credits);
    advanceClock(1000 * 25);  // 1000 steps due; the credits end at their 241st
    game().frame();
    EXPECT_EQ(game().modeController->mode, Title);
    EXPECT_EQ(game().lastUpdateTicks, CTzGLClock::ticks() + 25);

    const int phase = game().modeController->scoreTickPhase;
    advanceClock(50);
    game().frame();  // 25 ms past the clock: still nothing due
    EXPECT_EQ(game().modeController->scoreTickPhase, phase);
    advanceClock(1);
    game().frame();
    EXPECT_EQ(game().modeController->scoreTickPhase, (phase + 1) % 40);
}

// No frame is drawn twice for one step: on the running clock, a frame after a drawn frame
// first waits until the next step is due, and runs it. (The first frame after a step draws
// at once.)
TEST_F(GameTest, AFrameAfterADrawnFrameWaitsForTheNextStep)
{
    game().modeController->setMode(Title);
    CTzGLClock::thaw();
    game().lastUpdateTicks = CTzGLClock::ticks();
    game().drawnSinceStep = false;
    game().frame();  // nothing due yet: drawn at once
    for (int frame = 0; frame < 3; ++frame) {
        const Uint32 before = game().lastUpdateTicks;
        game().frame();
        EXPECT_GE(Sint32(game().lastUpdateTicks - before), 25) << "frame " << frame;
    }
}

// The wait handles input as it comes: closing the window ends it at once, and the frame is
// still drawn, however far off the next step is.
TEST_F(GameTest, ClosingTheWindowEndsTheWaitForTheNextStep)
{
    game().modeController->setMode(Title);
    CTzGLClock::thaw();
    game().lastUpdateTicks = CTzGLClock::ticks() + 3600 * 1000;  // an hour before the next step
    game().drawnSinceStep = true;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    game().frame();
    EXPECT_TRUE(game().window->quitWasRequested());
    EXPECT_TRUE(game().drawnSinceStep);
}

// The automatic picture learns from the frames that draw a 3D view: their time from the start
// of drawing to the swap's return. Time that passes between frames is not the frames' own,
// and a picture other than auto never changes its scale.
TEST_F(GameTest, AutoPictureScalesDownOnlyForSlowDrawingOfThe3DView)
{
    struct Case {
        const char* what;
        int quality;
        GameMode mode;
        bool slowDrawing;  // 40 ms pass between the start of drawing and the swap, else between frames
        int notch;  // 40 ms a frame goes to 8/12 at once: its area brings them under 20
    };
    const Case cases[] = {
        {"slow drawing in flight", COptions::QualityAuto, Play, true, 2},
        {"slow drawing of the launch bay", COptions::QualityAuto, Launch, true, 2},
        {"slow between frames", COptions::QualityAuto, Play, false, 0},
        {"slow drawing of the title", COptions::QualityAuto, Title, true, 0},
        {"slow drawing, full picture", COptions::QualityFull, Play, true, 0},
        {"slow drawing, fast picture", COptions::QualityFast, Play, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game().viewScale->reset();
        game().options->quality = c.quality;
        game().modeController->setMode(c.mode);
        // As the main loop runs it: each frame first learns from the one before. No step is
        // due, so the world and the process's random sequence stay as they were.
        window().setFrameCallback([&](CTzGLWindow*, CTzGLRenderer*) {
            game().lastUpdateTicks = CTzGLClock::ticks();
            game().frame();
            if (c.slowDrawing)
                CTzGLClock::advance(40);
        });
        for (int frame = 0; frame < CViewScale::kWindowFrames + 1; ++frame) {
            window().renderFrame();
            if (!c.slowDrawing)
                CTzGLClock::advance(40);
        }
        EXPECT_EQ(game().viewScale->notchIndex(), c.notch);
    }
    window().setFrameCallback(nullptr);
}
