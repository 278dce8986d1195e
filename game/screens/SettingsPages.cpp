// The sound, controls and keys pages: their items, settings, key choosing and message.
#include "game/screens/SettingsPages.h"

#include <SDL/SDL_keysym.h>

#include <GL/glew.h>

#include <cstdio>

#include "engine/Audio.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/Options.h"
#include "game/craft/StickControls.h"
#include "game/screens/MenuPage.h"

using namespace Tz::OpenGL;

namespace {

// Adds three settings pages to a menu it is given and turns their activated items into option
// changes. The constructor builds the pages; after that act handles an item the menu handed back,
// while takeStep takes over the step's keys as long as choosing names an action waiting for its
// key. Changes go straight into the game's options and set changed, and leavePage writes them out.
// Labels are rebuilt from the options by refreshLabels, so it has to run after a change.
const float kSoundVolume = 1.0f;
const int kVolumeStep = 1;       // levels
const int kSensitivityStep = 5;
const int kDeadzoneStep = 5;     // percent
const float kMessageGap = 2;     // overlay units between the keys page's last line and the message

void setLabel(CMenuItem* item, const char* format, const char* text)
{
    // Sized like the item's own buffer, so a label too long for the item is cut here already.
    char label[CMenuItem::kTextSize];
    std::snprintf(label, sizeof label, format, text);
    item->setText(label);
}

void setNumberLabel(CMenuItem* item, const char* format, int number)
{
    char label[CMenuItem::kTextSize];
    std::snprintf(label, sizeof label, format, number);
    item->setText(label);
}

// A stepped setting's new value for the press.
void step(int& value, int lowest, int highest, int size, CMenu::Press press)
{
    value = CMenu::steppedValue(value, lowest, highest, size, press);
}

}  // namespace

CSettingsPages::CSettingsPages(CGame* game, CMenu* menu, CMenuPage* backPage,
                               const char* backLabel, const Placement& placement)
    : message(), game(game), menu(menu), choosing(-1), changed(false)
{
    // The three pages are created before their items because the controls and keys pages link to
    // each other and need both ids.
    soundPage = menu->addPage();
    controlsPage = menu->addPage();
    keysPage = menu->addPage();
    for (CMenuPage* page : {soundPage, controlsPage, keysPage}) {
        page->x = placement.x;
        page->y = placement.y;
        page->alignment = placement.alignment;
    }
    // The keys page holds a line per action plus two more, so it gets its own start and line
    // height in place of the shared ones.
    keysPage->y = placement.keysY;
    keysPage->lineHeight = placement.keysLineHeight;

    // The question marks are placeholders; refreshLabels at the end of the constructor writes the
    // real values.
    musicItem = soundPage->addItem("Music volume: ?", CMenuItem::Action, ActionMusicVolume);
    effectsItem = soundPage->addItem("Effects volume: ?", CMenuItem::Action, ActionEffectsVolume);
    soundPage->addItem(backLabel, CMenuItem::Link, backPage->id);

    invertYItem = controlsPage->addItem("Invert Y: ?", CMenuItem::Action, ActionInvertY);
    mouseItem = controlsPage->addItem("Mouse steering: ?", CMenuItem::Action, ActionMouseSteering);
    sensitivityItem = controlsPage->addItem("Mouse sensitivity: ?", CMenuItem::Action,
                                            ActionMouseSensitivity);
    deadzoneItem = controlsPage->addItem("Stick deadzone: ?", CMenuItem::Action,
                                         ActionStickDeadzone);
    controlsPage->addItem("Keys", CMenuItem::Link, keysPage->id);
    controlsPage->addItem(backLabel, CMenuItem::Link, backPage->id);

    // The two on/off items are stepped too, so Left and Right also reach act for them; there
    // either direction simply flips the setting.
    for (CMenuItem* setting : {musicItem, effectsItem, invertYItem, mouseItem, sensitivityItem,
                               deadzoneItem})
        setting->stepped = true;

    // The item's code is ActionFirstKey plus the action's index, and act subtracts it again. The
    // key codes must therefore stay one unbroken run that no other action code falls into.
    for (int action = 0; action < kKeyActionCount; ++action)
        keyItems[action] = keysPage->addItem("?", CMenuItem::Action, ActionFirstKey + action);
    keysPage->addItem("Restore defaults", CMenuItem::Action, ActionRestoreKeys);
    keysPage->addItem("Back to controls", CMenuItem::Link, controlsPage->id);

    refreshLabels();
}

