// The program entry: the banner, the callbacks the window calls (mouse, the full-screen switch),
// the focus, and the GL objects a mode set again rebuilds.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Entry.h"
#include "engine/TzGLContextObject.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLOcclusionQuery.h"
#include "game/core/Demo.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/screens/Menu.h"
#include "game/world/World.h"
#include "support/GameFixture.h"
#include "support/GlDriverPin.h"
#include "support/TestFolder.h"

using namespace Tz::OpenGL;

TEST(Banner, PrintsTitleVersionAndCreditsExactly)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    printBanner(out);
    std::rewind(out);
    std::string text;
    for (int c; (c = std::fgetc(out)) != EOF;)
        text += char(c);
    std::fclose(out);
    EXPECT_EQ(text,
              "\x1b[1;33;41m     Veldraxis      \x1b[0m\n"
              "Version 0.6.0 alpha\n"
              "\n"
              "  Remake of a classic by Korvelund\n"
              "  Remade by Ryn, 2026\n");
}

// The game as the entry wires it: the window calls back into theGame.
class EntryTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        theWindow = &window();
        theGame = &game();
        installCallbacks(&window());
        SDL_ShowCursor(1);
    }
    void TearDown() override
    {
        theGame = nullptr;
        theWindow = nullptr;
        GameTest::TearDown();
    }
    static bool cursorShown() { return SDL_ShowCursor(SDL_QUERY) == 1; }
};

TEST_F(EntryTest, RightClickTogglesMouseCaptureAndLeftButtonHoldsFire)
{
    struct Action {
        const char* what;
        Uint8 type;  // SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP
        Uint8 button;
        bool grabbed, fire;
    };
    const Action actions[] = {
        {"right down captures", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, true, false},
        {"right up does nothing", SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, true, false},
        {"left down fires while captured", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, true, true},
        {"right down releases", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, false, true},
        {"left up stops firing", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, false, false},
        {"left down fires uncaptured", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, false, true},
        {"middle down does nothing", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, false, true},
        {"wheel does nothing", SDL_MOUSEBUTTONDOWN, SDL_BUTTON_WHEELUP, false, true},
        {"left up", SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, false, false},
    };
    // Each action comes between two steps, and each press has been seen by a step before
    // its release.
    for (const Action& a : actions) {
        SCOPED_TRACE(a.what);
        if (a.type == SDL_MOUSEBUTTONDOWN)
            pressMouseButton(a.button, 10, 20);
        else
            releaseMouseButton(a.button, 10, 20);
        EXPECT_EQ(game().modeController->mouseGrabbed, a.grabbed);
        EXPECT_EQ(cursorShown(), !a.grabbed);
        EXPECT_EQ(game().modeController->fireHeld, a.fire);
        game().update();
        EXPECT_EQ(game().modeController->fireHeld, a.fire);
    }
}

TEST_F(EntryTest, AClickShorterThanAStepFiresInTheNextStepOnly)
{
    pressMouseButton(SDL_BUTTON_LEFT, 10, 20);
    releaseMouseButton(SDL_BUTTON_LEFT, 10, 20);
    EXPECT_TRUE(game().modeController->fireHeld);  // what the next step reads
    game().update();
    EXPECT_FALSE(game().modeController->fireHeld);
}

TEST_F(EntryTest, CapturingTheMouseMovesThePointerToTheWindowCentre)
{
    moveMouse(10, 20);
    pressMouseButton(SDL_BUTTON_RIGHT, 10, 20);
    SDL_Delay(50);  // the warp comes back from the X server as a motion event
    drainEvents();
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, kWidth / 2);
    EXPECT_EQ(y, kHeight / 2);
}

TEST_F(EntryTest, PointerMotionChangesNothing)
{
    moveMouse(700, 500);
    EXPECT_FALSE(game().modeController->mouseGrabbed);
    EXPECT_FALSE(game().modeController->fireHeld);
    EXPECT_TRUE(cursorShown());
}

TEST_F(EntryTest, EachWindowFrameRunsTheGameFrame)
{
    advanceClock(26);
    window().renderFrame();
    EXPECT_EQ(game().lastUpdateTicks, kStartTicks + 25);
}

