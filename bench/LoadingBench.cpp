// Start-up cost: the window's opening to the end of loading, one progress-screen frame, and
// generating the media. Run under xvfb-run; the entry moves to the build folder (media/).
#include <benchmark/benchmark.h>

#include <SDL/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"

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
        setenv("XDG_DATA_HOME", configDir.c_str(), 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

CTzGLWindow* openWindow()
{
    if (CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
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
        if (CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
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

// The media generator writing every texture, terrain, sound and the theme into a fresh folder,
// as the build does (target: under 10 s).
static void BM_MediaGeneration(benchmark::State& state)
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "veldraxis-media-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern + "/media";
    for (auto _ : state) {
        char* const argv[] = {const_cast<char*>(MEDIAGEN_PATH), const_cast<char*>(folder.c_str()),
                              nullptr};
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, MEDIAGEN_PATH, nullptr, nullptr, argv, environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("mediagen failed");
            break;
        }
    }
    std::error_code error;
    std::filesystem::remove_all(pattern, error);
}
BENCHMARK(BM_MediaGeneration)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
