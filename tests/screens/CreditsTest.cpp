// The credits: the fade curve of the two pages and the hand-over to the title.
#include "engine/TzGLRenderer.h"
#include "game/screens/CreditsScreen.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

TEST(CreditsFade, EachPageFadesInHoldsAndFadesOut)
{
    struct Case { int step, page; float opacity; };
    const Case cases[] = {
        {0, 1, 0},        // page 1 starts fully transparent
        {20, 1, 0.5f},
        {40, 1, 1},       // fully opaque from here
        {80, 1, 1},       // last opaque step
        {119, 1, 0.025f}, // last step of page 1
        {120, 2, 0},      // page 2 starts fully transparent
        {160, 2, 1},
        {239, 2, 0.025f},
        {240, 0, 0},      // nothing but the black background
    };
    for (const Case& c : cases) {
        float opacity = -1;
        EXPECT_EQ(CCreditsScreen::pageAt(c.step, opacity), c.page) << "step " << c.step;
        EXPECT_NEAR(opacity, c.opacity, 1e-6f) << "step " << c.step;
    }
}

// Steps with the same page and opacity draw the same picture; any fade step or page turn does not.
TEST_F(GameTest, CreditsPictureKeyIsTheSameOnlyWhileAPageHoldsAtFullOpacity)
{
    struct Case {
        int step;  // compared with the step after it
        bool sameAsNext;
    };
    const Case cases[] = {{0, false}, {39, false}, {40, true}, {79, true},
                          {80, false}, {119, false}, {159, false}, {160, true}, {240, true}};
    CCreditsScreen& credits = *game().credits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        credits.reset();
        for (int i = 0; i < c.step; ++i)
            credits.update();
        const std::string key = credits.pictureKey();
        credits.update();
        EXPECT_EQ(credits.pictureKey() == key, c.sameAsNext);
    }
}

TEST_F(GameTest, CreditsGiveWayToTheTitleOnTheirTwoHundredAndFortyFirstStep)
{
    CModeController& state = *game().modeController;
    ASSERT_EQ(state.mode, Credits);
    for (int i = 0; i < 240; ++i)
        game().update();
    EXPECT_EQ(state.mode, Credits);
    game().update();
    EXPECT_EQ(state.mode, Title);

    state.setMode(Credits);  // entering again starts from the first step
    EXPECT_EQ(game().credits->stepsShown(), 0);
}

TEST_F(GameTest, CreditsLogoAppearsWithItsPageOpacity)
{
    // The Korvelund logo fills the middle of page 1: black at step 0, lit at step 40.
    auto logoCentre = [&](int steps) {
        game().credits->reset();
        for (int i = 0; i < steps; ++i)
            game().credits->update();
        renderer().beginFrame();
        game().credits->draw();
        renderer().endFrame();
        return readPixel(400, 328);
    };
    EXPECT_EQ(logoCentre(0), (Rgb{0, 0, 0}));
    Rgb lit = logoCentre(40);
    EXPECT_GT(lit.r + lit.g + lit.b, 0);
}
