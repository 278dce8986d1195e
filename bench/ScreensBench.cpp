// Frame cost of each screen, drawn by the real game on a real window, 800 x 600 unless
// VELDRAXIS_BENCH_SIZE gives another size as WIDTHxHEIGHT (run under Xvfb with a screen that
// large). Times are wall-clock per frame, swapped and finished; CPU times are the whole
// process's, every thread of the software renderer included. Figures that are compared are
// measured side by side in one benchmark, frame about frame, so a busy machine slows both
// alike, and the benchmark reports their ratio as a counter.
#include "engine/TzGLCamera.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/cockpit/Hud.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/core/ViewScale.h"
#include "game/world/World.h"

#include <benchmark/benchmark.h>

#include <filesystem>

#include <GL/glew.h>
#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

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
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // quiet unless the caller chose a driver
        if (CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
            std::fprintf(stderr, "No window for the benchmarks: %s\n", SDL_GetError());
            std::exit(1);
        }
        // The game saves its options when it ends: keep them out of the user's folder.
        char folder[] = "/tmp/veldraxis-bench-XXXXXX";
        if (mkdtemp(folder) != nullptr) {
            configDir = folder;
            setenv("XDG_CONFIG_HOME", folder, 1);
            setenv("XDG_DATA_HOME", folder, 1);  // and its best score
        }
        int width = 800, height = 600;
        if (const char* size = std::getenv("VELDRAXIS_BENCH_SIZE"))
            std::sscanf(size, "%dx%d", &width, &height);
        window = new CTzGLWindow("Veldraxis screens", width, height, false);
        game = new CGame(window);
        game->options->quality = COptions::QualityFull;  // costs never follow the machine's speed
        // A stopped clock runs no steps: every frame draws the same moment of the screen, and
        // draws it in full, where the game's own loop would skip a still screen's repeats.
        CTzGLClock::freeze(CTzGLClock::ticks());
        window->setFrameCallback([this](CTzGLWindow*, CTzGLRenderer*) { game->draw(); });
    }
    ~Screens()
    {
        delete game;
        delete window;  // shuts SDL down
        if (!configDir.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(configDir, ignored);  // options and best score
        }
    }
};

Screens& screens()
{
    static Screens instance;
    return instance;
}

double wallMs()
{
    return std::chrono::duration<double, std::milli>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// CPU time of the whole process: the main thread and the renderer's own threads.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Wall and CPU milliseconds summed over frames.
struct Cost {
    double wall = 0, cpu = 0;
    int frames = 0;

    double wallPerFrame() const { return frames ? wall / frames : 0; }
    double cpuPerFrame() const { return frames ? cpu / frames : 0; }
};

// One frame drawn, swapped and finished, added to a cost.
void drawFrame(Cost& cost)
{
    const double wall0 = wallMs(), cpu0 = cpuMs();
    screens().window->renderFrame();
    glFinish();
    cost.wall += wallMs() - wall0;
    cost.cpu += cpuMs() - cpu0;
    ++cost.frames;
}

benchmark::Counter ms(double value) { return benchmark::Counter(value); }

// Frames of a still screen, as frames per second and process CPU per frame.
void runFrames(benchmark::State& state)
{
    Cost cost;
    for (auto _ : state)
        drawFrame(cost);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()),
                                               benchmark::Counter::kIsRate);
    state.counters["cpu_ms_per_frame"] = ms(cost.cpuPerFrame());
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

// The level screen's frames as the game draws them, the tunnel copied from the frame that drew
// it, against frames that draw the tunnel again, in turn.
void BM_LevelScreen(benchmark::State& state)
{
    CGame& game = *screens().game;
    game.modeController->setMode(Loading);
    game.modeController->level = 7;
    Cost kept, drawn;
    for (auto _ : state) {
        game.loadingScreen->forgetScene();
        drawFrame(drawn);
        drawFrame(kept);
    }
    state.counters["kept_cpu_ms"] = ms(kept.cpuPerFrame());
    state.counters["drawn_cpu_ms"] = ms(drawn.cpuPerFrame());
    state.counters["cpu_ratio"] = ms(kept.cpuPerFrame() / drawn.cpuPerFrame());
}

// --- The play view --------------------------------------------------------------------------

