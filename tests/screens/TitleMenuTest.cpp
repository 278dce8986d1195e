// The title screen's menu: its pages, the option toggles, starting a game and leaving.
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/screens/Menu.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/screens/SettingsPages.h"
#include "game/screens/TitleMenu.h"
#include "support/ScreenFixture.h"
#include "support/MixerProbe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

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
    // Options > Graphics: Dust, Terrain Detail; Options > Controls: Invert Y, Mouse steering.
    // Enter, Left and Right each flip a toggle.
    struct Case {
        int optionsEntry, entry;
        bool COptions::*option;
        std::function<CMenuItem*()> item;
        const char *offLabel, *onLabel;
    };
    const Case cases[] = {
        {0, 0, &COptions::dust, [this] { return title->dustItem; }, "Dust: Off", "Dust: On"},
        {0, 1, &COptions::terrainHD, [this] { return title->terrainItem; },
         "Terrain Detail: Normal", "Terrain Detail: High"},
        {2, 0, &COptions::invertY, [this] { return title->settings->invertYItem; },
         "Invert Y: No", "Invert Y: Yes"},
        {2, 1, &COptions::mouseSteering, [this] { return title->settings->mouseItem; },
         "Mouse steering: Off", "Mouse steering: On"},
    };
    for (SDLKey key : {SDLK_RETURN, SDLK_LEFT, SDLK_RIGHT}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.offLabel);
            COptions& options = *game().options;
            options.*c.option = false;
            title->refreshLabels();
            title->menu->currentPage = title->optionsPage;
            title->optionsPage->selected = c.optionsEntry;
            press(SDLK_RETURN);
            ASSERT_NE(title->menu->currentPage, title->optionsPage);
            title->menu->currentPage->selected = c.entry;
            CMenuItem* item = c.item();
            EXPECT_STREQ(item->text, c.offLabel);

            press(key);
            EXPECT_TRUE(options.*c.option);
            EXPECT_STREQ(item->text, c.onLabel);
            press(key);
            EXPECT_FALSE(options.*c.option);
            EXPECT_STREQ(item->text, c.offLabel);
            EXPECT_EQ(game().modeController->mode, Title);
        }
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