// An event as the X server's queue would hand it over.
void pushKeyEvent(Uint8 type, SDLKey key, SDLMod mod)
{
    SDL_Event event = {};
    event.type = event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    ASSERT_EQ(SDL_PushEvent(&event), 0);
}

TEST_F(EntryTest, AltEnterOnTheTitleSwitchesTheModeRemembersItAndStartsNoGame)
{
    CModeController& state = *game().modeController;
    state.setMode(Title);  // "Start Game" selected
    const std::string optionsFile = configFolder() + "/veldraxis.options";
    ASSERT_FALSE(std::ifstream(optionsFile).good());
    const auto options = [&] {
        std::ostringstream text;
        text << std::ifstream(optionsFile).rdbuf();
        return text.str();
    };
    struct Switch {
        bool fullScreen;
        const char* remembered;
    };
    for (const Switch& s : {Switch{true, "screen.full 1\n"}, Switch{false, "screen.full 0\n"}}) {
        SCOPED_TRACE(s.fullScreen ? "to full screen" : "back to a window");
        pushKeyEvent(SDL_KEYDOWN, SDLK_RETURN, SDLMod(KMOD_LALT));
        pushKeyEvent(SDL_KEYUP, SDLK_RETURN, SDLMod(KMOD_LALT));
        drainEvents();
        game().update();
        EXPECT_EQ(state.mode, Title);
        EXPECT_EQ(window().isFullScreen(), s.fullScreen);
        EXPECT_NE(options().find(s.remembered), std::string::npos) << options();
        // Full screen captures the mouse as a start in full screen does; a window lets it go.
        EXPECT_EQ(state.mouseGrabbed, s.fullScreen);
        EXPECT_EQ(cursorShown(), !s.fullScreen);
    }

    // Enter alone is still the menu's.
    pushKeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_NONE);
    drainEvents();
    game().update();
    EXPECT_EQ(state.mode, Loading);
}

// The keyboard focus going to another window, as SDL reports it.
void loseFocus()
{
    SDL_Event lost = {};
    lost.type = lost.active.type = SDL_ACTIVEEVENT;
    lost.active.gain = 0;
    lost.active.state = SDL_APPINPUTFOCUS;
    ASSERT_EQ(SDL_PushEvent(&lost), 0);
}

// In flight the game pauses at once and lets the mouse go; the launch only lets it go, and the
// screens between do nothing at once; but the loss is kept there, and the level then begins on
// the pause menu, once.
TEST_F(EntryTest, LosingTheFocusPausesFlightAtOnceAndElsewhereWhenTheLevelBegins)
{
    struct Case {
        const char* what;
        GameMode mode;
        bool helpUp;
        bool paused;    // after the step that read the loss
        bool released;
        bool kept;      // the next level begins paused
    };
    const Case cases[] = {
        {"flight", Play, false, true, true, false},
        {"flight under the help overlay", Play, true, true, true, false},
        {"the launch, where no pause menu opens", Launch, false, false, true, true},
        {"the title", Title, false, false, false, true},
        {"the level screen", Loading, false, false, false, true},
        {"the credits", Credits, false, false, false, true},
    };
    CModeController& state = *game().modeController;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.setMode(c.mode);
        state.helpVisible = c.helpUp;
        game().captureMouse();
        loseFocus();
        drainEvents();
        game().update();
        EXPECT_EQ(state.paused, c.paused);
        EXPECT_EQ(state.mouseGrabbed, !c.released);
        EXPECT_EQ(cursorShown(), c.released);
        if (c.paused) {  // the pause menu shows once the help is put away
            EXPECT_EQ(game().world->pauseMenu->currentPage, game().world->pausePage);
        }

        state.setMode(Play);
        EXPECT_EQ(state.paused, c.kept);
        if (c.kept) {
            EXPECT_EQ(game().world->pauseMenu->currentPage, game().world->pausePage);
        }
        game().update();
        EXPECT_EQ(state.paused, c.kept);
        state.setMode(Play);  // the loss has paused one level
        EXPECT_FALSE(state.paused);
    }
}

