// The menu widget: selection keys, links and actions, its sounds, and drawing of a page.
#include "engine/Audio.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLImageReader.h"
#include "engine/TzGLTexture.h"
#include "game/screens/Menu.h"
#include "support/MixerProbe.h"
#include "support/WindowFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Tz::OpenGL;

namespace {

// A real window, the real mixer on the dummy driver, and two silent sounds long enough to
// still be playing when a test looks: which one played is read back from the mixer's channels.
class MenuTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        audio = new CAudio();
        silence.assign(44100 * 4 * 2, 0);  // two seconds of 16-bit stereo
        moveSound = Mix_QuickLoad_RAW(silence.data(), Uint32(silence.size()));
        upSound = Mix_QuickLoad_RAW(silence.data(), Uint32(silence.size()));
        main = menu.addPage();
        other = menu.addPage();
        main->addItem("Start", CMenuItem::Action, 1);
        main->addItem("Other page", CMenuItem::Link, other->id);
        main->addItem("Quit", CMenuItem::Action, 0);
        other->addItem("First", CMenuItem::Action, 5);
        other->addItem("Second", CMenuItem::Action, 6);
        menu.currentPage = main;
    }
    void TearDown() override
    {
        audio->haltChannel(-1);
        audio->freeSound(moveSound);
        audio->freeSound(upSound);
        delete audio;
        WindowTest::TearDown();
    }

    bool pressAndStep(SDLKey key)  // a key held for one step of the menu
    {
        pressKey(key);
        bool result = step();
        releaseKey(key);
        return result;
    }
    // One simulation step of the menu, with what the pointer did, ended as the game ends it.
    bool step(const CMenu::Pointer& pointer = CMenu::Pointer())
    {
        item = nullptr;
        activated = false;
        bool result =
            menu.handleKeys(window(), *audio, moveSound, upSound, item, activated, pointer);
        window().endStep();
        return result;
    }

    CAudio* audio = nullptr;
    std::vector<Uint8> silence;
    Mix_Chunk* moveSound = nullptr;
    Mix_Chunk* upSound = nullptr;
    CMenu menu;
    CMenuPage* main = nullptr;
    CMenuPage* other = nullptr;
    CMenuItem* item = nullptr;
    bool activated = false;

    // Leftmost lit column of a window row (the window is 800 x 600, so one overlay unit is
    // one pixel); -1 when the row is dark.
    int leftmostLit(int y)
    {
        for (int x = 0; x < kWidth; ++x) {
            Rgb c = readPixel(x, y);
            if (c.r > 0 || c.g > 0 || c.b > 0)
                return x;
        }
        return -1;
    }
};

}  // namespace

TEST_F(MenuTest, SelectionStopsSilentlyAtBothEndsOfTheList)
{
    EXPECT_FALSE(pressAndStep(SDLK_UP));
    EXPECT_EQ(main->selected, 0);
    EXPECT_EQ(channelsPlaying(moveSound), 0);

    pressAndStep(SDLK_DOWN);
    pressAndStep(SDLK_KP2);
    EXPECT_EQ(main->selected, 2);
    EXPECT_EQ(channelsPlaying(moveSound), 2);

    pressAndStep(SDLK_DOWN);
    EXPECT_EQ(main->selected, 2);
    EXPECT_EQ(channelsPlaying(moveSound), 2);

    pressAndStep(SDLK_KP8);
    EXPECT_EQ(main->selected, 1);
    EXPECT_EQ(channelsPlaying(moveSound), 3);
}

TEST_F(MenuTest, UpAndDownInOneStepMoveUpOnlyAndDownIsNotKeptForALaterStep)
{
    main->selected = 1;
    pressKey(SDLK_UP);
    pressKey(SDLK_DOWN);
    step();
    EXPECT_EQ(main->selected, 0);
    EXPECT_EQ(channelsPlaying(moveSound), 1);

    step();  // the Down press belonged to the step before
    EXPECT_EQ(main->selected, 0);
}

TEST_F(MenuTest, UpAndEnterInOneStepActivateTheNewlySelectedItem)
{
    main->selected = 1;
    pressKey(SDLK_UP);
    pressKey(SDLK_RETURN);
    ASSERT_TRUE(step());
    EXPECT_TRUE(activated);
    EXPECT_EQ(item, main->item(0));
    EXPECT_EQ(menu.currentPage, main);
}

TEST_F(MenuTest, ActionIsHandedBackWhileLinkOpensItsPageAtTheTop)
{
    // Action: returned with the flag; page and selection stay; the activation sound plays.
    main->selected = 2;
    ASSERT_TRUE(pressAndStep(SDLK_KP_ENTER));
    EXPECT_TRUE(activated);
    EXPECT_EQ(item, main->item(2));
    EXPECT_EQ(menu.currentPage, main);
    EXPECT_EQ(main->selected, 2);
    EXPECT_EQ(channelsPlaying(upSound), 1);

    // Link: the linked page opens with its first item selected, whatever it had before.
    other->selected = 1;
    main->selected = 1;
    ASSERT_TRUE(pressAndStep(SDLK_RETURN));
    EXPECT_EQ(item, main->item(1));
    EXPECT_EQ(menu.currentPage, other);
    EXPECT_EQ(other->selected, 0);
    EXPECT_EQ(channelsPlaying(upSound), 2);
    EXPECT_EQ(channelsPlaying(moveSound), 0);
}

// Left and Right (and keypad 4 and 6) hand back a stepped setting with the way it was
// pressed and the move sound; on any other item they do nothing, and Enter on a setting is
// an Enter.
TEST_F(MenuTest, LeftAndRightChooseOnlyASteppedSetting)
{
    CMenuItem* setting = main->addItem("Volume: 5", CMenuItem::Action, 7);
    setting->stepped = true;
    struct Case {
        int selected;
        SDLKey key;
        bool handedBack;
        CMenu::Press press;
    };
    const Case cases[] = {
        {3, SDLK_LEFT, true, CMenu::Press::left},
        {3, SDLK_KP4, true, CMenu::Press::left},
        {3, SDLK_RIGHT, true, CMenu::Press::right},
        {3, SDLK_KP6, true, CMenu::Press::right},
        {3, SDLK_RETURN, true, CMenu::Press::enter},
        {0, SDLK_RIGHT, false, CMenu::Press::enter},  // an action: "Start" is not started
        {1, SDLK_LEFT, false, CMenu::Press::enter},   // a link is not followed
    };
    int moves = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        main->selected = c.selected;
        menu.currentPage = main;
        EXPECT_EQ(pressAndStep(c.key), c.handedBack);
        EXPECT_EQ(menu.currentPage, main);
        if (!c.handedBack) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        EXPECT_EQ(item, setting);
        EXPECT_EQ(menu.lastPress, c.press);
        if (c.press != CMenu::Press::enter)
            ++moves;
        EXPECT_EQ(channelsPlaying(moveSound), moves);
    }
}

