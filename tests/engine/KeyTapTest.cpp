// Quick taps through the real event handling and frame pacing: a press acts in the first
// step after it and in no later one.
#include "game/core/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/MenuPage.h"
#include "game/core/ModeController.h"
#include "game/screens/TitleMenu.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class KeyTapTest : public GameTest {
protected:
    CModeController& state() { return *game().modeController; }

    // The key goes down, and up again unless it stays held, before the next frame.
    void strike(SDLKey key, bool released)
    {
        pressKey(key);
        if (released)
            releaseKey(key);
    }
};

}  // namespace

TEST_F(KeyTapTest, APressBetweenFramesActsOnceWhetherTappedOrHeldAndHoweverManyStepsRun)
{
    struct Case {
        const char* what;
        bool released;
        Uint32 stallMs;  // 26: one step due; 101: four due, of which the frame runs two
    };
    const Case cases[] = {
        {"tapped, one step", true, 26},
        {"tapped, two steps", true, 101},
        {"held, two steps", false, 101},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().setMode(Title);
        game().titleMenu->menu->currentPage = game().titleMenu->mainPage;
        game().titleMenu->mainPage->selected = 0;  // Start Game
        strike(SDLK_RETURN, c.released);
        advanceClock(c.stallMs);
        game().frame();
        EXPECT_EQ(state().mode, Loading);
        releaseKey(SDLK_RETURN);

        state().setMode(Loading);  // the step clock from now, as after a finished catch-up
        state().level = 3;
        strike(SDLK_UP, c.released);
        advanceClock(c.stallMs);
        game().frame();
        EXPECT_EQ(state().level, 4);
        releaseKey(SDLK_UP);
    }
}

TEST_F(KeyTapTest, AKeyPressedDuringTheCreditsDoesNothingOnTheTitle)
{
    struct Case {
        const char* what;
        int stepsBefore;  // credit steps run before the press; the 241st gives way to the title
        bool released;
    };
    const Case cases[] = {
        {"tapped mid-credits", 100, true},
        {"held from mid-credits", 100, false},
        {"tapped before the last credit step", 240, true},
        {"held from before the last credit step", 240, false},
    };
    const int kCreditSteps = 241;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().setMode(Credits);
        game().titleMenu->menu->currentPage = game().titleMenu->mainPage;
        game().titleMenu->mainPage->selected = 0;  // Start Game, were Enter to act
        for (int step = 0; step < c.stepsBefore; ++step)
            game().update();
        strike(SDLK_RETURN, c.released);
        for (int step = c.stepsBefore; step < kCreditSteps; ++step)
            game().update();
        ASSERT_EQ(state().mode, Title);

        for (int step = 0; step < 3; ++step)
            game().update();
        EXPECT_EQ(state().mode, Title);
        EXPECT_EQ(game().titleMenu->menu->currentPage, game().titleMenu->mainPage);
        releaseKey(SDLK_RETURN);
    }
}