// A level as the game populates it, dust on, at full day. The camera flies off the
// playfield's centre lines, so the scene is drawn for four wrap copies as in most of a flight.
// The layout is the same in every benchmark and every run: motes near the eye fill much of
// the screen, so a layout drawn anew would change what a frame costs.
void flyOver(int level, bool highDetail)
{
    CGame& game = *screens().game;
    CModeController& mode = *game.modeController;
    game.options->dust = true;
    game.options->terrainHD = highDetail;
    mode.level = level;
    game.random.reseed(1);
    mode.setMode(Play);
    mode.camera->position = CTzGLVector3(10, 35, 10);
    mode.camera->rotate(degToRad(-135), degToRad(-10), 0);  // heading 45 degrees, nose down
    mode.sunAngle = degToRad(55);
}

// Four play frames, the first with the night-vision image redrawn, as in every fourth step.
void drawPlayFrames(Cost& cost)
{
    screens().game->modeController->offscreenTimer = 0;
    for (int i = 0; i < 4; ++i)
        drawFrame(cost);
}

// Level 1 with the normal terrain, as the game draws it (culled to the view, the sky trimmed)
// and as first designed (every wrap copy whole, the sky in full), four frames of each in turn.
void BM_PlayFrameCulledVsWhole(benchmark::State& state)
{
    flyOver(1, false);
    CWorld& world = *screens().game->world;
    Cost culled, whole;
    for (auto _ : state) {
        world.cullToView = false;
        drawPlayFrames(whole);
        world.cullToView = true;
        drawPlayFrames(culled);
    }
    state.counters["culled_ms"] = ms(culled.wallPerFrame());
    state.counters["whole_ms"] = ms(whole.wallPerFrame());
    state.counters["culled_cpu_ms"] = ms(culled.cpuPerFrame());
    state.counters["whole_cpu_ms"] = ms(whole.cpuPerFrame());
    state.counters["ratio"] = ms(culled.wallPerFrame() / whole.wallPerFrame());  // target <= 0.7
}

// The high-detail terrain against the normal one, both culled.
void BM_PlayFrameHighVsNormal(benchmark::State& state)
{
    CGame& game = *screens().game;
    flyOver(1, false);
    Cost normal, high;
    for (auto _ : state) {
        game.options->terrainHD = false;
        drawPlayFrames(normal);
        game.options->terrainHD = true;
        drawPlayFrames(high);
    }
    state.counters["normal_ms"] = ms(normal.wallPerFrame());
    state.counters["high_ms"] = ms(high.wallPerFrame());
    state.counters["normal_cpu_ms"] = ms(normal.cpuPerFrame());
    state.counters["high_cpu_ms"] = ms(high.cpuPerFrame());
    state.counters["ratio"] = ms(high.wallPerFrame() / normal.wallPerFrame());  // target <= 1.3
}

// The 3D view drawn at the window's size and at half its width and height (stretched over the
// window under a cockpit drawn at full size), four frames of each in turn.
void BM_PlayFrameFullVsHalfScale(benchmark::State& state)
{
    flyOver(1, false);
    CGame& game = *screens().game;
    Cost full, half;
    for (auto _ : state) {
        game.forcedViewScale = 1;
        drawPlayFrames(full);
        game.forcedViewScale = 0.5f;
        drawPlayFrames(half);
    }
    game.forcedViewScale = 0;
    state.counters["full_cpu_ms"] = ms(full.cpuPerFrame());
    state.counters["half_cpu_ms"] = ms(half.cpuPerFrame());
    state.counters["full_ms"] = ms(full.wallPerFrame());
    state.counters["half_ms"] = ms(half.wallPerFrame());
    state.counters["cpu_ratio"] = ms(half.cpuPerFrame() / full.cpuPerFrame());
}

// The fast picture against the full one, four frames of each in turn, dust on.
void BM_PlayFrameFastVsFull(benchmark::State& state)
{
    flyOver(1, false);
    CGame& game = *screens().game;
    Cost full, fast;
    for (auto _ : state) {
        game.options->quality = COptions::QualityFull;
        drawPlayFrames(full);
        game.options->quality = COptions::QualityFast;
        drawPlayFrames(fast);
    }
    game.options->quality = COptions::QualityFull;
    state.counters["full_cpu_ms"] = ms(full.cpuPerFrame());
    state.counters["fast_cpu_ms"] = ms(fast.cpuPerFrame());
    state.counters["cpu_ratio"] = ms(fast.cpuPerFrame() / full.cpuPerFrame());
}

