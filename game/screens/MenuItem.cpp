// Menu item label handling.
#include "game/screens/MenuItem.h"

#include <cstdio>

// Stores a menu line's label through one bounded copy, shared by construction and later rewrites.
CMenuItem::CMenuItem(const char* label, int kind, int value) : kind(kind), value(value)
{
    setText(label);
}

void CMenuItem::setText(const char* label)
{
    std::snprintf(text, sizeof(text), "%s", label != nullptr ? label : "");
}