void CSettingsPages::refreshLabels()
{
    const COptions& options = *game->options;
    setNumberLabel(musicItem, "Music volume: %d", options.musicVolume);
    setNumberLabel(effectsItem, "Effects volume: %d", options.effectsVolume);
    setLabel(invertYItem, "Invert Y: %s", options.invertY ? "Yes" : "No");
    setLabel(mouseItem, "Mouse steering: %s", options.mouseSteering ? "On" : "Off");
    setNumberLabel(sensitivityItem, "Mouse sensitivity: %d", options.mouseSensitivity);
    setNumberLabel(deadzoneItem, "Stick deadzone: %d %%", options.joyDeadzone);
    for (int action = 0; action < kKeyActionCount; ++action) {
        char label[CMenuItem::kTextSize];
        const char* name = keyName(options.keys[action]);
        // The action being chosen shows the prompt in place of its key. The invertY option is
        // passed on for the action's label, so flipping it calls for a refresh as well.
        std::snprintf(label, sizeof label, "%s: %s", actionLabel(action, options.invertY),
                      action == choosing ? "press a key" : name ? name : "?");
        keyItems[action]->setText(label);
    }
}

bool CSettingsPages::takeStep()
{
    // False leaves the step to the caller; no key has been read at this point.
    if (choosing < 0)
        return false;
    CTzGLWindow& window = *game->window;
    // Checked before the scan below, so Escape cancels and is not offered to chooseKey. The old
    // binding was not touched, so there is nothing to restore.
    if (window.wasKeyPressed(SDLK_ESCAPE)) {
        choosing = -1;
        message.clear();
        refreshLabels();
        return true;
    }
    // The lowest key pressed in the step, if any; the others are dropped with the step.
    for (int key = SDLK_FIRST + 1; key < CTzGLWindow::kKeyCount; ++key) {
        if (window.wasKeyPressed(key)) {
            chooseKey(key);
            break;
        }
    }
    // True even when no key was pressed: the choice holds on to the input until it ends, and the
    // menu must not move meanwhile.
    return true;
}

void CSettingsPages::chooseKey(int key)
{
    COptions& options = *game->options;
    CAssets& assets = *game->assets;
    const char* name = keyName(key);
    const int holder = actionUsingKey(options.keys, choosing, key);
    char text[128];
    // The tests run from the most specific answer to the most general: a reserved key is told by
    // its use, then an unsuitable key is refused, then a key already held by another action. A key
    // that passes them is bound.
    if (const char* use = reservedKeyUse(key)) {
        std::snprintf(text, sizeof text, "%s %s: press another key", name, use);
    } else if (!isBindableKey(key)) {
        std::snprintf(text, sizeof text, "%s cannot be used: press another key",
                      name ? name : "That key");
    } else if (holder >= 0) {
        std::snprintf(text, sizeof text, "%s is %s: press another key", name,
                      actionLabel(holder, options.invertY));
    } else {
        options.keys[choosing] = key;
        // Reset before keysChanged, because refreshLabels would otherwise still show "press a key"
        // for this action and not its new key.
        choosing = -1;
        message.clear();
        changed = true;
        keysChanged();
        game->audio->playSound(assets.sndMenuUp, kSoundVolume);
        return;
    }
    // A refused key leaves choosing as it was, so the next step waits for another key under this
    // message.
    message = text;
    game->audio->playSound(assets.sndMenuBad, kSoundVolume);
}

