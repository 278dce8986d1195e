// Test helper: another window on the test's X display, the one a player switches to.
#pragma once

#include <memory>

// OtherWindow: a small window of the test's own beside the open SDL window, on an X display
// connection of its own. It moves the keyboard focus between the game's window and itself as
// a window manager does when the player switches windows, and sends the X events of the
// player's keys and mouse buttons: down in the game's window, up in this one, where the game
// never sees the release. Every wait gives up after a patience far beyond what the X server
// needs. Made while the SDL window is open; the destructor hands the focus back to the window
// under the pointer (the server's default) and closes its window and connection.
class OtherWindow {
public:
    OtherWindow();
    ~OtherWindow();
    OtherWindow(const OtherWindow&) = delete;
    OtherWindow& operator=(const OtherWindow&) = delete;

    bool ready() const;  // the connection is open, the SDL window found and this one shown

    void focusGame();  // the keyboard focus to the game's window
    void focusHere();  // the keyboard focus to this window: the game's window loses it

    // Keys by their X names ("space", "Left"); buttons by X's numbers (1 left, 3 right).
    void pressKeyInGame(const char* key);
    void releaseKeyHere(const char* key);
    void pressButtonInGame(unsigned int button);
    void releaseButtonHere(unsigned int button);

private:
    struct Connection;  // Xlib's types stay out of the header: its macros clash with SDL's names
    std::unique_ptr<Connection> x;
};
