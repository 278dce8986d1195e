// Test helper: the built game run as a player runs it, in a process of its own.
#pragma once

#include "support/WindowPicture.h"

#include <X11/Xlib.h>  // include gtest first: Xlib's macros (None, Bool) clash with its names
#include <sys/types.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// GameProcess: starts a game binary with fork/exec in a working folder and environment of the
// test's choosing, its standard output and standard error in two files of a log folder, and
// plays it from outside the way a player does, through the X server of the virtual display:
// the display dialog's Start clicked, keys typed with xdotool into the window under the
// pointer, the window's picture read back. Every wait gives up after a patience far beyond
// what the game needs (a few seconds, tens in a sanitised build): it only stops a hung game,
// and a test that needs the answer fails then. The destructor kills a game still running and
// closes the display connection. Not copyable.
class GameProcess {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;  // name, value

    explicit GameProcess(const std::string& logFolder);  // opens the display connection
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    Display* display() const { return xDisplay; }  // null without an X server

    // Process
    // Starts `program` with `arguments` in `workingFolder`, with `environment` set over the
    // test's own; `inChild` runs in the new process just before it becomes the game. The game
    // is killed when the test process ends. False when no process could be made.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& workingFolder, const Environment& environment,
               const std::function<void()>& inChild = nullptr);
    bool ended(int& status);     // true once the game has ended: exit code, or 128 + signal
    bool awaitEnd(int& status);  // false when the game still runs after the patience
    std::string output() const;  // what the game wrote on standard output so far
    std::string errors() const;  // what the game wrote on standard error so far
    bool awaitErrors(const std::string& text);  // until standard error holds the text

    // Windows
    // The first viewable window that `wanted` accepts, searched through the whole tree; 0 when
    // the game ended or the patience ran out first.
    Window awaitWindow(const std::function<bool(Window)>& wanted);
    // Presses the display dialog's Start (its first button, at the lower left corner) and
    // waits for the game's window, known by its name and its class; 0 when it never came.
    Window startFromTheDialog();
    // Grabs the window until `wanted` accepts its picture, kept in `seen`; false when the game
    // ended or the patience ran out first.
    bool awaitPicture(Window window, const std::function<bool(const WindowPicture&)>& wanted,
                      WindowPicture* seen = nullptr);

    // Input: keys go to the window under the pointer (no window manager gives focus).
    bool pointAt(Window window);  // moves the pointer into the window
    // Types xdotool key names ("Return", "Down Down Return") with `delayMs` from key to key;
    // false when xdotool failed.
    bool typeKeys(const std::string& keys, int delayMs = 150);
    // Right-Alt+Escape, typed on the display with the pointer in the window: exactly Right Alt
    // held, Escape pressed, by key code through the XTEST extension. (xdotool would hold Left
    // Alt too, for the modifier Right Alt belongs to, and SDL 2 under sdl12-compat takes no key
    // that another client sends to its window.) False when the presses could not be sent.
    bool quitKeys(Window window);

private:
    std::string outputPath;  // the game's standard output
    std::string errorsPath;  // the game's standard error
    pid_t pid;          // -1 when no game runs
    Display* xDisplay;  // owned connection; null without an X server
};
