// One line of a menu page: a link to another page or an action the menu's owner acts on.
#pragma once

// CMenuItem: a plain record owned by its page. The owner may rewrite the label at any time
// (the title screen does so for its option toggles).
class CMenuItem {
public:
    enum Kind {
        Link = 0,    // value is the id of the page to open
        Action = 1,  // value is a code the owner interprets; the menu itself changes nothing
    };
    static const int kTextSize = 64;  // bytes, terminator included

    CMenuItem(const char* label, int kind, int value);

    void setText(const char* label);  // copies up to 63 characters; null gives an empty label

    char text[kTextSize];  // zero-terminated label
    int kind;              // Kind
    int value;             // page id (Link) or action code (Action)
    bool stepped = false;  // an Action holding a setting: Left and Right choose it too, asking
                           // for one step down or up (see CMenu::Press)
};
