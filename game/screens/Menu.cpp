// Menu pages, key handling and drawing.
#include "game/screens/Menu.h"

#include "engine/Audio.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"

#include <GL/glew.h>
#include <SDL/SDL_keysym.h>

#include <cstdio>

using namespace Tz::OpenGL;

namespace {

// Drives and draws a text menu made of linked pages. handleInput gathers the step's pointer data
// and passes it to handleKeys, which lets the pointer act first and reads keys if it did not; both
// routes end in stepSetting or enter, which fill the outputs and record lastPress. Drawing and
// pointer hits share itemBox, so the area that reacts is the area where the text stands.
// currentPage and its selected index are the state that input changes and drawing reads.
const float kSoundVolume = 1.0f;

// The keys the menu reads, each with the keypad's key for the same.
using KeyPair = int[2];
const KeyPair kUpKeys = {SDLK_UP, SDLK_KP8};
const KeyPair kDownKeys = {SDLK_DOWN, SDLK_KP2};
const KeyPair kLeftKeys = {SDLK_LEFT, SDLK_KP4};
const KeyPair kRightKeys = {SDLK_RIGHT, SDLK_KP6};
const KeyPair kEnterKeys = {SDLK_RETURN, SDLK_KP_ENTER};

// The first key's press, else the second's: a press of the second stays latched when the
// first was pressed too.
bool pressed(CTzGLWindow& window, const KeyPair& keys)
{
    return window.wasKeyPressed(keys[0]) || window.wasKeyPressed(keys[1]);
}

}  // namespace

bool CMenu::readsKey(int key)
{
    for (const KeyPair* keys : {&kUpKeys, &kDownKeys, &kLeftKeys, &kRightKeys, &kEnterKeys})
        if ((*keys)[0] == key || (*keys)[1] == key)
            return true;
    return false;
}

CMenuPage* CMenu::addPage()
{
    // The list keeps the page, so the returned pointer is for filling and placing it, not for
    // deleting. Ids count up from 1.
    CMenuPage* page = new CMenuPage(nextPageId++);
    pages.append(page);
    return page;
}

CMenuPage* CMenu::findPage(int id) const
{
    for (int i = 0; i < pages.size(); ++i)
        if (pages.at(i)->id == id)
            return pages.at(i);
    return nullptr;
}

CMenu::Box CMenu::itemBox(const CMenuPage& page, int index)
{
    const char* text = page.item(index)->text;
    const float left =
        float(CTzGLFont::textLeft(page.x, text, page.lineHeight, page.textAlignment()));
    // Lines run downwards from the page's y: with y 300 and lineHeight 18, item 2 has its bottom
    // at 264 and its top at 282.
    const float bottom = page.y - float(index) * page.lineHeight;
    return Box{left, left + float(CTzGLFont::textWidth(text, page.lineHeight)), bottom,
               bottom + page.lineHeight};
}

int CMenu::itemAt(const CMenuPage& page, float x, float y)
{
    for (int i = 0; i < page.itemCount(); ++i)
        if (itemBox(page, i).contains(x, y))
            return i;
    return -1;
}

bool CMenu::handleInput(CGame* game, CMenuItem*& item, bool& activated)
{
    const CStepInput& input = game->stepInput;
    Pointer pointer;
    if (currentPage != nullptr && input.menuPointerActed()) {
        pointer.x = input.menuPointerX;
        pointer.y = input.menuPointerY;
        pointer.moved = input.menuPointerMoved;
        pointer.clicked = input.menuClicked;
        pointer.wheelUp = input.menuWheelUp;
        pointer.wheelDown = input.menuWheelDown;
        if (pointer.clicked) {
            CModeController& mode = *game->modeController;
            // The click is taken from the fire controls even when it lands beside the items, so a
            // click in the menu does not also fire a shot.
            mode.fireHeld = mode.fireButtonDown = mode.fireClicked = false;
        }
    }
    return handleKeys(*game->window, *game->audio, game->assets->sndMenuMove,
                      game->assets->sndMenuUp, item, activated, pointer);
}

