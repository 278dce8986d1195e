// The player's actions that keys stand for: one table, the keys' names, and reading them.
#pragma once

#include <array>

namespace Tz::OpenGL {
class CTzGLWindow;
}

// Where an action is read. Two actions may share a key only when they share no context: "a"
// is faster in flight and the airlock on the ground.
enum KeyContext {
    ContextFlight = 1,  // in the air: the launch, flight and the return
    ContextLanded = 2,  // on the ground
    ContextBoth = ContextFlight | ContextLanded,
};

// Every action a key can be bound to, in the order of the keys page and the options file.
enum KeyAction {
    KeyTurnLeft = 0,
    KeyTurnRight,
    KeyNoseUp,      // raises the nose; lowers it with the steering inverted
    KeyNoseDown,    // the opposite of KeyNoseUp
    KeyFaster,
    KeySlower,
    KeyFire,
    KeySystems,
    KeyLanding,     // a landing request in flight, the take-off on the ground
    KeyReturn,      // back to the mothership
    KeyOverlay,     // the visual overlay (night vision)
    KeyAirlock,
    KeyHelp,        // the help overlay, anywhere in a level and over the pause menu
    kKeyActionCount
};

// One line of the table.
struct KeyActionInfo {
    const char* name;   // the options file's "keys.<name>"
    const char* label;  // on the keys page
    int contexts;       // KeyContext bits
    int defaultKey;     // SDL 1.2 key symbol
    int alternateKey;   // a fixed second key (a keypad key), or 0 for none
};
extern const KeyActionInfo kKeyActions[kKeyActionCount];

// The action's label as the player reads it: the two pitch actions swap their labels with the
// steering inverted, as the keys then do.
const char* actionLabel(int action, bool invertY);

// The key symbol bound to each action, by KeyAction.
using KeyBindings = std::array<int, kKeyActionCount>;
KeyBindings defaultKeyBindings();

// The readable name of an SDL 1.2 key symbol ("Left", "Numpad 4", "A", "Space", "F1"); null
// for a number that is no key.
const char* keyName(int key);
// What the game keeps a key for, as the keys page says it after the key's name ("saves
// screenshots"); null for a key it leaves to the actions. Enter and keypad Enter choose in
// the menus (and the stick's fire button presses Enter too, so an action on Enter would act
// with every shot); Right Alt quits with Escape, which pauses, so firing on it could quit.
const char* reservedKeyUse(int key);
// A key an action may be bound to: a named key that the game does not keep (reservedKeyUse)
// and no lock key (SDL reports their state, not their presses).
bool isBindableKey(int key);
// The action other than `action`, sharing a context with it, whose bound key or alternate is
// `key`; -1 when there is none.
int actionUsingKey(const KeyBindings& keys, int action, int key);

// Reading an action through the window's keys: its bound key or its alternate.
bool actionHeld(const Tz::OpenGL::CTzGLWindow& window, const KeyBindings& keys, KeyAction action);
// Held, or tapped since the last step ended (a tap shorter than a step still counts).
bool actionHeldOrTapped(const Tz::OpenGL::CTzGLWindow& window, const KeyBindings& keys,
                        KeyAction action);
// Pressed since the last step ended and not yet read; consumes the presses of both keys.
bool actionPressed(Tz::OpenGL::CTzGLWindow& window, const KeyBindings& keys, KeyAction action);
