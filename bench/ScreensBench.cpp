// Frame rate of each menu screen: the title, both credit pages and the level screen, drawn by
// the real game on a real window (run under Xvfb from the build folder, where media/ lives).
#include "engine/TzGLClock.h"
#include "engine/TzGLWindow.h"
#include "game/CreditsScreen.h"
#include "game/Game.h"
#include "game/ModeController.h"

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

}  // namespace

BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreditsPage1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CreditsPage2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
