// Menu page items and alignment.
#include "game/screens/MenuPage.h"

// Appends newly allocated items to a page's list and turns unknown alignment values into centre
// before drawing uses them.
CMenuPage::CMenuPage(int id) : id(id) {}

CMenuItem* CMenuPage::addItem(const char* text, int kind, int value)
{
    CMenuItem* created = new CMenuItem(text, kind, value);
    items.append(created);
    return created;
}

int CMenuPage::textAlignment() const
{
    return alignment == AlignLeft || alignment == AlignRight ? alignment : AlignCentre;
}
