// Window shell: the quit key, key latches, mouse callbacks, resizing, the full-screen switch and
// the GL objects it rebuilds, the focus, and the main loop's end.
#include "support/TestFolder.h"
#include "support/WindowFixture.h"
#include "support/WindowPicture.h"

#include "engine/TzGLContextObject.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLOcclusionQuery.h"
#include "engine/TzGLTexture.h"
#include "support/SolidTexture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Tz::OpenGL;

struct QuitKeyCase {
    const char* name;
    SDLKey key;
    int mod;
    bool quits;
};

void PrintTo(const QuitKeyCase& c, std::ostream* os) { *os << c.name; }

class QuitKeyTest : public WindowTest, public testing::WithParamInterface<QuitKeyCase> {};

TEST_P(QuitKeyTest, OnlyEscapeWithRightAltAloneQuits)
{
    const QuitKeyCase& c = GetParam();
    std::vector<std::pair<bool, int>> seen;
    window().setKeyCallback([&](CTzGLWindow*, CTzGLRenderer*, bool down, int key) {
        seen.emplace_back(down, key);
    });
    pressKey(c.key, SDLMod(c.mod));
    EXPECT_EQ(window().quitWasRequested(), c.quits);
    // The game sees the key either way, in its callback and its state arrays.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(true, int(c.key)));
    EXPECT_TRUE(window().isKeyDown(c.key));
}

INSTANTIATE_TEST_SUITE_P(
    Shell, QuitKeyTest,
    testing::Values(QuitKeyCase{"RightAltEscape", SDLK_ESCAPE, KMOD_RALT, true},
                    QuitKeyCase{"EscapeAlone", SDLK_ESCAPE, KMOD_NONE, false},
                    QuitKeyCase{"RightAltEscapeWithCapsLock", SDLK_ESCAPE, KMOD_RALT | KMOD_CAPS, false},
                    QuitKeyCase{"RightAltEscapeWithNumLock", SDLK_ESCAPE, KMOD_RALT | KMOD_NUM, false},
                    QuitKeyCase{"LeftAltEscape", SDLK_ESCAPE, KMOD_LALT, false},
                    QuitKeyCase{"RightAltF1", SDLK_F1, KMOD_RALT, false}),
    [](const testing::TestParamInfo<QuitKeyCase>& info) { return info.param.name; });

TEST_F(WindowTest, KeyPressIsReportedOnceInTheFirstStepAfterItHeldOrNot)
{
    struct Case {
        const char* what;
        bool releasedBeforeTheStep;
    };
    const Case cases[] = {{"held", false}, {"tapped between two steps", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pressKey(SDLK_RETURN);
        if (c.releasedBeforeTheStep)
            releaseKey(SDLK_RETURN);

        // The step: the first reader takes the press, a second reader in it sees none.
        EXPECT_EQ(window().isKeyDown(SDLK_RETURN), !c.releasedBeforeTheStep);
        EXPECT_TRUE(window().wasKeyDown(SDLK_RETURN));
        EXPECT_TRUE(window().wasKeyPressed(SDLK_RETURN));
        EXPECT_FALSE(window().wasKeyPressed(SDLK_RETURN));
        window().endStep();

        // The next step: no press; held only if it still is.
        EXPECT_FALSE(window().wasKeyPressed(SDLK_RETURN));
        EXPECT_EQ(window().wasKeyDown(SDLK_RETURN), !c.releasedBeforeTheStep);
        window().endStep();
        releaseKey(SDLK_RETURN);
    }
}

TEST_F(WindowTest, APressNoStepReadExpiresWithThatStep)
{
    // Step 1 reads Up and leaves the press of "a" unread; "a" stays held.
    pressKey(SDLK_a);
    tapKey(SDLK_UP);
    EXPECT_TRUE(window().wasKeyPressed(SDLK_UP));
    window().endStep();

    // Step 2 and later: the held "a" is no fresh press.
    EXPECT_FALSE(window().wasKeyPressed(SDLK_a));
    EXPECT_TRUE(window().isKeyDown(SDLK_a));
    window().endStep();

    // Held through a step's end and released before the next: the next step sees no hold.
    releaseKey(SDLK_a);
    EXPECT_FALSE(window().wasKeyDown(SDLK_a));
}

TEST_F(WindowTest, KeysAreIndependentAndOutOfRangeSymbolsReadAsNeverPressed)
{
    pressKey(SDLK_F12);
    EXPECT_TRUE(window().isKeyDown(SDLK_F12));
    EXPECT_FALSE(window().isKeyDown(SDLK_F11));
    EXPECT_FALSE(window().wasKeyDown(SDLK_F11));
    EXPECT_FALSE(window().wasKeyPressed(SDLK_F11));
    EXPECT_FALSE(window().isKeyDown(-1));
    EXPECT_FALSE(window().wasKeyDown(-1));
    EXPECT_FALSE(window().wasKeyPressed(CTzGLWindow::kKeyCount));
}

TEST_F(WindowTest, MouseEventsReachTheCallbackWithPositionAndButton)
{
    struct Seen {
        MouseEventKind kind;
        MouseButton button;
        int x, y;
    };
    std::vector<Seen> seen;
    window().setMouseCallback([&](CTzGLWindow*, CTzGLRenderer*, MouseEventKind kind,
                                  MouseButton button, int x, int y) {
        seen.push_back({kind, button, x, y});
    });
    moveMouse(120, 340);
    pressMouseButton(SDL_BUTTON_RIGHT, 5, 6);
    releaseMouseButton(SDL_BUTTON_WHEELDOWN, 7, 8);
    pressMouseButton(7, 9, 10);  // a sixth-and-later button is not one the game knows

    ASSERT_EQ(seen.size(), 4u);
    const Seen expected[] = {{MouseEventKind::motion, MouseButton::none, 120, 340},
                             {MouseEventKind::buttonDown, MouseButton::right, 5, 6},
                             {MouseEventKind::buttonUp, MouseButton::wheelDown, 7, 8},
                             {MouseEventKind::buttonDown, MouseButton::none, 9, 10}};
    for (size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].kind, expected[i].kind);
        EXPECT_EQ(seen[i].button, expected[i].button);
        EXPECT_EQ(seen[i].x, expected[i].x);
        EXPECT_EQ(seen[i].y, expected[i].y);
    }
}