bool CMenu::handleKeys(CTzGLWindow& window, CAudio& audio, Mix_Chunk* moveSound,
                       Mix_Chunk* activateSound, CMenuItem*& item, bool& activated,
                       const Pointer& pointer)
{
    if (currentPage == nullptr)
        return false;
    // Cleared before anything is read, so a step that activates nothing leaves null and false, not
    // the previous step's item.
    item = nullptr;
    activated = false;
    CMenuPage* page = currentPage;

    const bool wheel = pointer.wheelUp != pointer.wheelDown;  // both in one step: no notch
    // A resting pointer gives -1; otherwise it would pull the selection back on each step and the
    // keys could not move it away.
    const int under = pointer.moved || pointer.clicked || wheel
                          ? itemAt(*page, pointer.x, pointer.y)
                          : -1;
    if (under >= 0) {
        if (under != page->selected) {
            page->selected = under;
            audio.playSound(moveSound, kSoundVolume);
        }
        CMenuItem* hit = page->item(under);
        if (pointer.clicked && hit->stepped) {
            const Box box = itemBox(*page, under);
            // The middle itself counts as the right half: for a box from 300 to 420, x 359 steps
            // down and x 360 steps up.
            const Press half = pointer.x < (box.left + box.right) / 2 ? Press::left : Press::right;
            return stepSetting(hit, half, audio, moveSound, item, activated);
        }
        if (pointer.clicked)
            return enter(hit, audio, activateSound, item, activated);
        if (wheel && hit->stepped)
            return stepSetting(hit, pointer.wheelUp ? Press::right : Press::left, audio,
                               moveSound, item, activated);
    }

    // Move the selection: the Down group is not read when Up was pressed.
    if (pressed(window, kUpKeys)) {
        if (page->selected > 0) {
            --page->selected;
            audio.playSound(moveSound, kSoundVolume);
        }
    } else if (pressed(window, kDownKeys)) {
        // On an empty page the limit is -1, so the selection stays at 0.
        if (page->selected < page->itemCount() - 1) {
            ++page->selected;
            audio.playSound(moveSound, kSoundVolume);
        }
    }

    // Left and Right choose a setting one step down or up; elsewhere they stay unread.
    CMenuItem* selected = page->selectedItem();
    // The Left and Right latches are read for stepped items alone, so on other items a press is
    // not used up here.
    if (selected != nullptr && selected->stepped) {
        // Press::enter stands for "neither key" here, as Enter itself is read further down.
        Press press = Press::enter;
        if (pressed(window, kLeftKeys))
            press = Press::left;
        else if (pressed(window, kRightKeys))
            press = Press::right;
        if (press != Press::enter)
            return stepSetting(selected, press, audio, moveSound, item, activated);
    }

    if (!pressed(window, kEnterKeys))
        return false;

    // Activate the selected item; a page without items does nothing.
    CMenuItem* chosen = page->selectedItem();
    if (chosen == nullptr)
        return false;
    return enter(chosen, audio, activateSound, item, activated);
}

// Changes no value itself: the owner reads lastPress and works out the new setting, for example
// with steppedValue.
bool CMenu::stepSetting(CMenuItem* setting, Press press, CAudio& audio, Mix_Chunk* moveSound,
                        CMenuItem*& item, bool& activated)
{
    item = setting;
    activated = true;
    lastPress = press;
    audio.playSound(moveSound, kSoundVolume);
    return true;
}

bool CMenu::enter(CMenuItem* chosen, CAudio& audio, Mix_Chunk* activateSound, CMenuItem*& item,
                  bool& activated)
{
    if (chosen->kind == CMenuItem::Link) {
        // Looked up before any output is set, so a link to a missing page returns false with item
        // still null, and without a sound.
        CMenuPage* target = findPage(chosen->value);
        if (target == nullptr)
            return false;
        currentPage = target;
        // A page opened by a link starts at its first item, whatever was selected there on the
        // last visit.
        target->selected = 0;
    }
    // A followed link is handed back as well, so the owner can tell that the page changed.
    item = chosen;
    activated = true;
    lastPress = Press::enter;
    audio.playSound(activateSound, kSoundVolume);
    return true;
}

int CMenu::steppedValue(int value, int lowest, int highest, int step, Press press)
{
    if (press == Press::left) {
        // Down to the multiple of step below: 10 -> 5, 7 -> 5.
        const int down = ((value + step - 1) / step - 1) * step;
        return down < lowest ? lowest : down;
    }
    // Wrapping is for Enter alone; Right at the highest value goes on to the clamp below and stays
    // there.
    if (press == Press::enter && value >= highest)
        return lowest;
    const int up = (value / step + 1) * step;  // 10 -> 15, 7 -> 10, 1 -> 5
    // The highest value need not be a multiple of step: with highest 18 and step 5, 15 goes to 20
    // and is cut to 18, and Left then returns to 15.
    return up > highest ? highest : up;
}

void CMenu::draw(CGame* game) { drawPage(*game->renderer, *game->assets->font); }

std::string CMenu::pictureKey() const
{
    if (currentPage == nullptr)
        return "no page";
    const CMenuPage& page = *currentPage;
    // Floats in hexadecimal: exact, so a moved page never reads as the same picture.
    char head[128];
    std::snprintf(head, sizeof head, "page %a %a %a %d, selected %d\n", page.x, page.y,
                  page.lineHeight, page.textAlignment(), page.selected);
    std::string key = head;
    // Labels belong in the key because an owner may rewrite them while page and selection stay the
    // same.
    for (int i = 0; i < page.itemCount(); ++i)
        key.append(page.item(i)->text).append("\n");
    return key;
}

void CMenu::drawPage(CTzGLRenderer& renderer, CTzGLFont& font)
{
    if (currentPage == nullptr)
        return;
    const CMenuPage& page = *currentPage;

    renderer.setLayoutOrtho();
    renderer.setDepthTest(false);
    renderer.setBlending(true);
    // Additive blending: the text brightens what is already on the screen, so the background has
    // to be drawn before the menu.
    renderer.blendFunc(GL_SRC_ALPHA, GL_ONE);

    for (int i = 0; i < page.itemCount(); ++i) {
        if (i == page.selected)
            renderer.setColor(1, 0.5f, 0, 1);
        else
            renderer.setColor(1, 1, 1, 1);
        font.drawText(CTzGLVector3(page.x, itemBox(page, i).bottom, 0), page.item(i)->text,
                      page.lineHeight, page.textAlignment());
    }

    // Blending and depth testing are set back for whatever is drawn next; the layout projection
    // stays loaded.
    renderer.setBlending(false);
    renderer.setDepthTest(true);
}
