// Text menu driven by keys and the pointer, shared by the title screen and the pause menu.
#pragma once

#include "game/screens/MenuPage.h"
#include "game/core/PtrArray.h"

#include <string>

class CGame;
struct Mix_Chunk;
namespace Tz::OpenGL {
class CAudio;
class CTzGLFont;
class CTzGLRenderer;
class CTzGLWindow;
}  // namespace Tz::OpenGL

// CMenu: owns its pages (and through them their items). The owner builds the pages, places
// them, sets the page shown first, then each simulation step calls handleInput and each frame
// draw. The menu moves the selection, follows links and plays the menu sounds; it never acts
// on an action item: handleInput hands it back and the owner decides what it does.
//
// Keys per step, each group read until the first key found pressed, so a press in a later
// group member, or in the Down group when Up was pressed, stays latched for the next step:
//   Up / keypad 8, else Down / keypad 2  -> move the selection (no sound at the list's ends)
//   Left / keypad 4, else Right / keypad 6 -> activate a selected stepped item, with the move
//                                           sound; on any other item nothing happens
//   Enter / keypad Enter                 -> activate the selected item
//
// The pointer, read before the keys and only on a step where it moved, clicked or turned the
// wheel (never from where it was left), goes by the boxes the items' text is drawn in (itemBox):
//   over an item                         -> selects it (with the move sound when it changes)
//   a click on an item                   -> Enter on it; on a stepped item, Left on its left
//                                           half and Right on its right half
//   the wheel over a stepped item        -> up: Right, down: Left; elsewhere nothing
// A click or a notch off the items does nothing; a step whose pointer acted on an item reads
// no keys.
class CMenu {
public:
    // How the last item handed back was chosen: a setting steps up with Enter and wraps at
    // its highest value, steps down with Left and up with Right and stops at its ends.
    enum class Press { enter, left, right };

    // The pointer as a step hands it over (CStepInput's menu pointer): where it is in the
    // 800 x 600 layout, origin lower left, and what it did since the last step.
    struct Pointer {
        float x = 0, y = 0;  // layout units
        bool moved = false, clicked = false, wheelUp = false, wheelDown = false;
    };

    // Where an item is drawn, layout units: its text, lineHeight high from its line up.
    // Edges left and bottom belong to it, right and top to whatever lies beyond, so the
    // boxes of neighbouring lines never share a point.
    struct Box {
        float left, right, bottom, top;
        bool contains(float x, float y) const
        {
            return x >= left && x < right && y >= bottom && y < top;
        }
    };

    CMenu() = default;

    static Box itemBox(const CMenuPage& page, int index);  // index within the page's items
    static int itemAt(const CMenuPage& page, float x, float y);  // the item there, or -1

    // A key handleKeys reads (any of the groups above): an owner that reads keys of its own
    // beside the menu leaves such a key to it.
    static bool readsKey(int key);

    // The value a stepped setting (0 or more) takes for a press: to the next multiple of step
    // below or above, kept within lowest and highest; Enter at the highest gives the lowest.
    static int steppedValue(int value, int lowest, int highest, int step, Press press);

    // Pages
    CMenuPage* addPage();             // new page with the next id; does not change the current page
    CMenuPage* findPage(int id) const;  // first page with that id, or null
    CMenuPage* currentPage = nullptr;   // page shown and driven; null draws and handles nothing

    // Per step: true when an item was activated; item and activated are then set. With no
    // current page the outputs are left untouched. A link to a missing page, or Enter on a
    // page without items, activates nothing and keeps the current page. The pointer comes
    // from the game's step input; a click read here is the menu's, so the left button fires
    // nothing until it is pressed again.
    bool handleInput(CGame* game, CMenuItem*& item, bool& activated);
    // The same rule on the parts of the game it uses: the window's key latches, the pointer,
    // the audio and the selection-move and activation sounds (either may be null: nothing is
    // heard).
    bool handleKeys(Tz::OpenGL::CTzGLWindow& window, Tz::OpenGL::CAudio& audio,
                    Mix_Chunk* moveSound, Mix_Chunk* activateSound, CMenuItem*& item,
                    bool& activated, const Pointer& pointer);
    Press lastPress = Press::enter;  // of the item handleInput last handed back

    // Per frame: the current page's items in the 800 x 600 layout (the renderer's
    // layout projection); the selected one orange.
    void draw(CGame* game);
    void drawPage(Tz::OpenGL::CTzGLRenderer& renderer, Tz::OpenGL::CTzGLFont& font);
    // Everything draw shows, as text: equal keys draw the same pixels (see CStillPicture).
    std::string pictureKey() const;

private:
    // Hands back a stepped item chosen by Left or Right, with the move sound.
    bool stepSetting(CMenuItem* setting, Press press, Tz::OpenGL::CAudio& audio,
                     Mix_Chunk* moveSound, CMenuItem*& item, bool& activated);
    // Enter on an item: a link opens its page at the top; false for a link to nowhere.
    bool enter(CMenuItem* chosen, Tz::OpenGL::CAudio& audio, Mix_Chunk* activateSound,
               CMenuItem*& item, bool& activated);

    int nextPageId = 1;          // id given to the next page created
    CPtrArray<CMenuPage> pages;  // creation order; owned
};