// A frame's fixed cost against its fill cost, for the full and the fast picture: the same
// frames drawn whole and scissored to one pixel, in turn. Scissored, every vertex, light, state
// change and draw call is still made, but next to no pixel is shaded: the scissored frame is
// the fixed part, whole minus scissored the fill (the sky's clear, which the renderer fills in
// bulk, ignores the scissor and counts as fixed).
void BM_PlayFrameFixedVsFill(benchmark::State& state)
{
    flyOver(1, false);
    CGame& game = *screens().game;
    Cost full, fullFixed, fast, fastFixed;
    auto drawAs = [&](int quality, bool onePixel, Cost& cost) {
        game.options->quality = quality;
        if (onePixel) {
            glScissor(0, 0, 1, 1);
            glEnable(GL_SCISSOR_TEST);
        }
        drawPlayFrames(cost);
        glDisable(GL_SCISSOR_TEST);
    };
    for (auto _ : state) {
        drawAs(COptions::QualityFull, false, full);
        drawAs(COptions::QualityFull, true, fullFixed);
        drawAs(COptions::QualityFast, false, fast);
        drawAs(COptions::QualityFast, true, fastFixed);
    }
    game.options->quality = COptions::QualityFull;
    state.counters["full_cpu_ms"] = ms(full.cpuPerFrame());
    state.counters["full_fixed_cpu_ms"] = ms(fullFixed.cpuPerFrame());
    state.counters["fast_cpu_ms"] = ms(fast.cpuPerFrame());
    state.counters["fast_fixed_cpu_ms"] = ms(fastFixed.cpuPerFrame());
}

// The part of a frame drawn at the window's own resolution, which no scale of the 3D view
// reduces: play frames as the automatic picture draws them at its last notch (the 3D view at
// its smallest, the fast picture's savings on), against the same frames with one more stretch
// of a target that size over the window, and with the cockpit drawn once more, in turn. The
// differences are what one stretch and one cockpit cost at this window's size.
void BM_PlayFrameWindowLayers(benchmark::State& state)
{
    flyOver(1, false);
    CGame& game = *screens().game;
    CTzGLWindow& window = *screens().window;
    const int width = window.getWidth(), height = window.getHeight();
    game.viewScale->fitWindow(width, height);
    const float scale = game.viewScale->scaleOf(CViewScale::kNotches - 1);
    game.options->quality = COptions::QualityFast;
    game.forcedViewScale = scale;
    CTzGLFramebuffer extraView(game.renderer, CViewScale::viewPixels(width, scale),
                               CViewScale::viewPixels(height, scale));
    enum Extra { None, Stretch, Cockpit } extra = None;
    window.setFrameCallback([&](CTzGLWindow*, CTzGLRenderer*) {
        game.draw();
        if (extra == Stretch)
            extraView.stretchOntoWindow(width, height);
        else if (extra == Cockpit) {
            game.hud->leaveOutBands();  // in the scaled view, as the frame's own cockpit
            game.hud->render();
        }
    });
    Cost plain, stretched, cockpit;
    for (auto _ : state) {
        extra = None;
        drawPlayFrames(plain);
        extra = Stretch;
        drawPlayFrames(stretched);
        extra = Cockpit;
        drawPlayFrames(cockpit);
    }
    window.setFrameCallback([&game](CTzGLWindow*, CTzGLRenderer*) { game.draw(); });
    game.forcedViewScale = 0;
    game.options->quality = COptions::QualityFull;
    state.counters["view_scale"] = ms(scale);
    state.counters["frame_ms"] = ms(plain.wallPerFrame());
    state.counters["stretch_ms"] = ms(stretched.wallPerFrame() - plain.wallPerFrame());
    state.counters["cockpit_ms"] = ms(cockpit.wallPerFrame() - plain.wallPerFrame());
    state.counters["frame_cpu_ms"] = ms(plain.cpuPerFrame());
    state.counters["stretch_cpu_ms"] = ms(stretched.cpuPerFrame() - plain.cpuPerFrame());
    state.counters["cockpit_cpu_ms"] = ms(cockpit.cpuPerFrame() - plain.cpuPerFrame());
}

