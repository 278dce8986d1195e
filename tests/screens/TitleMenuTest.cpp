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

namespace {

// The mixer volume of every channel playing the sound; -1 when none plays it, or when two
// disagree.
int volumeOfChannelsPlaying(Mix_Chunk* sound)
{
    int volume = -1;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (!Mix_Playing(channel) || Mix_GetChunk(channel) != sound)
            continue;
        const int own = Mix_Volume(channel, -1);
        if (volume >= 0 && own != volume)
            return -1;
        volume = own;
    }
    return volume;
}

}  // namespace

// Options > Graphics > Music volume and Effects volume, reached with the keys: each
// activation steps the level up, 10 wraps to 0, and the mixer hears it at once (the music's
// volume; the activation sound already playing); the file holds it once the page is left.
TEST_F(TitleMenuTest, VolumeEntriesStepUpWrapApplyAtOnceAndAreSavedOnLeavingThePage)
{
    struct Case {
        CMenuItem* CTitleMenu::*item;
        int COptions::*level;
        const char* label;  // before the count of "N"
        int downs;          // from the page's first entry
    };
    const Case cases[] = {
        {&CTitleMenu::musicItem, &COptions::musicVolume, "Music volume: ", 3},
        {&CTitleMenu::effectsItem, &COptions::effectsVolume, "Effects volume: ", 4},
    };
    struct Step {
        int presses;  // of Enter, since the last step
        int level;
        int mixerVolume;  // of a full volume at the level's gain, truncated
    };
    const Step steps[] = {{1, 0, 0}, {5, 5, 32}, {4, 9, 103}, {1, 10, 128}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        title->menu->currentPage = title->mainPage;
        title->mainPage->selected = 0;
        for (SDLKey key : {SDLK_DOWN, SDLK_RETURN, SDLK_RETURN})
            press(key);
        ASSERT_EQ(title->menu->currentPage, title->graphicsPage);
        for (int i = 0; i < c.downs; ++i)
            press(SDLK_DOWN);
        EXPECT_STREQ((title->*c.item)->text, (std::string(c.label) + "10").c_str());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.level);
            for (int i = 0; i < step.presses; ++i)
                press(SDLK_RETURN);
            EXPECT_EQ(game().options->*c.level, step.level);
            EXPECT_STREQ((title->*c.item)->text,
                         (std::string(c.label) + std::to_string(step.level)).c_str());
            if (c.level == &COptions::musicVolume) {
                EXPECT_EQ(Mix_VolumeMusic(-1), step.mixerVolume);
                continue;
            }
            EXPECT_EQ(volumeOfChannelsPlaying(game().assets->sndMenuUp), step.mixerVolume);
            if (step.level == 0) {  // silent: moving the selection starts no sound
                const int moving = channelsPlaying(game().assets->sndMenuMove);
                press(SDLK_UP);
                EXPECT_EQ(channelsPlaying(game().assets->sndMenuMove), moving);
                press(SDLK_DOWN);
            }
        }
        COptions saved;
        saved.load();
        EXPECT_EQ(saved.*c.level, COptions::kMaxVolume);  // not yet: the page is still open
        title->graphicsPage->selected = title->graphicsPage->itemCount() - 1;  // Back to options
        press(SDLK_RETURN);
        ASSERT_EQ(title->menu->currentPage, title->optionsPage);
        saved.load();
        EXPECT_EQ(saved.*c.level, 0);
        EXPECT_EQ(game().modeController->mode, Title);
    }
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
