// The menus played by the mouse through the window's real pointer events, on a 4:3 and a
// 16:9 window: the title's pages, the keys page, the pause menu, and a recording of it all.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Entry.h"
#include "engine/TzGLLayout.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLWindow.h"
#include "game/core/Game.h"
#include "game/core/GameChecksum.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/core/Recording.h"
#include "game/screens/Menu.h"
#include "game/screens/MenuPage.h"
#include "game/screens/SettingsPages.h"
#include "game/screens/TitleMenu.h"
#include "game/world/World.h"
#include "support/GameFixture.h"
#include "support/TestFolder.h"

using namespace Tz::OpenGL;

namespace {

struct Shape {
    const char* name;
    int width, height;  // pixels
};

const int kStepsToPlay = 20000;  // far more than the launch takes

// The game as the entry wires it (the mouse callback reaches theGame), on the title, in a
// window of the shape under test. The pointer is never captured unless a test captures it.
class MenuMouseTest : public GameTest, public ::testing::WithParamInterface<Shape> {
protected:
    void windowSize(int& width, int& height) const override
    {
        width = GetParam().width;
        height = GetParam().height;
    }
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        theWindow = &window();
        theGame = &game();
        installCallbacks(&window());
        SDL_ShowCursor(1);
        game().modeController->setMode(Title);
    }
    void TearDown() override
    {
        endReplay();
        theGame = nullptr;
        theWindow = nullptr;
        GameTest::TearDown();
    }

    CTitleMenu& title() { return *game().titleMenu; }
    CMenu& titleMenu() { return *title().menu; }
    CSettingsPages& titleSettings() { return *title().settings; }
    static bool cursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

    // The pixel the mouse reports (origin top left) at `across` over a line of the page (0
    // its text's left edge, 1 its right), half way up, through the layout the window shows.
    void pixelAt(const CMenuPage& page, int line, float across, int& x, int& y)
    {
        const CTzGLLayout& layout = renderer().layout();
        const CMenu::Box box = CMenu::itemBox(page, line);
        x = int(std::floor(layout.windowX(box.left + across * (box.right - box.left))));
        y = window().getHeight() - 1 - int(std::floor(layout.windowY((box.bottom + box.top) / 2)));
    }
    void hover(const CMenuPage& page, int line)
    {
        int x, y;
        pixelAt(page, line, 0.5f, x, y);
        moveMouse(x, y);
        game().update();
    }
    // Moved there, pressed for a step, let go for another.
    void click(const CMenuPage& page, int line, float across = 0.5f)
    {
        int x, y;
        pixelAt(page, line, across, x, y);
        moveMouse(x, y);
        pressMouseButton(SDL_BUTTON_LEFT, x, y);
        game().update();
        releaseMouseButton(SDL_BUTTON_LEFT, x, y);
        game().update();
    }
    void turnWheel(const CMenuPage& page, int line, bool up)
    {
        int x, y;
        pixelAt(page, line, 0.5f, x, y);
        const Uint8 button = up ? SDL_BUTTON_WHEELUP : SDL_BUTTON_WHEELDOWN;
        pressMouseButton(button, x, y);
        releaseMouseButton(button, x, y);
        game().update();
    }
    void tap(SDLKey key)
    {
        tapKey(key);
        game().update();
    }
    // From the title's main page by clicks: Start Game, then Enter on the level screen, and
    // steps until the craft is flown by hand.
    void clickIntoPlay()
    {
        click(*title().mainPage, 0);
        ASSERT_EQ(game().modeController->mode, Loading);
        tap(SDLK_RETURN);
        const CModeController& state = *game().modeController;
        for (int steps = 0; !(state.mode == Play && state.flightState == Manual) &&
                            steps < kStepsToPlay;
             ++steps)
            game().update();
        ASSERT_EQ(state.mode, Play);
        ASSERT_EQ(state.flightState, Manual);
    }