TEST_F(WindowTest, ResizeChangesSizeAndTheNextViewport)
{
    resizeWindow(640, 400);
    EXPECT_EQ(window().getWidth(), 640);
    EXPECT_EQ(window().getHeight(), 400);

    window().applyViewport();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 400);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    // gluPerspective puts f / aspect in [0][0] and f in [1][1].
    float projection[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_FLOAT_EQ(projection[5] / projection[0], 640.0f / 400.0f);
}

TEST_F(WindowTest, AltEnterSwitchesFullScreenAndBackAndItsEnterReachesNothingElse)
{
    struct Case {
        const char* what;
        SDLKey key;
        int mod;
        bool switches;
    };
    const Case cases[] = {
        {"left Alt and Enter", SDLK_RETURN, KMOD_LALT, true},
        {"right Alt and keypad Enter", SDLK_KP_ENTER, KMOD_RALT, true},
        {"Alt and Enter with Caps Lock on", SDLK_RETURN, KMOD_LALT | KMOD_CAPS, true},
        {"right Alt and Enter", SDLK_RETURN, KMOD_RALT, true},
        {"Enter alone", SDLK_RETURN, KMOD_NONE, false},
        {"Ctrl and Enter", SDLK_RETURN, KMOD_LCTRL, false},
        {"Alt and Space", SDLK_SPACE, KMOD_LALT, false},
    };
    SDL_Rect** modes = SDL_ListModes(nullptr, SDL_FULLSCREEN);
    ASSERT_TRUE(modes != nullptr && modes != reinterpret_cast<SDL_Rect**>(-1) && modes[0]);
    const SDL_Rect display = *modes[0];  // the virtual display has one mode, its own size
    int switched = 0;
    window().setModeCallback([&](CTzGLWindow* w) {
        EXPECT_EQ(w, &window());
        ++switched;
    });
    std::vector<int> keysSeen;
    window().setKeyCallback([&](CTzGLWindow*, CTzGLRenderer*, bool down, int key) {
        if (down)
            keysSeen.push_back(key);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool fullBefore = window().isFullScreen();
        const int switchedBefore = switched;
        keysSeen.clear();
        SDL_Event event = {};
        event.type = event.key.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = c.key;
        event.key.keysym.mod = SDLMod(c.mod);
        pushEvent(event);

        EXPECT_EQ(window().isFullScreen(), fullBefore != c.switches);
        EXPECT_EQ(switched - switchedBefore, c.switches ? 1 : 0);
        ASSERT_NE(SDL_GetVideoSurface(), nullptr);
        EXPECT_EQ((SDL_GetVideoSurface()->flags & SDL_FULLSCREEN) != 0, window().isFullScreen());
        // Full screen at a size the display lacks, classic SDL 1.2 keeps the size asked for;
        // SDL 2 (under sdl12-compat) gives the displays own, and the window keeps it when it
        // goes back. Either way the window knows the size it has.
        const bool asked = window().getWidth() == int(kWidth) && window().getHeight() == int(kHeight);
        const bool displays = window().getWidth() == display.w && window().getHeight() == display.h;
        EXPECT_TRUE(asked || displays) << window().getWidth() << " x " << window().getHeight();
        // The switch's Enter is the window's own: no press, no hold, no callback.
        EXPECT_EQ(window().wasKeyPressed(c.key), !c.switches);
        EXPECT_EQ(window().isKeyDown(c.key), !c.switches);
        EXPECT_EQ(keysSeen.size(), c.switches ? 0u : 1u);
        if (c.switches) {
            EXPECT_TRUE(window().pictureWanted());  // the new mode shows nothing drawn yet
        }

        // The context still draws.
        renderer().clearColor(0.2f, 0.4f, 0.6f, 1);
        renderer().clearColor(0, 0, 0, 1);
        EXPECT_EQ(readPixel(kWidth / 2, kHeight / 2), (Rgb{51, 102, 153}));

        releaseKey(c.key, SDLMod(c.mod));
        window().endStep();
    }
    EXPECT_EQ(switched, 4);
    EXPECT_FALSE(window().isFullScreen());  // four switches: back in a window
}

// A window resized by the player keeps its new size through the switch, both ways (SDL's own
// switch would go back to the size the mode was set at).
TEST_F(WindowTest, AltEnterAfterAResizeSwitchesAtTheNewSize)
{
    resizeWindow(640, 400);
    for (bool full : {true, false}) {
        SCOPED_TRACE(full ? "to full screen" : "back to a window");
        pressKey(SDLK_RETURN, KMOD_LALT);
        releaseKey(SDLK_RETURN, KMOD_LALT);
        EXPECT_EQ(window().isFullScreen(), full);
        ASSERT_NE(SDL_GetVideoSurface(), nullptr);
        EXPECT_EQ(SDL_GetVideoSurface()->w, 640);
        EXPECT_EQ(SDL_GetVideoSurface()->h, 400);
        EXPECT_EQ(window().getWidth(), 640);
        EXPECT_EQ(window().getHeight(), 400);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 640);
        EXPECT_EQ(viewport[3], 400);
    }
}