// Frames that draw the night-vision image against those that do not, in turn.
void BM_OffscreenPass(benchmark::State& state, bool highDetail)
{
    flyOver(1, highDetail);
    CModeController& mode = *screens().game->modeController;
    Cost with, without;
    for (auto _ : state) {
        mode.offscreenTimer = 0;
        drawFrame(with);
        mode.offscreenTimer = 1;  // no image this frame (no step counts it down)
        drawFrame(without);
    }
    state.counters["with_ms"] = ms(with.wallPerFrame());
    state.counters["without_ms"] = ms(without.wallPerFrame());
    state.counters["ratio"] = ms(with.wallPerFrame() / without.wallPerFrame());  // target <= 1.2
}

// Level 999 (998 turrets, 502 pilots) against level 1: frames per second of each as a ratio.
void BM_Level999VsLevel1(benchmark::State& state)
{
    Cost level1, level999;
    for (auto _ : state) {
        state.PauseTiming();
        flyOver(1, false);
        state.ResumeTiming();
        drawPlayFrames(level1);
        drawPlayFrames(level1);
        state.PauseTiming();
        flyOver(999, false);
        state.ResumeTiming();
        drawPlayFrames(level999);
        drawPlayFrames(level999);
    }
    state.counters["level1_ms"] = ms(level1.wallPerFrame());
    state.counters["level999_ms"] = ms(level999.wallPerFrame());
    // Frames per second of level 999 over those of level 1; target >= 0.5.
    state.counters["fps_ratio"] = ms(level1.wallPerFrame() / level999.wallPerFrame());
}

// One fixed step of flight at level 999, the craft cruising over the level.
void BM_SimulationStepLevel999(benchmark::State& state)
{
    CGame& game = *screens().game;
    flyOver(999, false);
    int step = 0;
    for (auto _ : state) {
        if (step++ % 200 == 0) {  // back to the start before the craft leaves or lands
            state.PauseTiming();
            flyOver(999, false);
            state.ResumeTiming();
        }
        game.update();
    }
}

// --- Busy waiting ---------------------------------------------------------------------------

// The real main loop with the real clock for a few seconds on a screen: CPU time of the whole
// process per second of wall time (1 = one core kept busy), the frames run per second, and
// the intervals between them (measured where each frame hands over to the swap): their 95th
// percentile, the longest in the first second (a hitch while the renderer meets a state for
// the first time shows there) and after it; and the 95th percentile of the 3D frames' busy
// time, from the start of drawing to the swap's return, as the automatic picture reads it.
void runLoop(benchmark::State& state, Uint32 seconds = 2)
{
    CTzGLWindow& window = *screens().window;
    CGame& game = *screens().game;
    double cpu = 0, wall = 0;
    int frames = 0;
    std::vector<double> intervals;  // ms
    std::vector<double> busy;       // ms, each 3D frame's start of drawing to its swap's return
    double latestMs = 0;            // the longest interval after the first second
    double firstMs = 0;             // the longest interval in the first second
    for (auto _ : state) {
        CTzGLClock::thaw();
        game.lastUpdateTicks = CTzGLClock::ticks();
        const Uint32 end = CTzGLClock::ticks() + seconds * 1000;
        const double wall0 = wallMs();
        double lastFrame = wall0;
        bool swapped = false;  // the last frame drawn here was swapped
        window.setFrameCallback([&](CTzGLWindow* w, CTzGLRenderer*) {
            // The frame before this one, as the automatic picture reads it.
            if (swapped && game.lastFrameHadView)
                busy.push_back(double(Sint32(w->swapReturnedTicks() - game.drawStartTicks)));
            game.frame();
            swapped = true;
            ++frames;
            const double now = wallMs();
            intervals.push_back(now - lastFrame);
            if (now - wall0 > 1000)
                latestMs = std::max(latestMs, now - lastFrame);
            else
                firstMs = std::max(firstMs, now - lastFrame);
            lastFrame = now;
            if (CTzGLClock::ticks() >= end)
                w->requestQuit();
        });
        const double cpu0 = cpuMs();
        window.run();
        cpu += cpuMs() - cpu0;
        wall += wallMs() - wall0;
        window.setFrameCallback([&game](CTzGLWindow*, CTzGLRenderer*) { game.draw(); });
        CTzGLClock::freeze(CTzGLClock::ticks());
    }
    state.counters["cpu_per_wall_s"] = ms(cpu / wall);
    state.counters["fps"] = ms(frames * 1000.0 / wall);
    if (!intervals.empty()) {
        state.counters["interval_first_ms"] = ms(intervals.front());  // the first frame's
        std::sort(intervals.begin(), intervals.end());
        state.counters["interval_p95_ms"] = ms(intervals[intervals.size() * 95 / 100]);
        state.counters["interval_max_ms"] = ms(intervals.back());
        state.counters["interval_max_after_1s_ms"] = ms(latestMs);
        state.counters["interval_max_first_1s_ms"] = ms(firstMs);
    }
    if (!busy.empty()) {
        std::sort(busy.begin(), busy.end());
        state.counters["busy_p95_ms"] = ms(busy[busy.size() * 95 / 100]);
    }
}

