// The actions' table, the keys' names and reading actions through the window.
#include "game/core/KeyActions.h"

#include <SDL/SDL_keysym.h>

#include <cstdio>

#include "engine/TzGLWindow.h"

using namespace Tz::OpenGL;

// Maps actions to SDL key symbols and reads them through the window. The functions below find a
// row by using the KeyAction as index, so the rows must stand in the enum's order; nothing checks
// this. The player's own keys come in from the caller as KeyBindings, while the alternates are
// read from this table and so stay fixed. To judge a new key, isBindableKey combines keyName and
// reservedKeyUse, and actionUsingKey then looks for a clash with another action.
const KeyActionInfo kKeyActions[kKeyActionCount] = {
    // name      label                 contexts       default        alternate
    {"left",     "Turn left",          ContextBoth,   SDLK_LEFT,     SDLK_KP4},
    {"right",    "Turn right",         ContextBoth,   SDLK_RIGHT,    SDLK_KP6},
    {"up",       "Nose up",            ContextBoth,   SDLK_UP,       SDLK_KP8},
    {"down",     "Nose down",          ContextBoth,   SDLK_DOWN,     SDLK_KP2},
    {"faster",   "Faster",             ContextFlight, SDLK_a,        0},
    {"slower",   "Slower",             ContextFlight, SDLK_z,        0},
    {"fire",     "Fire",               ContextFlight, SDLK_SPACE,    0},
    {"systems",  "Systems",            ContextBoth,   SDLK_s,        0},
    {"landing",  "Landing, take-off",  ContextBoth,   SDLK_l,        0},
    {"return",   "Return",             ContextFlight, SDLK_b,        0},
    {"overlay",  "Visual overlay",     ContextBoth,   SDLK_o,        0},
    {"airlock",  "Airlock",            ContextLanded, SDLK_a,        0},
    {"help",     "Help",               ContextBoth,   SDLK_F1,       0},
};

namespace {

// Names of the keys that are neither a printable character nor numbered (world, keypad, F).
struct NamedKey {
    // Used unchecked as an index into KeyNames::names, so it must lie from 0 to SDLK_LAST - 1.
    int key;
    // At most 15 characters; snprintf cuts a longer name to fit its 16-byte slot.
    const char* name;
};
const NamedKey kNamedKeys[] = {
    {SDLK_BACKSPACE, "Backspace"}, {SDLK_TAB, "Tab"}, {SDLK_CLEAR, "Clear"},
    {SDLK_RETURN, "Enter"}, {SDLK_PAUSE, "Pause"}, {SDLK_ESCAPE, "Escape"},
    {SDLK_SPACE, "Space"}, {SDLK_DELETE, "Delete"},
    {SDLK_KP_PERIOD, "Numpad ."}, {SDLK_KP_DIVIDE, "Numpad /"}, {SDLK_KP_MULTIPLY, "Numpad *"},
    {SDLK_KP_MINUS, "Numpad -"}, {SDLK_KP_PLUS, "Numpad +"}, {SDLK_KP_ENTER, "Numpad Enter"},
    {SDLK_KP_EQUALS, "Numpad ="}, {SDLK_UP, "Up"}, {SDLK_DOWN, "Down"}, {SDLK_RIGHT, "Right"},
    {SDLK_LEFT, "Left"}, {SDLK_INSERT, "Insert"}, {SDLK_HOME, "Home"}, {SDLK_END, "End"},
    {SDLK_PAGEUP, "Page Up"}, {SDLK_PAGEDOWN, "Page Down"}, {SDLK_NUMLOCK, "Num Lock"},
    {SDLK_CAPSLOCK, "Caps Lock"}, {SDLK_SCROLLOCK, "Scroll Lock"},
    {SDLK_RSHIFT, "Right Shift"}, {SDLK_LSHIFT, "Left Shift"}, {SDLK_RCTRL, "Right Ctrl"},
    {SDLK_LCTRL, "Left Ctrl"}, {SDLK_RALT, "Right Alt"}, {SDLK_LALT, "Left Alt"},
    {SDLK_RMETA, "Right Meta"}, {SDLK_LMETA, "Left Meta"}, {SDLK_LSUPER, "Left Super"},
    {SDLK_RSUPER, "Right Super"}, {SDLK_MODE, "Alt Gr"}, {SDLK_COMPOSE, "Compose"},
    {SDLK_HELP, "Help"}, {SDLK_PRINT, "Print"}, {SDLK_SYSREQ, "SysRq"}, {SDLK_BREAK, "Break"},
    {SDLK_MENU, "Menu"}, {SDLK_POWER, "Power"}, {SDLK_EURO, "Euro"}, {SDLK_UNDO, "Undo"},
};

// The printable keys SDL 1.2 numbers by their character; '%' and the capitals have none.
bool isCharacterKey(int key)
{
    // The two ranges run from '!' (33) to '@' (64) and from '[' (91) to 'z' (122), which leaves
    // out the capitals between them. Space (32) lies just below and gets its name from kNamedKeys.
    return (key >= SDLK_EXCLAIM && key <= SDLK_AT && key != '%') ||
           (key >= SDLK_LEFTBRACKET && key <= SDLK_z);
}

// Built once: every name of a numbered or printable key, by key symbol; empty for no key.
struct KeyNames {
    // Starts all zero, so a key that the constructor does not name keeps an empty string, which
    // keyName reports as null.
    char names[SDLK_LAST][16] = {};
    KeyNames()
    {
        // Letters are numbered by their small form but shown as capitals: 's' (115) gives 115 - 97
        // + 65 = 83, "S". Function keys count from 1, so SDLK_F1 + 11 gives "F12".
        for (int key = 0; key < SDLK_LAST; ++key) {
            if (isCharacterKey(key))
                std::snprintf(names[key], sizeof names[key], "%c",
                              key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key);
            else if (key >= SDLK_WORLD_0 && key <= SDLK_WORLD_95)
                std::snprintf(names[key], sizeof names[key], "World %d", key - SDLK_WORLD_0);
            else if (key >= SDLK_KP0 && key <= SDLK_KP9)
                std::snprintf(names[key], sizeof names[key], "Numpad %d", key - SDLK_KP0);
            else if (key >= SDLK_F1 && key <= SDLK_F15)
                std::snprintf(names[key], sizeof names[key], "F%d", key - SDLK_F1 + 1);
        }
        for (const NamedKey& named : kNamedKeys)
            std::snprintf(names[named.key], sizeof names[named.key], "%s", named.name);
    }
};

bool sharesContext(int action, int other)
{
    // Contexts are bits: flight (1) and landed (2) have none in common, while both (3) overlaps
    // either.
    return (kKeyActions[action].contexts & kKeyActions[other].contexts) != 0;
}

}  // namespace