// The pointer, on a page of three lines and a setting: it selects the line under it, and a
// click or the wheel acts on that line; a step on which it did nothing reads no pointer at
// all, wherever it was left.
TEST_F(MenuTest, ThePointerSelectsTheLineUnderItAndClicksOrTurnsTheWheelOnIt)
{
    main->x = 400;
    main->y = 300;
    CMenuItem* setting = main->addItem("Volume: 5", CMenuItem::Action, 7);
    setting->stepped = true;
    // A point across line `line`'s box at `across` (0 its left edge, 1 its right), half way up.
    auto at = [&](int line, float across) {
        const CMenu::Box box = CMenu::itemBox(*main, line);
        CMenu::Pointer pointer;
        pointer.x = box.left + across * (box.right - box.left);
        pointer.y = (box.bottom + box.top) / 2;
        return pointer;
    };
    auto moved = [](CMenu::Pointer p) { p.moved = true; return p; };
    auto clicked = [](CMenu::Pointer p) { p.clicked = true; return p; };
    auto wheel = [](CMenu::Pointer p, bool up, bool down) {
        p.wheelUp = up;
        p.wheelDown = down;
        return p;
    };
    CMenu::Pointer onTopEdgeOfLine1 = at(1, 0.5f);
    onTopEdgeOfLine1.y = CMenu::itemBox(*main, 1).top;  // the line above's bottom edge
    CMenu::Pointer aboveThePage = at(0, 0.5f);
    aboveThePage.y += main->lineHeight;

    struct Case {
        const char* what;
        int before;       // the line selected before the step
        CMenu::Pointer pointer;
        int selected;     // afterwards
        bool moveSound;   // the selection moved, or a setting stepped
        int handedBack;   // the line handed back, or -1
        CMenu::Press press;
        CMenuPage* page;  // afterwards
    };
    const Case cases[] = {
        {"moved over a line", 0, moved(at(2, 0.1f)), 2, true, -1, CMenu::Press::enter, main},
        {"moved over the selected line", 0, moved(at(0, 0.9f)), 0, false, -1, CMenu::Press::enter,
         main},
        {"an edge shared by two lines is the upper one's", 0, moved(onTopEdgeOfLine1), 0, false, -1,
         CMenu::Press::enter, main},
        {"moved off the page", 1, moved(aboveThePage), 1, false, -1, CMenu::Press::enter, main},
        {"left of a line's text", 1, moved(at(2, -0.05f)), 1, false, -1, CMenu::Press::enter, main},
        {"a stale place over a line", 1, at(2, 0.5f), 1, false, -1, CMenu::Press::enter, main},
        {"a click on an action", 1, clicked(at(2, 0.5f)), 2, true, 2, CMenu::Press::enter, main},
        {"a click on a link", 1, clicked(at(1, 0.5f)), 1, false, 1, CMenu::Press::enter, other},
        {"a click off the page", 1, clicked(aboveThePage), 1, false, -1, CMenu::Press::enter, main},
        {"a click on a setting's left half", 1, clicked(at(3, 0.3f)), 3, true, 3,
         CMenu::Press::left, main},
        {"a click on its right half", 1, clicked(at(3, 0.7f)), 3, true, 3, CMenu::Press::right, main},
        {"the wheel up over a setting", 1, wheel(at(3, 0.1f), true, false), 3, true, 3,
         CMenu::Press::right, main},
        {"the wheel down over it", 1, wheel(at(3, 0.9f), false, true), 3, true, 3,
         CMenu::Press::left, main},
        {"the wheel both ways in a step", 1, wheel(at(3, 0.5f), true, true), 1, false, -1,
         CMenu::Press::enter, main},
        {"the wheel over an action selects it only", 1, wheel(at(2, 0.5f), true, false), 2, true, -1,
         CMenu::Press::enter, main},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu.currentPage = main;
        main->selected = c.before;
        other->selected = 1;
        audio->haltChannel(-1);
        menu.lastPress = CMenu::Press::enter;
        const bool handedBack = step(c.pointer);
        EXPECT_EQ(handedBack, c.handedBack >= 0);
        EXPECT_EQ(item, c.handedBack >= 0 ? main->item(c.handedBack) : nullptr);
        EXPECT_EQ(menu.lastPress, c.press);
        EXPECT_EQ(menu.currentPage, c.page);
        EXPECT_EQ(main->selected, c.selected);
        EXPECT_EQ(channelsPlaying(moveSound) > 0, c.moveSound);
        if (c.page == other) {
            EXPECT_EQ(other->selected, 0);
        }
    }
}

TEST(MenuSteps, ASettingStepsOnTheGridOfItsStepStopsAtItsEndsAndEnterWraps)
{
    using Press = CMenu::Press;
    struct Case {
        int value, lowest, highest, step;
        Press press;
        int expected;
    };
    const Case cases[] = {
        {5, 0, 10, 1, Press::right, 6},   {5, 0, 10, 1, Press::left, 4},
        {10, 0, 10, 1, Press::right, 10}, {0, 0, 10, 1, Press::left, 0},
        {10, 0, 10, 1, Press::enter, 0},  {9, 0, 10, 1, Press::enter, 10},
        {10, 1, 100, 5, Press::right, 15}, {10, 1, 100, 5, Press::left, 5},
        {7, 1, 100, 5, Press::right, 10},  {7, 1, 100, 5, Press::left, 5},
        {5, 1, 100, 5, Press::left, 1},    {1, 1, 100, 5, Press::left, 1},
        {1, 1, 100, 5, Press::enter, 5},   {98, 1, 100, 5, Press::right, 100},
        {100, 1, 100, 5, Press::enter, 1}, {100, 1, 100, 5, Press::right, 100},
        {90, 0, 90, 5, Press::enter, 0},   {0, 0, 90, 5, Press::left, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMenu::steppedValue(c.value, c.lowest, c.highest, c.step, c.press), c.expected)
            << c.value << " in " << c.lowest << ".." << c.highest << " by " << c.step
            << ", press " << int(c.press);
}

TEST_F(MenuTest, LinkToMissingPageAndEnterOnEmptyPageActivateNothing)
{
    CMenuPage* empty = menu.addPage();
    main->addItem("Nowhere", CMenuItem::Link, 99);

    main->selected = 3;
    EXPECT_FALSE(pressAndStep(SDLK_RETURN));
    EXPECT_FALSE(activated);
    EXPECT_EQ(item, nullptr);
    EXPECT_EQ(menu.currentPage, main);
    EXPECT_EQ(main->selected, 3);

    menu.currentPage = empty;
    pressKey(SDLK_DOWN);
    pressKey(SDLK_RETURN);
    EXPECT_FALSE(step());
    EXPECT_EQ(empty->selected, 0);
    EXPECT_EQ(menu.currentPage, empty);
    EXPECT_EQ(channelsPlaying(upSound) + channelsPlaying(moveSound), 0);
}

TEST_F(MenuTest, WithoutCurrentPageNothingIsReadAndOutputsStayUntouched)
{
    menu.currentPage = nullptr;
    pressKey(SDLK_RETURN);
    CMenuItem* sentinel = main->item(0);
    item = sentinel;
    activated = true;
    CMenu::Pointer click;
    click.clicked = true;
    EXPECT_FALSE(menu.handleKeys(window(), *audio, moveSound, upSound, item, activated, click));
    EXPECT_EQ(item, sentinel);
    EXPECT_TRUE(activated);
    EXPECT_TRUE(window().wasKeyPressed(SDLK_RETURN));  // the press is still there for its owner
}

TEST_F(MenuTest, PageIsDrawnWithItsAlignmentAndUnknownAlignmentIsCentred)
{
    // Every glyph cell of this font is solid white, so each character is a filled square
    // of the line height: the text's left edge is readable from the pixels.
    TgaImage white;
    white.width = white.height = 16;
    white.bitsPerPixel = 32;
    white.format = GL_RGBA;
    white.pixels.assign(16 * 16 * 4, 255);
    CTzGLTexture glyphs;
    glyphs.upload(white);
    CTzGLFont font(&glyphs);

    main->x = 400;
    main->y = 300;
    main->lineHeight = 16;  // "Start" is 5 x 0.625 x 16 = 50 overlay units (= pixels) wide
    struct Case { int alignment, leftEdge; };
    const Case cases[] = {{0, 400}, {1, 375}, {2, 350}, {5, 375}, {-1, 375}};
    for (const Case& c : cases) {
        main->alignment = c.alignment;
        renderer().beginFrame();
        renderer().clearColor(0, 0, 0, 1);
        menu.drawPage(renderer(), font);
        renderer().endFrame();
        EXPECT_EQ(leftmostLit(308), c.leftEdge) << "alignment " << c.alignment;
        // The pointer goes by the same place: the first item's box starts there.
        EXPECT_EQ(CMenu::itemBox(*main, 0).left, float(c.leftEdge)) << "alignment " << c.alignment;
    }

    // The selected line is orange, the others white, one line height apart, each filling
    // its box from the bottom up to just below the top (the last glyph's cell reaches past
    // its advance, so the lit text may go on beyond the box's right edge).
    EXPECT_EQ(readPixel(400, 308), (Rgb{255, 128, 0}));
    EXPECT_EQ(readPixel(400, 308 - 16), (Rgb{255, 255, 255}));
    for (int i = 0; i < main->itemCount(); ++i) {
        SCOPED_TRACE(i);
        const CMenu::Box box = CMenu::itemBox(*main, i);
        EXPECT_EQ(box.top - box.bottom, main->lineHeight);
        EXPECT_FALSE(readPixel(int(box.left), int(box.bottom)) == (Rgb{0, 0, 0}));
        EXPECT_FALSE(readPixel(int(box.right) - 1, int(box.top) - 1) == (Rgb{0, 0, 0}));
    }
}

TEST_F(MenuTest, PictureKeyChangesWithEverythingThePageShowsAndOnlyWithThat)
{
    struct Case {
        const char* what;
        std::function<void()> change;
        bool changesKey;
    };
    const Case cases[] = {
        {"a step without keys", [&] { step(); }, false},
        {"selection moved", [&] { pressAndStep(SDLK_DOWN); }, true},
        {"Up at the top", [&] { pressAndStep(SDLK_UP); }, false},
        {"label rewritten", [&] { main->item(2)->setText("Exit"); }, true},
        {"label rewritten with its own text",
         [&] {
             const std::string text = main->item(2)->text;
             main->item(2)->setText(text.c_str());
         },
         false},
        {"link followed", [&] {
             main->selected = 1;
             pressAndStep(SDLK_RETURN);
         }, true},
        {"page moved", [&] { main->y += 1; }, true},
        {"alignment", [&] { main->alignment = CMenuPage::AlignLeft; }, true},
        {"no page", [&] { menu.currentPage = nullptr; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu.currentPage = main;
        main->selected = 0;
        const std::string before = menu.pictureKey();
        c.change();
        EXPECT_EQ(menu.pictureKey() != before, c.changesKey);
    }
}