    // A fresh game plays the file back, on a window of the given size, to its end or its
    // first divergence.
    const CRecordingPlayer& playBack(const std::string& file, int width, int height)
    {
        CRecording recording;
        EXPECT_TRUE(recording.readFile(file)) << recording.problemText;
        COptions options;
        options.readText(recording.header.options);
        theGame = nullptr;
        endGame();
        resizeWindow(width, height);
        freezeClock(kStartTicks);
        ::testing::internal::CaptureStderr();  // the loading lines
        replay.reset(new CGame(&window(), &options));
        ::testing::internal::GetCapturedStderr();
        replay->startPlayback(new CRecordingPlayer(std::move(recording)));
        const CRecordingPlayer& player = *replay->player;
        while (!player.finished() && player.divergedAt() == 0)
            replay->update();
        return player;
    }
    void endReplay()
    {
        if (!replay)
            return;
        Mix_HaltChannel(-1);  // the mixer closes with the game
        replay.reset();
    }

    std::unique_ptr<CGame> replay;
};

}  // namespace

// Hovering selects without choosing; clicks follow links; a setting steps down on its left
// half and up on its right half, and with the wheel; Back returns and saves.
TEST_P(MenuMouseTest, TheTitlesPagesArePlayedByThePointer)
{
    COptions& options = *game().options;
    options.musicVolume = 5;
    title().refreshLabels();

    hover(*title().mainPage, 2);  // Exit
    EXPECT_EQ(title().mainPage->selected, 2);
    EXPECT_FALSE(window().quitWasRequested());
    game().update();  // a step without the pointer: the selection stays where it was put
    EXPECT_EQ(title().mainPage->selected, 2);

    click(*title().mainPage, 1);  // Options
    ASSERT_EQ(titleMenu().currentPage, title().optionsPage);
    click(*title().optionsPage, 1);  // Sound
    CMenuPage& sound = *titleSettings().soundPage;
    ASSERT_EQ(titleMenu().currentPage, &sound);

    struct Move {
        const char* what;
        float across;  // over the music volume's line; -1: the wheel up, -2: down
        int volume;
    };
    const Move moves[] = {
        {"left half", 0.2f, 4},  {"right half", 0.8f, 5}, {"right half again", 0.6f, 6},
        {"wheel up", -1, 7},     {"wheel down", -2, 6},   {"left of centre", 0.45f, 5},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        if (m.across >= 0)
            click(sound, 0, m.across);
        else
            turnWheel(sound, 0, m.across == -1);
        EXPECT_EQ(options.musicVolume, m.volume);
        EXPECT_EQ(titleMenu().currentPage, &sound);
    }
    EXPECT_EQ(sound.selected, 0);

    click(sound, 2);  // Back to options
    EXPECT_EQ(titleMenu().currentPage, title().optionsPage);
    COptions saved;
    saved.load(false);
    EXPECT_EQ(saved.musicVolume, 5);
}

// A click is no key: on the keys page, waiting for one, it binds nothing and the page waits
// on until Escape.
TEST_P(MenuMouseTest, AClickWhileTheKeysPageWaitsForAKeyBindsNothing)
{
    click(*title().mainPage, 1);  // Options
    click(*title().optionsPage, 2);  // Controls
    click(*titleSettings().controlsPage, 4);  // Keys
    CMenuPage& keys = *titleSettings().keysPage;
    ASSERT_EQ(titleMenu().currentPage, &keys);
    const KeyBindings before = game().options->keys;

    click(keys, 0);
    ASSERT_TRUE(titleSettings().choosingKey());
    click(keys, 1);
    click(keys, keys.itemCount() - 2);  // Restore defaults
    EXPECT_TRUE(titleSettings().choosingKey());
    EXPECT_EQ(keys.selected, 0);
    EXPECT_TRUE(game().options->keys == before);

    tap(SDLK_ESCAPE);
    EXPECT_FALSE(titleSettings().choosingKey());
    EXPECT_TRUE(game().options->keys == before);
}

