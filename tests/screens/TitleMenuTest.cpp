// The title screen's menu: its pages, the option toggles, starting a game and leaving.
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/screens/Menu.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/screens/TitleMenu.h"
#include "support/ScreenFixture.h"
#include "support/MixerProbe.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TitleMenuTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        game().modeController->setMode(Title);
        title = game().titleMenu;
    }
    void press(SDLKey key) { stepWithKeys({key}); }

    CTitleMenu* title = nullptr;
};

}  // namespace

TEST_F(TitleMenuTest, TogglingAnOptionTwiceRestoresOptionAndLabel)
{
    // Options > Graphics: Dust, Terrain Detail; Options > Controls: Invert Y.
    struct Case {
        int optionsEntry, entry;
        bool COptions::*option;
        CMenuItem* CTitleMenu::*item;
        const char *offLabel, *onLabel;
    };
    const Case cases[] = {
        {0, 0, &COptions::dust, &CTitleMenu::dustItem, "Dust: Off", "Dust: On"},
        {0, 1, &COptions::terrainHD, &CTitleMenu::terrainItem, "Terrain Detail: Normal",
         "Terrain Detail: High"},
        {1, 0, &COptions::invertY, &CTitleMenu::invertYItem, "Invert Y: No", "Invert Y: Yes"},
    };
    for (const Case& c : cases) {
        COptions& options = *game().options;
        options.*c.option = false;
        title->refreshLabels();
        title->menu->currentPage = title->optionsPage;
        title->optionsPage->selected = c.optionsEntry;
        press(SDLK_RETURN);
        ASSERT_NE(title->menu->currentPage, title->optionsPage);
        title->menu->currentPage->selected = c.entry;
        CMenuItem* item = title->*c.item;
        EXPECT_STREQ(item->text, c.offLabel);

        press(SDLK_RETURN);
        EXPECT_TRUE(options.*c.option);
        EXPECT_STREQ(item->text, c.onLabel);
        press(SDLK_RETURN);
        EXPECT_FALSE(options.*c.option);
        EXPECT_STREQ(item->text, c.offLabel);
        EXPECT_EQ(game().modeController->mode, Title);
    }
}

// Options > Graphics > Picture, reached with the keys from the main page: each activation
// steps Fast, Full, Auto and round again, from the default Auto.
TEST_F(TitleMenuTest, PictureEntryCyclesFastFullAuto)
{
    for (SDLKey key : {SDLK_DOWN, SDLK_RETURN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN})
        press(key);
    ASSERT_EQ(title->menu->currentPage, title->graphicsPage);
    EXPECT_STREQ(title->qualityItem->text, "Picture: Auto");
    struct Step { int quality; const char* label; };
    const Step steps[] = {{COptions::QualityFast, "Picture: Fast"},
                          {COptions::QualityFull, "Picture: Full"},
                          {COptions::QualityAuto, "Picture: Auto"},
                          {COptions::QualityFast, "Picture: Fast"}};
    for (const Step& step : steps) {
        press(SDLK_RETURN);
        EXPECT_EQ(game().options->quality, step.quality);
        EXPECT_STREQ(title->qualityItem->text, step.label);
    }
    EXPECT_EQ(game().modeController->mode, Title);
}

TEST_F(TitleMenuTest, StartGameGoesToTheLevelScreenWithTwoActivationSounds)
{
    press(SDLK_RETURN);
    EXPECT_EQ(game().modeController->mode, Loading);
    EXPECT_EQ(channelsPlaying(game().assets->sndMenuUp), 2);
}

TEST_F(TitleMenuTest, ExitAsksTheWindowToQuit)
{
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    EXPECT_FALSE(window().quitWasRequested());
    press(SDLK_RETURN);
    EXPECT_TRUE(window().quitWasRequested());
}

TEST_F(TitleMenuTest, OptionsFileWrittenAtExitHoldsTheToggles)
{
    COptions before = *game().options;
    title->menu->currentPage = title->graphicsPage;
    press(SDLK_RETURN);  // Dust
    press(SDLK_DOWN);
    press(SDLK_RETURN);  // Terrain Detail
    title->menu->currentPage = title->controlsPage;
    title->controlsPage->selected = 0;
    press(SDLK_RETURN);  // Invert Y
    endGame();

    COptions saved;
    saved.load();
    EXPECT_NE(saved.dust, before.dust);
    EXPECT_NE(saved.terrainHD, before.terrainHD);
    EXPECT_NE(saved.invertY, before.invertY);
}
