// Whole frames of the screens through CGame::frame: what the title shows, and the GL state
// the credits, title and level screens leave from one frame to the next.
#include "game/screens/CreditsScreen.h"
#include "game/core/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/MenuPage.h"
#include "game/core/ModeController.h"
#include "game/screens/TitleMenu.h"
#include "support/GameFixture.h"
#include "support/GameScreens.h"
#include "support/WindowPicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class ScreenFrameTest : public GameTest {
protected:
    CModeController& state() { return *game().modeController; }

    // The key (if any) is tapped, then a frame runs one step, which reads it, and draws.
    void frameWithOneStep(SDLKey key)
    {
        if (key != SDLK_UNKNOWN)
            tapKey(key);
        advanceClock(26);
        game().frame();
    }

    static GLint integer(GLenum name)
    {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    }

    // Pixels of a block of the back buffer: how many are orange text (1, 0.5, 0) and how
    // many are white.
    struct Tally {
        int orange = 0, white = 0, hot = 0;  // hot: red and bright, blue low (the logo's metal)
    };
    Tally tally(int x, int y, int width, int height)
    {
        std::vector<Rgb> pixels(size_t(width) * height);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        Tally t;
        for (const Rgb& c : pixels) {
            if (c.r > 200 && c.g > 100 && c.g < 160 && c.b < 40)
                ++t.orange;
            if (c.r > 200 && c.g > 200 && c.b > 200)
                ++t.white;
            if (c.r > 160 && c.b < 100)
                ++t.hot;
        }
        return t;
    }
};

}  // namespace

TEST_F(ScreenFrameTest, TitleFrameShowsTheLitLogoAndTheSelectedEntryInOrange)
{
    state().setMode(Title);
    game().titleMenu->mainPage->selected = 0;
    frameWithOneStep(SDLK_DOWN);  // Options
    ASSERT_EQ(game().titleMenu->mainPage->selected, 1);

    // The logo spans 100..700 x 346..536; its letters glow over a good part of that, where
    // the stars alone are white and few.
    const Tally logo = tally(100, 346, 600, 190);
    EXPECT_GT(logo.hot, 600 * 190 / 50);

    // The entries' lines start at y 140 and go down 18 a line, centred on x 400.
    const char* const entries[] = {"Start Game", "Options", "Exit"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(entries[i]);
        const Tally line = tally(320, 140 - 18 * i, 160, 16);
        if (i == 1) {
            EXPECT_GT(line.orange, 20);
            EXPECT_LT(line.white, line.orange / 5);  // a star or two may shine through
        } else {
            EXPECT_GT(line.white, 20);
            EXPECT_EQ(line.orange, 0);
        }
    }
}

// Title frames run through the window as the main loop runs them. One that would show the
// picture on screen again draws nothing and swaps nothing, and the window keeps a picture that
// is the same as a drawn frame's; a moved selection or an exposed window draws again.
TEST_F(ScreenFrameTest, TitleFrameWithNothingChangedIsSkippedAndKeepsTheDrawnPicture)
{
    state().setMode(Title);
    window().setFrameCallback(
        [&](Tz::OpenGL::CTzGLWindow*, Tz::OpenGL::CTzGLRenderer*) { game().frame(); });
    const Rgb marker{255, 0, 255};
    // One frame with one step; the back buffer holds the marker before it, so a frame that
    // leaves it drew nothing.
    auto stepFrame = [&](SDLKey key) {
        renderer().clearColor(1, 0, 1, 1);
        renderer().clearColor(1, 0, 1, 1);  // the first clear only sets the colour
        if (key != SDLK_UNKNOWN)
            tapKey(key);
        advanceClock(26);
        window().renderFrame();
        return !(readPixel(0, 0) == marker);
    };
    // The window system's own exposes come when they come (the new window's first one may
    // still be on its way): this test sends its own.
    SDL_EventState(SDL_VIDEOEXPOSE, SDL_IGNORE);
    ASSERT_TRUE(stepFrame(SDLK_UNKNOWN));  // the window is new
    const WindowPicture drawn = shownPicture();
    ASSERT_TRUE(GameScreens::showsTitle(drawn));

    EXPECT_FALSE(stepFrame(SDLK_UNKNOWN));
    EXPECT_EQ(shownPicture().rgb, drawn.rgb);

    SDL_Event expose = {};
    expose.type = SDL_VIDEOEXPOSE;
    sendEvent(expose);
    EXPECT_TRUE(stepFrame(SDLK_UNKNOWN));
    EXPECT_EQ(shownPicture().rgb, drawn.rgb);  // what the skipped frames kept on screen

    EXPECT_TRUE(stepFrame(SDLK_DOWN));
    EXPECT_NE(shownPicture().rgb, drawn.rgb);
    EXPECT_FALSE(stepFrame(SDLK_UNKNOWN));
}

TEST_F(ScreenFrameTest, ScreensAndTheSwitchesBetweenThemKeepTheGlStacksSteadyWithoutErrors)
{
    // The progress frames of the loading sequence have drawn already: they leave no error and
    // every stack at its base.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 1);
    EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(integer(GL_TEXTURE_STACK_DEPTH), 1);

    CTitleMenu& title = *game().titleMenu;
    struct Case {
        const char* what;
        std::function<void()> before;  // runs before the key is tapped
        SDLKey key;                    // SDLK_UNKNOWN: none
        GameMode shown;                // the mode the frame draws
    };
    const Case cases[] = {
        {"credits, first page", [] {}, SDLK_UNKNOWN, Credits},
        {"credits, second page",
         [&] {
             while (game().credits->stepsShown() < 150)
                 game().update();
         },
         SDLK_UNKNOWN, Credits},
        {"the credits give way to the title",
         [&] {
             while (game().credits->stepsShown() < CCreditsScreen::kLastStep)
                 game().update();
         },
         SDLK_UNKNOWN, Title},
        {"title, Options selected", [] {}, SDLK_DOWN, Title},
        {"options page", [] {}, SDLK_RETURN, Title},
        {"graphics page", [] {}, SDLK_RETURN, Title},
        {"back on the main page",
         [&] {
             title.menu->currentPage = title.mainPage;
             title.mainPage->selected = 0;
         },
         SDLK_UNKNOWN, Title},
        {"Start Game opens the level screen", [] {}, SDLK_RETURN, Loading},
        {"level screen, next level", [] {}, SDLK_UP, Loading},
        {"Escape goes back to the title", [] {}, SDLK_ESCAPE, Title},
        {"the title gives way to the credits", [&] { state().setMode(Credits); }, SDLK_UNKNOWN,
         Credits},
        {"Enter on the level screen launches", [&] { state().setMode(Loading); }, SDLK_RETURN,
         Launch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        frameWithOneStep(c.key);
        ASSERT_EQ(state().mode, c.shown);
        game().frame();  // and one more of the same screen
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), 1);
        EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), 1);
        EXPECT_EQ(integer(GL_TEXTURE_STACK_DEPTH), 1);
    }
}