// Resume by a click: the click is the menu's, so the button still held fires nothing, and
// only a new press fires. While the mouse is captured the pointer is hidden and the menu
// does not take it.
TEST_P(MenuMouseTest, ThePauseMenuResumesByAClickThatFiresNothing)
{
    clickIntoPlay();
    ASSERT_FALSE(HasFatalFailure());
    CModeController& state = *game().modeController;
    CWorld& world = *game().world;
    const CMenuPage& pause = *world.pausePage;

    // Captured: the click at Resume's place is the guns' (the menu leaves it).
    pressMouseButton(SDL_BUTTON_RIGHT, 10, 10);
    ASSERT_TRUE(state.mouseGrabbed);
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(state.paused);
    EXPECT_FALSE(cursorShown());
    click(pause, 0);
    EXPECT_TRUE(state.paused);

    // Let go: the pointer shows and the menu takes it.
    pressMouseButton(SDL_BUTTON_RIGHT, 10, 10);
    ASSERT_FALSE(state.mouseGrabbed);
    EXPECT_TRUE(cursorShown());
    hover(pause, 2);
    EXPECT_EQ(pause.selected, 2);
    int x, y;
    pixelAt(pause, 0, 0.5f, x, y);
    moveMouse(x, y);
    pressMouseButton(SDL_BUTTON_LEFT, x, y);
    game().update();
    EXPECT_FALSE(state.paused);
    for (int i = 0; i < 5; ++i)
        game().update();
    EXPECT_EQ(world.projectiles.size(), 0u);
    releaseMouseButton(SDL_BUTTON_LEFT, x, y);
    game().update();

    pressMouseButton(SDL_BUTTON_LEFT, x, y);  // no menu now: the guns'
    game().update();
    releaseMouseButton(SDL_BUTTON_LEFT, x, y);
    EXPECT_GT(world.projectiles.size(), 0u);
}

// The title's pages and the pause menu played by the mouse, recorded: played back on a
// window of another shape, every checkpoint matches and the game ends as it did.
TEST_P(MenuMouseTest, ARecordingWithMenuClicksPlaysBackOnAnyWindowShape)
{
    TestFolder folder;
    const std::string path = folder.file("menus.rec");
    CRecordingHeader header;
    header.program = "Veldraxis test";
    header.heightmaps = heightmapsHash();
    header.options = game().options->text();
    header.startsOnTitle = true;
    CRecorder* recorder = new CRecorder();
    ASSERT_TRUE(recorder->open(path, header));
    game().startRecording(recorder);

    const bool dust = game().options->dust;
    click(*title().mainPage, 1);      // Options
    click(*title().optionsPage, 0);   // Graphics
    click(*title().graphicsPage, 0, 0.8f);  // Dust
    hover(*title().graphicsPage, 2);
    turnWheel(*title().graphicsPage, 2, true);  // Picture
    click(*title().graphicsPage, 3);  // Back to options
    click(*title().optionsPage, 3);   // Back to main menu
    ASSERT_EQ(titleMenu().currentPage, title().mainPage);
    ASSERT_NE(game().options->dust, dust);
    const int quality = game().options->quality;
    clickIntoPlay();
    ASSERT_FALSE(HasFatalFailure());
    tap(SDLK_ESCAPE);
    ASSERT_TRUE(game().modeController->paused);
    click(*game().world->pausePage, 0);  // Resume
    ASSERT_FALSE(game().modeController->paused);
    for (int i = 0; i < 40; ++i)
        game().update();

    const std::uint32_t finalState = gameChecksum(game());
    recorder->finish();
    const std::uint64_t recorded = recorder->stepsWritten();

    // 4:3 plays on 16:9 and the other way round.
    const Shape& shape = GetParam();
    const bool wide = shape.width * 3 > shape.height * 4;
    const CRecordingPlayer& player =
        wide ? playBack(path, shape.width, shape.width * 3 / 4)
             : playBack(path, shape.height * 16 / 9, shape.height);
    EXPECT_EQ(player.divergedAt(), 0u);
    EXPECT_EQ(player.stepsDone(), recorded);
    EXPECT_EQ(replay->options->dust, !dust);
    EXPECT_EQ(replay->options->quality, quality);
    EXPECT_EQ(replay->modeController->mode, Play);
    EXPECT_FALSE(replay->modeController->paused);
    EXPECT_EQ(gameChecksum(*replay), finalState);
}

INSTANTIATE_TEST_SUITE_P(Shapes, MenuMouseTest,
                         ::testing::Values(Shape{"FourByThree", 800, 600},
                                           Shape{"SixteenByNine", 1024, 576}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });
