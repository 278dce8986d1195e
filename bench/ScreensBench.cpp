// Frame rate of each screen: the title, both credit pages, the level screen and the play
// view, drawn by the real game on a real window (run under Xvfb from the build folder, where
// media/ lives).
#include "engine/TzGLCamera.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/CreditsScreen.h"
#include "game/Game.h"
#include "game/ModeController.h"
#include "game/Options.h"

#include <benchmark/benchmark.h>

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

using namespace Tz::OpenGL;

namespace {

// One window and one game for the whole run: building the game loads every asset.
struct Screens {
    CTzGLWindow* window = nullptr;
    CGame* game = nullptr;
    std::string configDir;

    Screens()
    {
        // The game saves its options when it ends: keep them out of the user's folder.
        char folder[] = "/tmp/veldraxis-bench-XXXXXX";
        if (mkdtemp(folder) != nullptr) {
            configDir = folder;
            setenv("XDG_CONFIG_HOME", folder, 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // quiet unless the caller chose a driver
        SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
        window = new CTzGLWindow("Veldraxis screens", 800, 600, false);
        game = new CGame(window);
        // A stopped clock runs no steps: every frame draws the same moment of the screen.
        CTzGLClock::freeze(CTzGLClock::ticks());
        window->setFrameCallback([this](CTzGLWindow*, CTzGLRenderer*) { game->frame(); });
    }
    ~Screens()
    {
        delete game;
        delete window;  // shuts SDL down
        if (!configDir.empty()) {
            std::string options = configDir + "/veldraxis.options";
            std::remove(options.c_str());
            rmdir(configDir.c_str());
        }
    }
};

Screens& screens()
{
    static Screens instance;
    return instance;
}

// Frames drawn, swapped and finished, as frames per second.
void runFrames(benchmark::State& state)
{
    CTzGLWindow& window = *screens().window;
    for (auto _ : state) {
        window.renderFrame();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

void showCredits(int step)
{
    CGame& game = *screens().game;
    game.modeController->setMode(Credits);
    for (int i = 0; i < step; ++i)
        game.credits->update();
}

void BM_TitleScreen(benchmark::State& state)
{
    screens().game->modeController->setMode(Title);
    runFrames(state);
}

void BM_CreditsPage1(benchmark::State& state)
{
    showCredits(60);  // fully opaque
    runFrames(state);
}

void BM_CreditsPage2(benchmark::State& state)
{
    showCredits(180);
    runFrames(state);
}

void BM_LevelScreen(benchmark::State& state)
{
    CGame& game = *screens().game;
    game.modeController->setMode(Loading);
    game.modeController->level = 7;
    runFrames(state);
}

// The play view of a level as the game populates it, dust on, by day. The camera flies off the
// playfield's centre lines, so the scene is drawn for four wrap copies as in most of a flight;
// the night-vision image is redrawn every fourth frame, as every fourth step in play.
void BM_PlayView(benchmark::State& state, bool highDetail, int level)
{
    CGame& game = *screens().game;
    CModeController& mode = *game.modeController;
    game.options->dust = true;
    game.options->terrainHD = highDetail;
    mode.level = level;
    mode.setMode(Play);
    mode.camera->position = CTzGLVector3(10, 35, 10);
    mode.camera->rotate(degToRad(-135), degToRad(-10), 0);  // heading 45 degrees, nose down
    CTzGLWindow& window = *screens().window;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 4 == 0)
            mode.offscreenTimer = 0;
        window.renderFrame();
        glFinish();
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()),
                                               benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreditsPage1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreditsPage2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_PlayView, normal_terrain_level_1, false, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PlayView, normal_terrain_level_16, false, 16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PlayView, high_detail_terrain_level_1, true, 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_PlayView, high_detail_terrain_level_16, true, 16)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