TEST_F(WindowTest, LosingTheKeyboardFocusIsLatchedForTheNextStepOnly)
{
    struct Case {
        const char* what;
        Uint8 gain;
        Uint8 state;
        bool lost;
    };
    const Case cases[] = {
        {"keyboard focus lost", 0, SDL_APPINPUTFOCUS, true},
        {"focus lost with the window iconified",
         0, SDL_APPINPUTFOCUS | SDL_APPMOUSEFOCUS | SDL_APPACTIVE, true},
        {"keyboard focus gained", 1, SDL_APPINPUTFOCUS, false},
        {"pointer left the window", 0, SDL_APPMOUSEFOCUS, false},
        {"iconified alone", 0, SDL_APPACTIVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Event event = {};
        event.type = event.active.type = SDL_ACTIVEEVENT;
        event.active.gain = c.gain;
        event.active.state = c.state;
        pushEvent(event);
        EXPECT_EQ(window().wasFocusLost(), c.lost);
        EXPECT_FALSE(window().wasFocusLost());  // read once
        window().endStep();
    }

    // A loss no step read is gone with the step that could have read it, and one the focus
    // came back from before a step is forgotten.
    SDL_Event lost = {};
    lost.type = lost.active.type = SDL_ACTIVEEVENT;
    lost.active.state = SDL_APPINPUTFOCUS;
    pushEvent(lost);
    window().endStep();
    EXPECT_FALSE(window().wasFocusLost());
    pushEvent(lost);
    SDL_Event back = lost;
    back.active.gain = 1;
    pushEvent(back);
    EXPECT_FALSE(window().wasFocusLost());
}

// Stands for any GL object: says when it is released and recreated.
class ContextProbe : public CTzGLContextObject {
public:
    ContextProbe(std::vector<std::string>& calls, std::string name)
        : calls(calls), name(std::move(name))
    {
    }
    void releaseNames() override { calls.push_back("release " + name); }
    void recreateNames() override { calls.push_back("recreate " + name); }

private:
    std::vector<std::string>& calls;
    std::string name;
};

TEST_F(WindowTest, AModeSetAgainReleasesEveryGLObjectThenRecreatesThemInCreationOrder)
{
    std::vector<std::string> calls;
    auto first = std::make_unique<ContextProbe>(calls, "first");
    auto gone = std::make_unique<ContextProbe>(calls, "gone");
    auto last = std::make_unique<ContextProbe>(calls, "last");
    gone.reset();  // unlisted with its end

    // The engine's objects: a texture from an image and one from a file, a font on the first,
    // a render target and an occlusion query.
    const std::unique_ptr<CTzGLTexture> red(solidTexture(255, 0, 0));
    CTzGLTexture logo("media/textures/title.tga");
    CTzGLFont font(red.get());
    CTzGLFramebuffer target(&renderer(), 64, 32);
    CTzGLOcclusionQuery query(&renderer());
    CTzGLTexture* targetTexture = target.texture();

    ASSERT_TRUE(window().resetVideoMode(false));
    EXPECT_EQ(calls, (std::vector<std::string>{"release first", "release last", "recreate first",
                                               "recreate last"}));
    EXPECT_FALSE(window().isFullScreen());
    EXPECT_EQ(window().getWidth(), int(kWidth));
    EXPECT_TRUE(window().canDraw());
    EXPECT_TRUE(window().pictureWanted());

    // Each has names again, in use by nothing else, and filled as before.
    EXPECT_TRUE(glIsTexture(red->name()));
    EXPECT_TRUE(glIsTexture(logo.name()));
    EXPECT_NE(red->name(), logo.name());
    EXPECT_TRUE(glIsList(font.firstList()));
    EXPECT_EQ(target.texture(), targetTexture);  // the same object, its new name
    if (CTzGLFramebuffer::isSupported()) {
        EXPECT_TRUE(glIsTexture(target.texture()->name()));
        EXPECT_NE(target.texture()->name(), red->name());
        EXPECT_NE(target.texture()->name(), logo.name());
        EXPECT_EQ(target.width(), 64);
    }
    GLint logoWidth = 0;
    logo.bind();
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &logoWidth);
    EXPECT_GT(logoWidth, 0);  // read again from its file

    // The font draws its glyph from the recreated texture: a full-cell red square at the pen.
    window().applyViewport();
    renderer().setOrtho(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    renderer().clearColor(0, 0, 0, 1);
    renderer().clearColor(0, 0, 0, 1);
    glDisable(GL_DEPTH_TEST);
    selectUnit(0);
    glEnable(GL_TEXTURE_2D);
    renderer().setColor(1, 1, 1, 1);
    font.drawText(CTzGLVector3(100, 100, 0), "#", 40, CTzGLFont::Left);
    EXPECT_EQ(readPixel(120, 120), (Rgb{255, 0, 0}));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    query.begin();
    query.end();
    query.result();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(WindowTest, QuitRequestEndsTheLoopAfterTheFrameThatFollows)
{
    struct Case {
        const char* how;
        bool closeBox;  // the window's close box, else a requestQuit() from the game
        int framesExpected;
    };
    const Case cases[] = {
        {"close box during events", true, 2},   // handled after frame 1: frame 2 still runs
        {"requestQuit inside a frame", false, 1},  // checked right after that frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        int frames = 0;
        window().setFrameCallback([&](CTzGLWindow* w, CTzGLRenderer*) {
            if (++frames != 1)
                return;
            if (c.closeBox) {
                SDL_Event quit = {};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            } else {
                w->requestQuit();
            }
        });
        window().requestQuit();  // a stale request is cleared when the loop starts
        window().run();
        EXPECT_EQ(frames, c.framesExpected);
        EXPECT_TRUE(window().quitWasRequested());
    }
}

// F12 runs in a folder of its own, so parallel tests never share a "screenshot.tga".
class ScreenshotKeyTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(folder.enter());
    }

    // One displayed frame, as the main loop shows it before handling events.
    void showFrame()
    {
        window().setFrameCallback([](CTzGLWindow*, CTzGLRenderer* r) {
            r->clearColor(0.2f, 0.4f, 0.6f, 1);
            r->clearColor(0.2f, 0.4f, 0.6f, 1);  // the first clear only sets the colour
        });
        window().renderFrame();
    }

    TestFolder folder;  // left and removed after the window closes
};

