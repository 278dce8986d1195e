// One page of a menu: a vertical list of items, its place on screen and its selection.
#pragma once

#include "game/screens/MenuItem.h"
#include "game/core/PtrArray.h"

// CMenuPage: created by CMenu::addPage and owned by that menu; owns its items. The page
// remembers its selection between visits; the menu resets it when a link opens the page.
class CMenuPage {
public:
    enum Alignment {
        AlignLeft = 0,
        AlignCentre = 1,  // also used for any value other than 0 and 2
        AlignRight = 2,
    };

    explicit CMenuPage(int id);

    CMenuItem* addItem(const char* text, int kind, int value);  // appended at the bottom
    int itemCount() const { return items.size(); }
    CMenuItem* item(int index) const { return items.at(index); }  // null out of range
    CMenuItem* selectedItem() const { return items.at(selected); }  // null on an empty page
    int textAlignment() const;  // the font alignment the items are drawn with: 0, 1 or 2

    const int id;          // unique within its menu
    int alignment = AlignCentre;
    float lineHeight = 18.0f;  // overlay units: text scale and distance between lines
    float x = 0, y = 0;        // first item's text position, 800 x 600 overlay, origin lower left
    int selected = 0;          // index of the selected item

private:
    CPtrArray<CMenuItem> items;  // top to bottom; owned
};