// Options > Sound > Music volume and Effects volume, reached with the keys: each
// activation steps the level up, 10 wraps to 0, and the mixer hears it at once (the music's
// volume; the activation sound already playing); the file holds it once the page is left.
TEST_F(TitleMenuTest, VolumeEntriesStepUpWrapApplyAtOnceAndAreSavedOnLeavingThePage)
{
    struct Case {
        CMenuItem* CSettingsPages::*item;
        int COptions::*level;
        const char* label;  // before the count of "N"
        int downs;          // from the page's first entry
    };
    const Case cases[] = {
        {&CSettingsPages::musicItem, &COptions::musicVolume, "Music volume: ", 0},
        {&CSettingsPages::effectsItem, &COptions::effectsVolume, "Effects volume: ", 1},
    };
    CSettingsPages& settings = *title->settings;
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
        for (SDLKey key : {SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_RETURN})
            press(key);
        ASSERT_EQ(title->menu->currentPage, settings.soundPage);
        for (int i = 0; i < c.downs; ++i)
            press(SDLK_DOWN);
        EXPECT_STREQ((settings.*c.item)->text, (std::string(c.label) + "10").c_str());
        for (const Step& step : steps) {
            SCOPED_TRACE(step.level);
            for (int i = 0; i < step.presses; ++i)
                press(SDLK_RETURN);
            EXPECT_EQ(game().options->*c.level, step.level);
            EXPECT_STREQ((settings.*c.item)->text,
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
        settings.soundPage->selected = settings.soundPage->itemCount() - 1;  // Back to options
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
    title->menu->currentPage = title->settings->controlsPage;
    title->settings->controlsPage->selected = 0;
    press(SDLK_RETURN);  // Invert Y
    endGame();

    COptions saved;
    saved.load();
    EXPECT_NE(saved.dust, before.dust);
    EXPECT_NE(saved.terrainHD, before.terrainHD);
    EXPECT_NE(saved.invertY, before.invertY);
}

namespace {

// What an options page's setting shows and holds.
struct Shown {
    std::string label;
    int value;
    bool operator==(const Shown& o) const { return label == o.label && value == o.value; }
};
void PrintTo(const Shown& s, std::ostream* os) { *os << '"' << s.label << "\" " << s.value; }

}  // namespace

// Options > Controls and Options > Sound, reached with the keys: Left and Right step a value
// on the grid of its step and stop at its ends; Enter steps it up and wraps from the highest
// to the lowest. The options file holds the values once the page is left, not before.
TEST_F(TitleMenuTest, SettingsStepWithLeftRightAndEnterAndAreSavedOnLeavingThePage)
{
    struct Press {
        SDLKey key;
        int times;
        int value;  // after the presses
    };
    struct Case {
        int optionsEntry, entry;
        int COptions::*setting;
        const char* format;  // the label, of the value
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {2, 2, &COptions::mouseSensitivity, "Mouse sensitivity: %d",
         {{SDLK_RIGHT, 1, 15}, {SDLK_LEFT, 1, 10}, {SDLK_LEFT, 2, 1}, {SDLK_LEFT, 1, 1},
          {SDLK_RETURN, 1, 5}, {SDLK_RIGHT, 30, 100}, {SDLK_RETURN, 1, 1}, {SDLK_KP6, 3, 15}}},
        {2, 3, &COptions::joyDeadzone, "Stick deadzone: %d %%",
         {{SDLK_RIGHT, 1, 20}, {SDLK_LEFT, 5, 0}, {SDLK_RETURN, 3, 15}, {SDLK_RIGHT, 20, 90},
          {SDLK_RETURN, 1, 0}, {SDLK_KP4, 1, 0}, {SDLK_RIGHT, 1, 5}}},
        {1, 0, &COptions::musicVolume, "Music volume: %d",
         {{SDLK_LEFT, 1, 9}, {SDLK_RIGHT, 2, 10}, {SDLK_LEFT, 12, 0}, {SDLK_RETURN, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        title->menu->currentPage = title->mainPage;
        title->mainPage->selected = 0;
        press(SDLK_DOWN);
        press(SDLK_RETURN);  // Options
        for (int i = 0; i < c.optionsEntry; ++i)
            press(SDLK_DOWN);
        press(SDLK_RETURN);
        for (int i = 0; i < c.entry; ++i)
            press(SDLK_DOWN);
        CMenuPage* page = title->menu->currentPage;
        CMenuItem* item = page->selectedItem();
        const int before = COptions().*c.setting;
        for (const Press& p : c.presses) {
            for (int i = 0; i < p.times; ++i)
                press(p.key);
            char label[CMenuItem::kTextSize];
            std::snprintf(label, sizeof label, c.format, p.value);
            EXPECT_EQ((Shown{item->text, game().options->*c.setting}), (Shown{label, p.value}));
        }
        COptions saved;
        saved.load();
        EXPECT_EQ(saved.*c.setting, before);  // not yet: the page is still open
        page->selected = page->itemCount() - 1;  // Back to options
        press(SDLK_RETURN);
        ASSERT_EQ(title->menu->currentPage, title->optionsPage);
        saved.load();
        EXPECT_EQ(saved.*c.setting, c.presses.back().value);
    }
}

// Options > Controls > Keys, with the keys: Enter on an action waits for a key and binds it;
// a key another action of a shared context holds, or one the game keeps, is refused with a
// message and the page goes on waiting; Escape stops waiting and changes nothing; Restore
// defaults puts every key back. The file holds the bindings once the page is left.
TEST_F(TitleMenuTest, KeysPageBindsRefusesCancelsAndRestoresDefaults)
{
    CSettingsPages& settings = *title->settings;
    for (SDLKey key : {SDLK_DOWN, SDLK_RETURN, SDLK_DOWN, SDLK_DOWN, SDLK_RETURN})
        press(key);  // Options, Controls
    ASSERT_EQ(title->menu->currentPage, settings.controlsPage);
    settings.controlsPage->selected = 4;
    press(SDLK_RETURN);  // Keys
    ASSERT_EQ(title->menu->currentPage, settings.keysPage);
    CMenuPage& page = *settings.keysPage;
    COptions& options = *game().options;
    auto choose = [&](int entry) {
        page.selected = entry;
        press(SDLK_RETURN);
    };

    // Turn left to J.
    EXPECT_STREQ(settings.keyItems[KeyTurnLeft]->text, "Turn left: Left");
    choose(KeyTurnLeft);
    EXPECT_TRUE(settings.choosingKey());
    EXPECT_STREQ(settings.keyItems[KeyTurnLeft]->text, "Turn left: press a key");
    EXPECT_EQ(settings.message, "Press a key for Turn left, Escape to cancel");
    press(SDLK_j);
    EXPECT_FALSE(settings.choosingKey());
    EXPECT_EQ(options.keys[KeyTurnLeft], SDLK_j);
    EXPECT_STREQ(settings.keyItems[KeyTurnLeft]->text, "Turn left: J");
    EXPECT_EQ(settings.message, "");

    // Refused while waiting: a key of a shared context, the keypad's second key of another
    // action, the keys the game keeps (F12, the menus' Enter, the quit's Right Alt), a lock
    // key. Up, Down and Enter wait as keys, not as the menu's.
    struct Refusal {
        SDLKey key;
        const char* message;
    };
    const Refusal refusals[] = {
        {SDLK_a, "A is Faster: press another key"},
        {SDLK_j, "J is Turn left: press another key"},
        {SDLK_KP6, "Numpad 6 is Turn right: press another key"},
        {SDLK_F12, "F12 saves screenshots: press another key"},
        {SDLK_RETURN, "Enter chooses in the menus: press another key"},
        {SDLK_KP_ENTER, "Numpad Enter chooses in the menus: press another key"},
        {SDLK_RALT, "Right Alt quits with Escape: press another key"},
        {SDLK_CAPSLOCK, "Caps Lock cannot be used: press another key"},
        {SDLK_DOWN, "Down is Nose down: press another key"},
    };
    choose(KeyFire);
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        press(r.key);
        EXPECT_TRUE(settings.choosingKey());
        EXPECT_EQ(settings.message, r.message);
        EXPECT_EQ(options.keys[KeyFire], SDLK_SPACE);
        EXPECT_EQ(page.selected, KeyFire);
    }
    press(SDLK_ESCAPE);  // cancels the waiting only: still on the page
    EXPECT_FALSE(settings.choosingKey());
    EXPECT_EQ(options.keys[KeyFire], SDLK_SPACE);
    EXPECT_STREQ(settings.keyItems[KeyFire]->text, "Fire: Space");
    EXPECT_EQ(settings.message, "");
    EXPECT_EQ(title->menu->currentPage, settings.keysPage);
    EXPECT_EQ(game().modeController->mode, Title);

    // On the ground "a" is the airlock's and "z" free: the airlock may take Z, systems
    // (read in flight too) may not take Z.
    choose(KeyAirlock);
    press(SDLK_z);
    EXPECT_EQ(options.keys[KeyAirlock], SDLK_z);
    choose(KeySystems);
    press(SDLK_z);
    EXPECT_EQ(settings.message, "Z is Slower: press another key");
    press(SDLK_ESCAPE);

    COptions saved;
    saved.load();
    EXPECT_EQ(saved.keys, defaultKeyBindings());  // not yet: the page is still open
    page.selected = page.itemCount() - 1;  // Back to controls
    press(SDLK_RETURN);
    ASSERT_EQ(title->menu->currentPage, settings.controlsPage);
    saved.load();
    EXPECT_EQ(saved.keys[KeyTurnLeft], SDLK_j);
    EXPECT_EQ(saved.keys[KeyAirlock], SDLK_z);

    // Restore defaults, then leave: the file holds no binding.
    settings.controlsPage->selected = 4;
    press(SDLK_RETURN);  // Keys
    choose(kKeyActionCount);
    EXPECT_EQ(options.keys, defaultKeyBindings());
    EXPECT_EQ(settings.message, "Default keys restored");
    EXPECT_STREQ(settings.keyItems[KeyTurnLeft]->text, "Turn left: Left");
    EXPECT_NE(title->pictureKey().find("Default keys restored"), std::string::npos);
    page.selected = page.itemCount() - 1;
    press(SDLK_RETURN);
    COptions restored;
    restored.load();
    EXPECT_EQ(restored.keys, defaultKeyBindings());
    std::ifstream file(configFolder() + "/veldraxis.options");
    std::string line;
    while (std::getline(file, line))
        EXPECT_EQ(line.find("keys."), std::string::npos) << line;
}