TEST_F(ScreenshotKeyTest, F12SavesTheNextFrameAsItIsShown)
{
    pressKey(SDLK_F12);
    EXPECT_TRUE(window().isKeyDown(SDLK_F12));  // recorded like any key
    EXPECT_NE(access("screenshot.tga", F_OK), 0);  // nothing before a frame is shown
    showFrame();

    std::FILE* file = std::fopen("screenshot.tga", "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);

    ASSERT_EQ(bytes.size(), 18u + kWidth * kHeight * 3u);
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(bytes[2], 2);  // uncompressed true colour
    // Every pixel is the frame's clear colour (0.2, 0.4, 0.6), stored blue, green, red.
    const unsigned char expected[3] = {153, 102, 51};
    size_t wrong = 0;
    for (size_t i = 18; i < bytes.size(); i += 3)
        wrong += std::abs(bytes[i] - expected[0]) > 1 || std::abs(bytes[i + 1] - expected[1]) > 1 ||
                 std::abs(bytes[i + 2] - expected[2]) > 1;
    EXPECT_EQ(wrong, 0u);

    std::remove("screenshot.tga");
    showFrame();  // one press, one screenshot
    EXPECT_NE(access("screenshot.tga", F_OK), 0);
}

// A frame that keeps the picture neither swaps nor saves: the window goes on showing the last
// swapped one. The window wants a drawn frame while it may show none: when new, once exposed
// or resized, and while F12's screenshot waits; input alone does not.
TEST_F(ScreenshotKeyTest, AKeptFrameLeavesTheShownPictureUntilTheWindowWantsANewOne)
{
    struct Case {
        const char* what;
        std::function<void()> happen;
        bool wanted;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a key", [&] { tapKey(SDLK_a); }, false},
        {"pointer motion", [&] { moveMouse(10, 10); }, false},
        {"exposed",
         [&] {
             SDL_Event event = {};
             event.type = SDL_VIDEOEXPOSE;
             event.expose.type = SDL_VIDEOEXPOSE;
             sendEvent(event);
         },
         true},
        {"resized to its own size", [&] { resizeWindow(kWidth, kHeight); }, true},
        {"F12", [&] { tapKey(SDLK_F12); }, true},
    };
    EXPECT_TRUE(window().pictureWanted());  // nothing drawn has been shown yet
    bool keep = false;
    float red = 0.2f;
    window().setFrameCallback([&](CTzGLWindow* w, CTzGLRenderer* r) {
        r->clearColor(red, 0.4f, 0.6f, 1);
        r->clearColor(red, 0.4f, 0.6f, 1);  // the first clear only sets the colour
        if (keep)
            w->keepPicture();
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keep = false;
        red = 0.2f;
        window().renderFrame();
        EXPECT_FALSE(window().pictureWanted());
        const WindowPicture shown = shownPicture();
        ASSERT_GT(shown.width, 0);
        EXPECT_EQ(shown.rgb[0], 51);  // the swapped frame's red

        c.happen();
        EXPECT_EQ(window().pictureWanted(), c.wanted);
        keep = true;
        red = 1;
        window().renderFrame();  // cleared to red, and kept
        EXPECT_EQ(shownPicture().rgb, shown.rgb);
        EXPECT_EQ(window().pictureWanted(), c.wanted);
        EXPECT_NE(access("screenshot.tga", F_OK), 0);  // F12 waits for a drawn frame

        keep = false;
        window().renderFrame();
        EXPECT_FALSE(window().pictureWanted());
        EXPECT_EQ(access("screenshot.tga", F_OK) == 0, std::string(c.what) == "F12");
        std::remove("screenshot.tga");
    }
}

TEST_F(ScreenshotKeyTest, UnwritableScreenshotIsSkippedAndTheGameCarriesOn)
{
    // A folder where the file would go, and a pictures folder that would lie under a plain file.
    ASSERT_EQ(mkdir("screenshot.tga", 0755), 0);
    std::FILE* plain = std::fopen("plain", "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    setenv("XDG_PICTURES_DIR", folder.file("plain/pictures").c_str(), 1);
    pressKey(SDLK_F12);
    releaseKey(SDLK_F12);
    pressKey(SDLK_F12);
    showFrame();
    EXPECT_TRUE(window().wasKeyPressed(SDLK_F12));
    struct stat info = {};
    ASSERT_EQ(stat("screenshot.tga", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_FALSE(window().quitWasRequested());
    unsetenv("XDG_PICTURES_DIR");
}
