// The level screen: changing the level, launching, going back, and what the doors show.
#include "engine/TzGLRenderer.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/screens/LoadingScreen.h"
#include "game/core/ModeController.h"
#include "support/MixerProbe.h"
#include "support/ScreenFixture.h"

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

namespace {

class LoadingScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        game().modeController->setMode(Loading);
    }
    CModeController& state() { return *game().modeController; }
};

}  // namespace

TEST_F(LoadingScreenTest, LevelKeysStayWithinOneToSixteenAndSoundOnlyWhenTheLevelMoves)
{
    struct Case { int level; SDLKey key; int expected; int sounds; };
    const Case cases[] = {
        {16, SDLK_UP, 16, 0},    // already at the top: nothing
        {1, SDLK_DOWN, 1, 0},    // already at the bottom: nothing
        {7, SDLK_UP, 8, 1},
        {7, SDLK_KP8, 8, 1},
        {7, SDLK_DOWN, 6, 1},
        {7, SDLK_KP2, 6, 1},
        {5, SDLK_x, 999, 0},     // the test level, beyond 16
        {999, SDLK_UP, 16, 0},   // Up brings it back to the top, silently
        {999, SDLK_DOWN, 998, 1},
    };
    for (const Case& c : cases) {
        Mix_HaltChannel(-1);
        state().level = c.level;
        stepWithKeys({c.key});
        EXPECT_EQ(state().level, c.expected) << c.level << " with key " << c.key;
        EXPECT_EQ(channelsPlaying(game().assets->sndMenuMove), c.sounds)
            << c.level << " with key " << c.key;
        EXPECT_EQ(state().mode, Loading);
    }
}

TEST_F(LoadingScreenTest, UpAndDownInOneStepRaiseTheLevelOnly)
{
    state().level = 4;
    stepWithKeys({SDLK_UP, SDLK_DOWN});
    EXPECT_EQ(state().level, 5);
}

TEST_F(LoadingScreenTest, EnterLaunchesWithItsMessageInManualFlight)
{
    stepWithKeys({SDLK_RETURN});
    EXPECT_EQ(state().mode, Launch);
    EXPECT_STREQ(state().statusText, "Preparing for launch");
    EXPECT_EQ(state().flightState, Manual);
    EXPECT_EQ(channelsPlaying(game().assets->sndMessage), 1);
    EXPECT_EQ(channelsPlaying(game().assets->sndMenuUp), 1);
}

TEST_F(LoadingScreenTest, EnterAndEscapeInOneStepEndOnTheTitleWithItsMusic)
{
    stepWithKeys({SDLK_RETURN, SDLK_ESCAPE});
    EXPECT_EQ(state().mode, Title);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(LoadingScreenTest, LowerDoorShowsTheLevelWithAtLeastTwoDigits)
{
    // Each digit is one dark blob on the light door: count the groups of columns holding
    // black text in the band of the number (window rows, measured on this 800 x 600 view).
    auto digitsShown = [&](int level) {
        state().level = level;
        renderer().beginFrame();
        game().loadingScreen->draw();
        renderer().endFrame();
        return darkColumnRuns(250, 550, 230, 265);  // the number's band, window pixels
    };
    EXPECT_EQ(digitsShown(7), 2);    // "07"
    EXPECT_EQ(digitsShown(16), 2);   // "16"
    EXPECT_EQ(digitsShown(999), 3);  // "999"
}

TEST_F(LoadingScreenTest, CockpitIsDrawnOverTheTunnel)
{
    // In the tunnel the craft sits at the ground's height or below it, so the clearance lamp
    // column (lower left of the panel, never dimmed) is lit yellow from bottom to top.
    renderer().beginFrame();
    game().loadingScreen->draw();
    renderer().endFrame();
    for (int y : {21, 71, 111}) {
        Rgb lamp = readPixel(221, y);
        EXPECT_GT(lamp.r, 150) << y;
        EXPECT_GT(lamp.g, 150) << y;
        EXPECT_LT(lamp.b, 80) << y;
    }
}
