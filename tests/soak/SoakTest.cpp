// The soak: the scripted player plays the whole game for a given number of minutes of game
// time, as fast as the machine allows, with a frame drawn every few steps. Built only for
// scripts/soak.sh (the sanitizer build on a virtual display); not part of the test suite.
#include <gtest/gtest.h>

#include <GL/glew.h>
#include <SDL/SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "game/Game.h"
#include "game/ModeController.h"
#include "game/World.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"

namespace {

const int kStepsPerMinute = 40 * 60;
const int kStepsPerFrame = 2;           // frames drawn: every second step
const int kDefaultMinutes = 30;
const int kHangSeconds = 120;           // wall-clock seconds without a step: a hang
const int kNightLevel = 6;              // this level is flown on into the night
const double kNight = 3.6651914;        // radians: 210 degrees, where the sky is night
const int kCrashEvery = 5;              // every fifth level start: a crash and a restart
const int kTitleAtLevel = 8;            // and once here: back to the title and on again

long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int soakMinutes()
{
    const char* text = std::getenv("VELDRAXIS_SOAK_MINUTES");
    const int minutes = text ? std::atoi(text) : kDefaultMinutes;
    return minutes > 0 ? minutes : kDefaultMinutes;
}

}  // namespace

TEST_F(GameTest, PlayTheWholeGame)
{
    const long budget = long(soakMinutes()) * kStepsPerMinute;
    CModeController& state = *game().modeController;
    while (glGetError() != GL_NO_ERROR)
        continue;  // what loading left

    // A step that does not end within kHangSeconds stops the soak with a stack.
    std::atomic<long> stepsRun(0);
    std::atomic<bool> finished(false);
    std::thread watchdog([&] {
        long seen = -1;
        auto lastChange = std::chrono::steady_clock::now();
        while (!finished) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            if (stepsRun != seen) {
                seen = stepsRun;
                lastChange = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastChange >
                       std::chrono::seconds(kHangSeconds)) {
                std::fprintf(stderr, "soak: HANG, no step for %d s after step %ld\n", kHangSeconds,
                             seen);
                std::abort();
            }
        }
    });

    ScriptedPlayer player(game(), window());
    player.fightTurrets = true;
    const long startRss = residentKilobytes();
    long lastRss = startRss;
    int highestLevel = 0, levelsStarted = 0, crashes = 0, titles = 0, night = 0;
    bool titleDone = false, wasCrashed = false;
    int glErrors = 0;
    GameMode previousMode = state.mode;
    int manualSteps = 0;  // steps of manual flight in this level
    std::printf("soak: %d minutes of game time (%ld steps), frame every %d steps, RSS %ld kB\n",
                soakMinutes(), budget, kStepsPerFrame, startRss);
    for (long step = 0; step < budget && glErrors == 0; ++step) {
        player.step();
        stepsRun = step + 1;

        if (state.mode != previousMode && state.mode == Launch) {
            ++levelsStarted;
            highestLevel = std::max(highestLevel, state.level);
            lastRss = residentKilobytes();
            std::printf("soak: step %ld, level %d starts, RSS %ld kB\n", step, state.level,
                        lastRss);
            std::fflush(stdout);
            // The plan of this level.
            manualSteps = 0;
            player.lingering = state.level == kNightLevel && night == 0;
            player.pilotsWanted = state.level % 2 == 0 ? 2 : 1;
            player.levelWanted = 0;
            if (levelsStarted % kCrashEvery == 0)
                player.give(ScriptedPlayer::Order::SwitchOffInFlight);
        }
        if (state.mode != previousMode && state.mode == Title)
            ++titles;
        if (state.crashed && !wasCrashed)
            ++crashes;
        wasCrashed = state.crashed;
        previousMode = state.mode;

        if (state.mode == Play && state.flightState == Manual && !state.paused) {
            ++manualSteps;
            // Now and then the help, the night vision and a pause that resumes.
            if (manualSteps == 400)
                player.give(ScriptedPlayer::Order::Help);
            else if (manualSteps == 800)
                player.give(ScriptedPlayer::Order::NightVision);
            else if (manualSteps == 1600)
                player.give(ScriptedPlayer::Order::NightVision);
            else if (manualSteps == 2000)
                player.give(ScriptedPlayer::Order::Resume);
            else if (manualSteps == 2400 && state.level == kTitleAtLevel && !titleDone) {
                titleDone = true;
                player.levelWanted = state.level;  // and on from the same level
                player.give(ScriptedPlayer::Order::ReturnToTitle);
            }
        }
        if (state.sunAngle > kNight && night == 0) {
            night = 1;
            player.lingering = false;
            std::printf("soak: step %ld, night falls on level %d\n", step, state.level);
        }

        if (step % kStepsPerFrame == 0) {
            player.draw();
            for (GLenum error; (error = glGetError()) != GL_NO_ERROR;) {
                ADD_FAILURE() << "GL error " << error << " at step " << step << " in mode "
                              << state.mode << ", " << player.intent();
                ++glErrors;
            }
        }
    }
    finished = true;
    watchdog.join();

    const long endRss = residentKilobytes();
    std::printf("soak: %ld steps, %d level starts, highest level %d, %d crashes, %d title screens, "
                "night %s, RSS %ld kB at the start, %ld kB at the last level start, %ld kB at "
                "the end\n",
                long(stepsRun), levelsStarted, highestLevel, crashes, titles, night ? "seen" : "not seen",
                startRss, lastRss, endRss);
}
