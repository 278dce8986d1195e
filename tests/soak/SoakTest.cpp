// The soak: the scripted player plays the whole game for a given number of minutes of game
// time, as fast as the machine allows, with a small frame drawn every few steps and at every
// change of scene. Built only for scripts/soak.sh (the sanitizer build on a virtual display);
// not part of the test suite.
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

#include <malloc.h>
#include <unistd.h>

#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/world/World.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"

#ifdef __SANITIZE_ADDRESS__
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const int kStepsPerMinute = 40 * 60;
// Software GL under the sanitizers takes some 35 ms for a frame even this small (80 ms at
// 800 x 600), twenty times a step's cost: frames are drawn every few steps, and whenever the
// scene changes (a screen, the pause menu, the help, the night vision), so that every scene is
// drawn.
const int kStepsPerFrame = 4;
const int kFrameWidth = 200;            // pixels
const int kFrameHeight = 150;
const int kDefaultMinutes = 30;
const int kHangSeconds = 120;           // wall-clock seconds without a step: a hang
// Thirty minutes of game time hold the sixteen levels only if most are short: the launch, the
// descent and the return alone take some 3,100 steps of each, and the night falls some 18,700
// steps into a level. So the last level is flown on into the night; a pilot is rescued on every
// third level, the saucers being fought on those (they come 2,000 steps into a level); turrets
// are fought on level 2 only.
const int kNightLevel = 16;             // this level is flown on into the night
const int kRescueEvery = 3;             // levels 1, 4, 7 ... 16: a pilot rescued
const double kNight = 3.6651914;        // radians: 210 degrees, where the sky is night
const int kCrashEvery = 8;              // every eighth level start: a crash and a restart
const int kTitleAtLevel = 7;            // and once here: back to the title and on again
const int kLastTurretLevel = 2;         // turrets fought up to this level
// Steps into manual flight of a level for the help, the night vision on, a pause that resumes,
// the night vision off and, once, the return to the title: early, as a short level's climb home
// takes some 250 steps.
const int kHelpAt = 40, kNightVisionAt = 80, kPauseAt = 120, kNightVisionOffAt = 160;
const int kTitleAt = 200;

long residentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the program holds on the heap, kB: the resident figure also counts freed memory the
// allocator keeps for reuse (and, under the sanitizer, its quarantine of freed blocks), which
// rises to a high-water mark and stays there.
long heapInUseKilobytes()
{
#ifdef __SANITIZE_ADDRESS__
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    const struct mallinfo2 heap = mallinfo2();
    return long((heap.uordblks + heap.hblkhd) / 1024);  // in the arenas, and mapped on their own
#endif
}

// Both figures, as the soak prints them.
std::string memoryNow()
{
    return "RSS " + std::to_string(residentKilobytes()) + " kB, heap in use " +
           std::to_string(heapInUseKilobytes()) + " kB";
}

// What a frame shows, as far as the drawing takes a different road.
struct Scene {
    GameMode mode;
    int flightState;
    bool paused, help, nightVision, crashed;
    bool operator!=(const Scene& other) const
    {
        return mode != other.mode || flightState != other.flightState || paused != other.paused ||
               help != other.help || nightVision != other.nightVision || crashed != other.crashed;
    }
};

Scene sceneOf(const CModeController& state)
{
    return {state.mode,          int(state.flightState), state.paused, state.helpVisible,
            state.visualOverlay, state.crashed};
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

    resizeWindow(kFrameWidth, kFrameHeight);
    ScriptedPlayer player(game(), window());
    const std::string startMemory = memoryNow();
    std::string lastMemory = startMemory;
    int highestLevel = 0, levelsStarted = 0, crashes = 0, titles = 0, night = 0;
    bool titleDone = false, wasCrashed = false;
    int glErrors = 0;
    GameMode previousMode = state.mode;
    Scene drawn = sceneOf(state);
    long frames = 0;
    int manualSteps = 0;  // steps of manual flight in this level
    std::printf("soak: %d minutes of game time (%ld steps), %d x %d frames every %d steps and at "
                "each change of scene, %s\n",
                soakMinutes(), budget, kFrameWidth, kFrameHeight, kStepsPerFrame,
                startMemory.c_str());
    for (long step = 0; step < budget && glErrors == 0; ++step) {
        player.step();
        stepsRun = step + 1;

        if (state.mode != previousMode && state.mode == Launch) {
            ++levelsStarted;
            highestLevel = std::max(highestLevel, state.level);
            lastMemory = memoryNow();
            std::printf("soak: step %ld, level %d starts, %s\n", step, state.level,
                        lastMemory.c_str());
            std::fflush(stdout);
            // The plan of this level.
            manualSteps = 0;
            player.lingering = state.level == kNightLevel && night == 0;
            player.pilotsWanted = state.level % kRescueEvery == 1 ? 1 : 0;
            player.fightTurrets = state.level <= kLastTurretLevel;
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

        if (state.mode == Play && state.flightState == Manual && !state.paused &&
            player.orderPending() == ScriptedPlayer::Order::None) {
            ++manualSteps;
            // Now and then the help, the night vision and a pause that resumes; none of them
            // while the crash planned for the level is under way.
            if (manualSteps == kHelpAt)
                player.give(ScriptedPlayer::Order::Help);
            else if (manualSteps == kNightVisionAt)
                player.give(ScriptedPlayer::Order::NightVision);
            else if (manualSteps == kPauseAt)
                player.give(ScriptedPlayer::Order::Resume);
            else if (manualSteps == kNightVisionOffAt)
                player.give(ScriptedPlayer::Order::NightVision);
            else if (manualSteps == kTitleAt && state.level == kTitleAtLevel && !titleDone) {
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

        if (step % kStepsPerFrame == 0 || sceneOf(state) != drawn) {
            drawn = sceneOf(state);
            ++frames;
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

    std::printf("soak: %ld steps, %ld frames, %d level starts, highest level %d, %d crashes, %d "
                "title screens, night %s; at the start %s; at the last level start %s; at the "
                "end %s\n",
                long(stepsRun), frames, levelsStarted, highestLevel, crashes, titles,
                night ? "seen" : "not seen", startMemory.c_str(), lastMemory.c_str(),
                memoryNow().c_str());
}