const char* actionLabel(int action, bool invertY)
{
    // Only the text comes from the other row; the action's index and its binding stay as they are.
    if (invertY && action == KeyNoseUp)
        return kKeyActions[KeyNoseDown].label;
    if (invertY && action == KeyNoseDown)
        return kKeyActions[KeyNoseUp].label;
    return kKeyActions[action].label;
}

KeyBindings defaultKeyBindings()
{
    // The array starts uninitialised, and the loop fills every entry. Alternates are not copied,
    // so rebinding an action never removes its keypad key.
    KeyBindings keys;
    for (int action = 0; action < kKeyActionCount; ++action)
        keys[action] = kKeyActions[action].defaultKey;
    return keys;
}

const char* keyName(int key)
{
    // Built on the first call and kept until the program ends, so the returned names stay valid
    // and callers must not free them.
    static const KeyNames table;
    // The range tests come first because they guard the index.
    if (key < 0 || key >= SDLK_LAST || table.names[key][0] == '\0')
        return nullptr;
    return table.names[key];
}

const char* reservedKeyUse(int key)
{
    switch (key) {
    case SDLK_ESCAPE:
        return "pauses and cancels";
    case SDLK_F12:
        return "saves screenshots";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return "chooses in the menus";
    case SDLK_RALT:
        return "quits with Escape";
    default:
        return nullptr;
    }
}

bool isBindableKey(int key)
{
    // The lock keys have names and no reserved use, so the default test would accept them.
    switch (key) {
    case SDLK_NUMLOCK:
    case SDLK_CAPSLOCK:
    case SDLK_SCROLLOCK:
        return false;
    default:
        // F12 has a name but is reserved, and 0 has no name, so both are refused.
        return keyName(key) != nullptr && reservedKeyUse(key) == nullptr;
    }
}

int actionUsingKey(const KeyBindings& keys, int action, int key)
{
    for (int other = 0; other < kKeyActionCount; ++other) {
        // Skipping the action itself lets it keep its own key without a clash. With the default
        // keys, asking for "a" on the airlock gives -1, since "faster" is read only in flight.
        if (other == action || !sharesContext(action, other))
            continue;
        // Alternates count as taken: keypad 4 for "fire" returns KeyTurnLeft. Pass a real key, as
        // 0 would match a row that has no alternate.
        if (keys[other] == key || kKeyActions[other].alternateKey == key)
            return other;
    }
    return -1;
}

bool actionHeld(const CTzGLWindow& window, const KeyBindings& keys, KeyAction action)
{
    const int alternate = kKeyActions[action].alternateKey;
    // An alternate of 0 means none and is never asked of the window.
    return window.isKeyDown(keys[action]) || (alternate != 0 && window.isKeyDown(alternate));
}

bool actionHeldOrTapped(const CTzGLWindow& window, const KeyBindings& keys, KeyAction action)
{
    const int alternate = kKeyActions[action].alternateKey;
    // Reads without consuming, so a tap can be seen by several callers in the same step.
    return window.wasKeyDown(keys[action]) || (alternate != 0 && window.wasKeyDown(alternate));
}

bool actionPressed(CTzGLWindow& window, const KeyBindings& keys, KeyAction action)
{
    const int alternate = kKeyActions[action].alternateKey;
    // Both keys are read before the results are joined. Calling them within one || would stop at
    // the first hit and leave the other key's press for a later call, turning Left and keypad 4
    // struck together into two presses.
    const bool bound = window.wasKeyPressed(keys[action]);
    const bool second = alternate != 0 && window.wasKeyPressed(alternate);
    return bound || second;
}