// A key or a click before the level begins says the player is back: the loss is forgotten and
// the level flies. The launch is flown to its end, as the player would see it.
TEST_F(EntryTest, AKeyOrAClickBeforeTheLevelBeginsForgetsALostFocus)
{
    struct Case {
        const char* what;
        std::function<void()> back;
        bool paused;  // as the level begins
    };
    const Case cases[] = {
        {"nobody back", [] {}, true},
        {"a key", [this] { tapKey(SDLK_x); }, false},
        {"a click", [this] {
             pressMouseButton(SDL_BUTTON_LEFT, 10, 20);
             releaseMouseButton(SDL_BUTTON_LEFT, 10, 20);
         }, false},
    };
    CModeController& state = *game().modeController;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state.setMode(Launch);
        loseFocus();
        drainEvents();
        game().update();
        c.back();
        for (int step = 0; step < 4000 && state.mode == Launch; ++step)
            game().update();
        ASSERT_EQ(state.mode, Play);
        EXPECT_EQ(state.paused, c.paused);
    }
}

// Alt+Enter during the title's demo is the player's: the demo ends, and the player's game takes
// the mode (into its options file too) and the mouse's capture. Alt and Enter come in one step,
// or Alt is held since before the demo began (then the demo's steps see no key at all).
TEST_F(EntryTest, AltEnterDuringTheDemoEndsItAndSwitchesThePlayersMode)
{
    const CModeController* players = game().modeController;
    // As the program starts: the options remember the window's mode at once.
    ASSERT_FALSE(window().isFullScreen());
    game().options->fullScreen = false;
    game().options->save();
    struct Case {
        const char* what;
        bool altHeldBefore;
        bool fullScreen;  // after the switch
    };
    const Case cases[] = {
        {"Alt and Enter in one step, to full screen", false, true},
        {"Alt held since before the demo, back to a window", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game().modeController->setMode(Title);
        if (c.altHeldBefore)
            pushKeyEvent(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
        drainEvents();
        for (int step = 0; step <= CDemo::kIdleSteps; ++step)
            game().update();
        ASSERT_TRUE(game().demo->playing());
        game().update();
        if (!c.altHeldBefore)
            pushKeyEvent(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT);
        pushKeyEvent(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
        pushKeyEvent(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
        pushKeyEvent(SDL_KEYUP, SDLK_LALT, KMOD_NONE);
        drainEvents();
        game().update();

        EXPECT_FALSE(game().demo->playing());
        ASSERT_EQ(game().modeController, players);
        EXPECT_EQ(game().modeController->mode, Title);
        EXPECT_EQ(window().isFullScreen(), c.fullScreen);
        EXPECT_EQ(game().options->fullScreen, c.fullScreen);
        COptions saved;
        saved.load();
        EXPECT_EQ(saved.fullScreen, c.fullScreen);
        EXPECT_EQ(game().modeController->mouseGrabbed, c.fullScreen);
        EXPECT_EQ(cursorShown(), !c.fullScreen);
    }
}

// Every pixel of the back buffer.
std::vector<unsigned char> backBuffer(int width, int height)
{
    std::vector<unsigned char> pixels(size_t(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// How many GL names of any kind are alive among the first `range`.
int namesAlive(GLuint range)
{
    int alive = 0;
    for (GLuint name = 1; name <= range; ++name) {
        alive += glIsTexture(name) + glIsList(name);
        if (CTzGLFramebuffer::isSupported())
            alive += glIsFramebufferEXT(name) + glIsRenderbufferEXT(name);
        if (CTzGLOcclusionQuery::isSupported())
            alive += glIsQueryARB(name);
    }
    return alive;
}

TEST_F(EntryTest, AModeSetAgainRebuildsEveryGLObjectAndTheGameDrawsTheSamePictures)
{
    CModeController& state = *game().modeController;
    // The title; flight with the cockpit, its night-vision image and the sun's query; flight
    // with the 3D view drawn at half size into a render target of its own.
    const auto frames = [&] {
        std::vector<std::vector<unsigned char>> pictures;
        for (float scale : {0.0f, 1.0f, 0.5f}) {
            if (scale == 0)
                state.setMode(Title);
            else if (state.mode != Play)
                state.setMode(Play);
            game().forcedViewScale = scale;
            state.offscreenTimer = 0;  // the night-vision image is drawn in this frame
            game().draw();
            pictures.push_back(backBuffer(kWidth, kHeight));
        }
        return pictures;
    };
    const auto before = frames();
    const int namesBefore = namesAlive(20000);
    EXPECT_GT(namesBefore, 2000);  // textures, the font's and the terrains' lists, targets

    // As a lost context leaves it: nothing the game made is left.
    CTzGLContextObject::releaseAll();
    EXPECT_EQ(namesAlive(20000), 0);
    CTzGLContextObject::recreateAll();
    const auto recreated = frames();
    EXPECT_EQ(namesAlive(20000), namesBefore);  // a query counts once it has run
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(recreated[i] == before[i]) << "frame " << i;

    // The whole path: the mode set again, then every object rebuilt.
    ASSERT_TRUE(window().resetVideoMode(false));
    const auto reset = frames();
    EXPECT_EQ(namesAlive(20000), namesBefore);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(reset[i] == before[i]) << "frame " << i;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The whole program as main() runs it, with the window opened by the test instead of the
// display dialog, and the options file in a folder of the test's own.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(config.path().empty());
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        setenv("XDG_DATA_HOME", config.path().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        videoDriver = driver ? driver : "";
    }
    void TearDown() override
    {
        if (videoDriver.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
    }
    std::string optionsPath() const { return config.file("veldraxis.options"); }
    void writeOptions(const std::string& text) const
    {
        std::FILE* file = std::fopen(optionsPath().c_str(), "w");
        ASSERT_NE(file, nullptr);
        std::fputs(text.c_str(), file);
        std::fclose(file);
    }
    std::string readOptions() const
    {
        std::string text;
        if (std::FILE* file = std::fopen(optionsPath().c_str(), "r")) {
            for (int c; (c = std::fgetc(file)) != EOF;)
                text += char(c);
            std::fclose(file);
        }
        return text;
    }
    // Runs the program with stdout and stderr kept; the loop must not run unless allowed.
    int run(const WindowFactory& createWindow, const MainLoop& runLoop)
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int status = runProgram(createWindow, runLoop);
        errors = ::testing::internal::GetCapturedStderr();
        output = ::testing::internal::GetCapturedStdout();
        return status;
    }
    static void loopMustNotRun(CTzGLWindow*) { ADD_FAILURE() << "the main loop ran"; }
    // The window as create() opens it once the dialog is confirmed, without the dialog.
    static CTzGLWindow* openWindow(const char* caption, int width, int height, bool fullScreen,
                                   bool&)
    {
        if (CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
            return nullptr;
        CTzGLWindow* window = new CTzGLWindow(caption, width, height, fullScreen);
        pinLoadedGlDrivers();
        return window;
    }

    TestFolder config;
    std::string output, errors;
    std::string videoDriver;  // SDL_VIDEODRIVER before the test; empty when unset
};

// A hand-written file in an order of its own: any rewrite by the program would show.
const char* const kHandWrittenOptions = "screen.full 0\nscreen.height 480\nscreen.width 640\n";

TEST_F(ProgramTest, CancellingTheDialogCreatesNothingLeavesTheOptionsFileAndExitsZero)
{
    writeOptions(kHandWrittenOptions);
    std::string caption;
    int width = 0, height = 0;
    bool fullScreen = true;
    const int status = run(
        [&](const char* c, int w, int h, bool f, bool& cancelled) -> CTzGLWindow* {
            caption = c;
            width = w;
            height = h;
            fullScreen = f;
            cancelled = true;
            return nullptr;  // what create answers for Cancel
        },
        loopMustNotRun);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(caption, "Veldraxis");
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);
    EXPECT_FALSE(fullScreen);
    EXPECT_EQ(readOptions(), kHandWrittenOptions);
    EXPECT_EQ(output.rfind("\x1b[1;33;41m     Veldraxis      \x1b[0m\n", 0), 0u);  // the banner first
    EXPECT_EQ(theWindow, nullptr);
    EXPECT_EQ(theGame, nullptr);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 1);
}

TEST_F(ProgramTest, NoWindowWithoutThePlayersCancelIsAFailure)
{
    // No display, SDL or the dialog failing to start: create answers null and no Cancel.
    writeOptions(kHandWrittenOptions);
    const int status = run([](const char*, int, int, bool, bool&) { return nullptr; },
                           loopMustNotRun);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(readOptions(), kHandWrittenOptions);
    EXPECT_EQ(theWindow, nullptr);
    EXPECT_EQ(theGame, nullptr);
}

TEST_F(ProgramTest, AWindowThatCannotDrawEndsWithoutAGameAndWithStatusOne)
{
    // Mesa's OpenGL 1.2 has no multitexture entry points. The driver reads the override once.
    if (glDriverLoaded())
        GTEST_SKIP() << "an OpenGL driver is already loaded: run this test in a process of its own";
    setenv("MESA_GL_VERSION_OVERRIDE", "1.2", 1);
    writeOptions(kHandWrittenOptions);
    const int status = run(openWindow, loopMustNotRun);
    EXPECT_EQ(status, 1);
    EXPECT_NE(errors.find("Unable to draw: OpenGL 1.2"), std::string::npos) << errors;
    EXPECT_EQ(readOptions(), kHandWrittenOptions);
    EXPECT_EQ(theWindow, nullptr);
    EXPECT_EQ(SDL_WasInit(0), 0u);  // the window's end shut SDL down
    unsetenv("MESA_GL_VERSION_OVERRIDE");
}

TEST_F(ProgramTest, ARefusedVideoModeEndsWithoutAGameAndWithStatusZero)
{
    // The refused mode loads the GL driver and unloads it again within the run.
    pinGlDriverAhead();
    writeOptions(kHandWrittenOptions);
    const int status = run(
        [](const char* caption, int width, int height, bool fullScreen, bool&) -> CTzGLWindow* {
            // SDL's dummy video driver offers no OpenGL, so every GL mode is refused.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0)
                return nullptr;
            return new CTzGLWindow(caption, width, height, fullScreen);
        },
        loopMustNotRun);
    EXPECT_EQ(status, 0);
    EXPECT_NE(errors.find("Unable to set 640x480 video: "), std::string::npos) << errors;
    EXPECT_EQ(readOptions(), kHandWrittenOptions);
    EXPECT_EQ(theWindow, nullptr);
    EXPECT_EQ(SDL_WasInit(0), 0u);
}

TEST_F(ProgramTest, BeforeTheFirstFrameTheWindowIsSavedAndFullScreenCapturesTheMouse)
{
    struct Case {
        const char* what;
        bool fullScreen;
    };
    const Case cases[] = {{"windowed", false}, {"full screen", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeOptions(kHandWrittenOptions);
        int frames = 0;
        bool loopRan = false;
        const int status = run(
            // The dialog's answer: another size and the case's mode.
            [&](const char* caption, int, int, bool, bool& cancelled) {
                return openWindow(caption, 800, 600, c.fullScreen, cancelled);
            },
            [&](CTzGLWindow* window) {
                loopRan = true;
                ASSERT_NE(theGame, nullptr);
                EXPECT_EQ(theWindow, window);
                EXPECT_EQ(theGame->modeController->mouseGrabbed, c.fullScreen);
                EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), c.fullScreen ? 0 : 1);
                EXPECT_EQ(readOptions(), std::string("graphics.dust 0\n"
                                                     "graphics.terrainhd 0\n"
                                                     "controls.inverty 0\n"
                                                     "screen.width 800\n"
                                                     "screen.height 600\n"
                                                     "screen.full ") +
                                             (c.fullScreen ? "1\n" : "0\n"));
                // The real loop, ended by the window's close box after its second frame.
                window->setFrameCallback([&](CTzGLWindow*, CTzGLRenderer*) {
                    ++frames;
                    theGame->frame();
                });
                SDL_Event quit = {};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
                window->run();
            });
        EXPECT_TRUE(loopRan);
        EXPECT_EQ(frames, 2);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(theWindow, nullptr);
        EXPECT_EQ(theGame, nullptr);
        EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), 1);
        EXPECT_EQ(SDL_WasInit(0), 0u);
    }
}
