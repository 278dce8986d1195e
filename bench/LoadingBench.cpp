// Start-up cost: the window's opening to the end of loading, and one progress-screen frame.
// Run from the build folder (media/ is read relative to it) under xvfb-run.
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/TzGLWindow.h"
#include "game/Assets.h"
#include "game/Game.h"

using Tz::OpenGL::CTzGLWindow;

namespace {

// Quiet audio, and an options folder of its own: the game saves its options when it ends.
void prepareEnvironment()
{
    static std::string configDir;
    if (configDir.empty()) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "veldraxis-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            configDir = pattern;
        setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

CTzGLWindow* openWindow()
{
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
        return nullptr;
    return new CTzGLWindow("Veldraxis", 800, 600, false);
}

}  // namespace

// From the window's constructor (SDL already started, as after the display dialog) to the
// game object built: audio, joystick, options and the whole loading sequence with its 63
// presented progress screens.
static void BM_WindowOpenToLoaded(benchmark::State& state)
{
    prepareEnvironment();
    for (auto _ : state) {
        state.PauseTiming();
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        state.ResumeTiming();

        CTzGLWindow* window = new CTzGLWindow("Veldraxis", 800, 600, false);
        CGame* game = new CGame(window);

        state.PauseTiming();
        delete game;
        delete window;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowOpenToLoaded)->Unit(benchmark::kMillisecond)->Iterations(3);

// One progress screen drawn and presented, as after every loading step.
static void BM_ProgressScreenFrame(benchmark::State& state)
{
    prepareEnvironment();
    CTzGLWindow* window = openWindow();
    if (!window) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    CGame* game = new CGame(window);
    game->assets->progress = 31;
    for (auto _ : state)
        game->assets->drawProgress();
    delete game;
    delete window;
}
BENCHMARK(BM_ProgressScreenFrame)->Unit(benchmark::kMillisecond);
