// The sound, controls and keys pages, shared by the title's options and the pause menu.
#pragma once

#include <string>

#include "game/core/KeyActions.h"
#include "game/screens/Menu.h"

class CGame;
class CMenuItem;
class CMenuPage;
namespace Tz::OpenGL {
class CTzGLFont;
class CTzGLRenderer;
}  // namespace Tz::OpenGL

// CSettingsPages: adds three pages to a menu its owner keeps (the title menu, the pause menu)
// and acts on their items; created and destroyed with that owner, the pages owned by the
// menu. The owner links to soundPage and controlsPage; their "Back" entries return to the
// owner's page given at construction.
//
//   Sound:     music volume, effects volume                        (0..10, by 1)
//   Controls:  invert Y, mouse steering (toggles), mouse sensitivity (1..100, by 5),
//              stick deadzone (0..90 %, by 5), Keys
//   Keys:      one line per action (KeyActions.h), Restore defaults, Back to controls
//
// A setting changes the options at once (a volume is heard at once, the steering follows at
// once); the options file is written when the player leaves a page after a change. On the
// keys page, Enter on an action waits for the next key: that key becomes the action's, unless
// the game keeps it or another action of a shared context holds it (a message under the page
// says so, and it goes on waiting); Escape stops waiting. The joystick's buttons follow.
class CSettingsPages {
public:
    // The items' action values, clear of those of the owners' own pages.
    enum Action {
        ActionMusicVolume = 101,
        ActionEffectsVolume = 102,
        ActionInvertY = 111,
        ActionMouseSteering = 112,
        ActionMouseSensitivity = 113,
        ActionStickDeadzone = 114,
        ActionRestoreKeys = 120,
        ActionFirstKey = 130,  // + KeyAction: choose that action's key
    };

    // Where the pages stand, in the 800 x 600 overlay (origin lower left).
    struct Placement {
        float x, y;            // first line of the sound and controls pages
        int alignment;         // CMenuPage::Alignment of every page and of the message
        float keysY;           // first line of the keys page
        float keysLineHeight;  // its lines are closer: it holds a line per action
    };

    // backLabel names the way back to backPage.
    CSettingsPages(CGame* game, CMenu* menu, CMenuPage* backPage, const char* backLabel,
                   const Placement& placement);

    // First thing in the owner's step: true when the pages took the step's keys (a key is
    // being chosen), and then the owner's menu reads none.
    bool takeStep();
    // An item the owner's menu handed back: true when it was one of these pages' settings.
    bool act(const CMenuItem* item, CMenu::Press press);
    // The player leaves a page (a link, or Escape out of the pause menu): the options file is
    // written if a setting changed since it last was.
    void leavePage();
    void markChanged();     // the owner changed an option of its own pages
    void refreshLabels();   // every label from the options
    bool choosingKey() const { return choosing >= 0; }

    // Per frame, after the menu: the message under the keys page, when it is shown.
    void drawMessage(Tz::OpenGL::CTzGLRenderer& renderer, Tz::OpenGL::CTzGLFont& font) const;
    std::string pictureKey() const;  // what drawMessage shows, as text

    CMenuPage* soundPage;
    CMenuPage* controlsPage;
    CMenuPage* keysPage;
    CMenuItem* musicItem;
    CMenuItem* effectsItem;
    CMenuItem* invertYItem;
    CMenuItem* mouseItem;
    CMenuItem* sensitivityItem;
    CMenuItem* deadzoneItem;
    CMenuItem* keyItems[kKeyActionCount];
    std::string message;  // under the keys page: what the page waits for, or why a key was refused

private:
    void chooseKey(int key);  // a key pressed while waiting for one
    void keysChanged();       // labels, and the joystick's buttons follow

    CGame* game;        // owner's owner, not owned
    CMenu* menu;        // the owner's, not owned
    int choosing;       // the KeyAction waiting for a key, or -1
    bool changed;       // an option changed since the file was written
};