void BM_LoopTitle(benchmark::State& state)
{
    screens().game->modeController->setMode(Title);
    runLoop(state);
}

void BM_LoopFlight(benchmark::State& state)
{
    flyOver(1, false);
    runLoop(state, 5);
}

// The credits as the game starts with them, through the real loop and clock until the title
// takes over (they draw the renderer's warm-up), then the same flight as BM_LoopFlight. Run
// each of the two alone, in a process of its own with MESA_SHADER_CACHE_DISABLE=true, to see
// the first second of flight with and without the warm-up. `credits_interval_first_ms` is the
// credits' first frame (black, it draws the most of the warm-up), and
// `credits_interval_max_after_first_ms` the longest interval between the later ones.
void BM_LoopFlightAfterCredits(benchmark::State& state)
{
    CTzGLWindow& window = *screens().window;
    CGame& game = *screens().game;
    game.modeController->setMode(Credits);
    CTzGLClock::thaw();
    game.lastUpdateTicks = CTzGLClock::ticks();
    double last = wallMs(), longest = 0, first = -1;
    window.setFrameCallback([&](CTzGLWindow* w, CTzGLRenderer*) {
        game.frame();
        const double now = wallMs();
        if (first < 0)
            first = now - last;
        else
            longest = std::max(longest, now - last);
        last = now;
        if (game.modeController->mode != Credits)
            w->requestQuit();
    });
    window.run();
    window.setFrameCallback([&game](CTzGLWindow*, CTzGLRenderer*) { game.draw(); });
    CTzGLClock::freeze(CTzGLClock::ticks());
    flyOver(1, false);
    runLoop(state, 5);
    state.counters["credits_interval_first_ms"] = ms(first);
    state.counters["credits_interval_max_after_first_ms"] = ms(longest);
}

// The same flight with the automatic picture, from full as at the game's start: it scales the
// 3D view down while frames fall behind. `view_scale` is the scale it ended at.
void BM_LoopFlightAuto(benchmark::State& state)
{
    CGame& game = *screens().game;
    flyOver(1, false);
    game.options->quality = COptions::QualityAuto;
    game.viewScale->reset();
    runLoop(state, 10);
    state.counters["view_scale"] = ms(game.viewScale->scale());
    game.options->quality = COptions::QualityFull;
}

// Then 5 s more of it from the scale it reached, as a later flight of the same game starts: the
// figures of the settled automatic picture (run it after BM_LoopFlightAuto).
void BM_LoopFlightAutoSettled(benchmark::State& state)
{
    CGame& game = *screens().game;
    flyOver(1, false);
    game.options->quality = COptions::QualityAuto;
    runLoop(state, 5);
    state.counters["view_scale"] = ms(game.viewScale->scale());
    game.options->quality = COptions::QualityFull;
}

}  // namespace

BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CreditsPage1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_CreditsPage2)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_LevelScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PlayFrameCulledVsWhole)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PlayFrameHighVsNormal)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PlayFrameFastVsFull)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PlayFrameFixedVsFill)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PlayFrameFullVsHalfScale)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_PlayFrameWindowLayers)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_OffscreenPass, normal_terrain, false)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK_CAPTURE(BM_OffscreenPass, high_detail_terrain, true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();
BENCHMARK(BM_Level999VsLevel1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(BM_SimulationStepLevel999)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
BENCHMARK(BM_LoopTitle)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LoopFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LoopFlightAfterCredits)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LoopFlightAuto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LoopFlightAutoSettled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