bool CSettingsPages::act(const CMenuItem* item, CMenu::Press press)
{
    COptions& options = *game->options;
    const int action = item->value;
    // A link's value is a page id, which could equal an action code, so the kind has to be tested
    // before the value is used.
    if (item->kind != CMenuItem::Action)
        return false;
    if (action >= ActionFirstKey && action < ActionFirstKey + kKeyActionCount) {
        choosing = action - ActionFirstKey;
        char text[128];
        std::snprintf(text, sizeof text, "Press a key for %s, Escape to cancel",
                      actionLabel(choosing, options.invertY));
        message = text;
        // Returns without setting changed: the options stay as they are until chooseKey accepts a
        // key.
        refreshLabels();
        return true;
    }
    switch (action) {
    case ActionMusicVolume:
        step(options.musicVolume, COptions::kMinVolume, COptions::kMaxVolume, kVolumeStep, press);
        // Passes the new volume on at once, so it does not wait for the options to be saved.
        game->applyVolumes();
        break;
    case ActionEffectsVolume:
        step(options.effectsVolume, COptions::kMinVolume, COptions::kMaxVolume, kVolumeStep,
             press);
        game->applyVolumes();
        break;
    case ActionInvertY:
        options.invertY = !options.invertY;
        break;
    case ActionMouseSteering:
        options.mouseSteering = !options.mouseSteering;
        break;
    case ActionMouseSensitivity:
        step(options.mouseSensitivity, COptions::kMinMouseSensitivity,
             COptions::kMaxMouseSensitivity, kSensitivityStep, press);
        break;
    case ActionStickDeadzone:
        step(options.joyDeadzone, COptions::kMinJoyDeadzone, COptions::kMaxJoyDeadzone,
             kDeadzoneStep, press);
        break;
    case ActionRestoreKeys:
        options.keys = defaultKeyBindings();
        message = "Default keys restored";
        keysChanged();
        break;
    // An unknown code is left to the caller, so a menu's owner can keep action items of its own
    // beside these pages.
    default:
        return false;
    }
    changed = true;
    refreshLabels();
    return true;
}

void CSettingsPages::keysChanged()
{
    refreshLabels();
    // The stick controls are told after a change to the bindings; writing options.keys alone does
    // not call them.
    game->stickControls->applyBindings();
}

void CSettingsPages::leavePage()
{
    // Cleared before the early return, so an old message does not reappear when the keys page is
    // opened again with nothing changed.
    message.clear();
    if (!changed)
        return;
    game->options->save();
    // Reset after saving, so leaving again without a new change does not write the options a
    // second time.
    changed = false;
}

// Lets a caller that altered an option by itself have it saved by the next leavePage.
void CSettingsPages::markChanged() { changed = true; }

void CSettingsPages::drawMessage(CTzGLRenderer& renderer, CTzGLFont& font) const
{
    if (menu->currentPage != keysPage || message.empty())
        return;
    // One line below the last item, less the gap. With y 500, lineHeight 16 and 10 items the last
    // item's bottom is at 356, and the message goes to 338, so its top at 354 stays 2 units clear.
    const float y = keysPage->y - keysPage->lineHeight * keysPage->itemCount() - kMessageGap;
    renderer.setDepthTest(false);
    renderer.setBlending(true);
    renderer.blendFunc(GL_SRC_ALPHA, GL_ONE);
    renderer.setColor(1, 1, 0.5f, 1);
    font.drawText(CTzGLVector3(keysPage->x, y, 0), message.c_str(), keysPage->lineHeight,
                  keysPage->textAlignment());
    renderer.setBlending(false);
    renderer.setDepthTest(true);
}

std::string CSettingsPages::pictureKey() const
{
    // Follows the same page test as drawMessage, so a message that is not shown does not alter the
    // key of another page.
    return menu->currentPage == keysPage ? "message " + message + "\n" : std::string();
}
