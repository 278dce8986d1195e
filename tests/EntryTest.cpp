// The program entry: the banner, and the callbacks the window calls.
#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <cstdio>
#include <string>

#include "app/Entry.h"
#include "game/Game.h"
#include "game/ModeController.h"
#include "support/GameFixture.h"

using namespace Tz::OpenGL;

// Checks the program entry from outside: the banner is compared byte for byte, escape codes
// included, and the callbacks are driven with mouse input, a clock advance and a frame. The mouse
// tests send buttons or motion through the fixture, then read the mode controller's flags and
// SDL's cursor state. Steps run only where a test calls update() or renders a frame, so a test can
// look at the state between an event and the step that consumes it.
TEST(Banner, PrintsTitleVersionAndCreditsExactly)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    printBanner(out);
    // A stream just written to must be repositioned before it is read.
    std::rewind(out);
    std::string text;
    // An int keeps EOF distinct from every byte value.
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
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // checked here before the window and game are used.
        ASSERT_FALSE(HasFatalFailure());
        theWindow = &window();
        theGame = &game();
        installCallbacks(&window());
        // Cursor visibility is SDL's own state, and a test that ends with the mouse captured
        // leaves it hidden.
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
    // Rows build on each other: the flags are the state expected after the row, so "right down
    // releases" still expects fire, held since the third row.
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
    // No step runs between press and release, so the release alone must not clear the flag.
    releaseMouseButton(SDL_BUTTON_LEFT, 10, 20);
    EXPECT_TRUE(game().modeController->fireHeld);  // what the next step reads
    game().update();
    EXPECT_FALSE(game().modeController->fireHeld);
}

TEST_F(EntryTest, CapturingTheMouseMovesThePointerToTheWindowCentre)
{
    // Starts off centre, so that only the warp can explain the final position.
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
    // 26 ms holds one whole 25 ms step; the spare millisecond must not count, hence + 25 below.
    advanceClock(26);
    window().renderFrame();
    EXPECT_EQ(game().lastUpdateTicks, kStartTicks + 25);
}
