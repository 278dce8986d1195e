// The program entry: start-up, the main loop and shutdown, the two process-wide pointers, the
// window callbacks, mouse capture and the banner. main() (app/Main.cpp) only calls runProgram.
#pragma once

#include <cstdio>
#include <functional>

#include "app/CommandLine.h"
#include "engine/TzGLWindow.h"

class CGame;

// The one window and the one game of the process. theGame is set only once the game is
// fully built; the callbacks reach the game through it. Both are null outside the run.
extern Tz::OpenGL::CTzGLWindow* theWindow;
extern CGame* theGame;

// Opens the one window from the caption and the size and mode the options ask for:
// CTzGLWindow::create (SDL, the display dialog, the video mode), or a test's own. Null when
// SDL, the display or the dialog failed, or the player cancelled: then it sets `cancelled`
// (false on entry) for the player's Cancel only.
using WindowFactory =
    std::function<Tz::OpenGL::CTzGLWindow*(const char* caption, int width, int height,
                                           bool fullScreen, bool& cancelled)>;
// Runs the main loop until a quit is requested: CTzGLWindow::run, or a test's own.
using MainLoop = std::function<void(Tz::OpenGL::CTzGLWindow* window)>;

// The whole program: banner, options, window, callbacks, game, the options saved at once,
// mouse capture in full screen, the main loop, teardown. The command line's size and mode
// replace the options file's in the request to createWindow. Returns the exit status: 0, also
// when the player cancelled the dialog or the mode chosen in it was refused; 1 when no window
// came for any other reason (no display, SDL or the dialog failed to start), when the window
// cannot draw, and with --no-dialog also for a refused mode (nobody chose that mode: the
// failure is news).
int runProgram(const WindowFactory& createWindow, const MainLoop& runLoop,
               const CommandLine& commandLine = CommandLine());

// Answers a command line that does not start the game: --help and --version on out with
// status 0, a mistake with the usage on errors and status 2.
int answerCommandLine(const CommandLine& commandLine, std::FILE* out, std::FILE* errors);

void printBanner(std::FILE* out);  // title, version and credit lines

// Window callbacks. onKey does nothing: the game polls the window's key arrays instead.
// onModeSwitched, after Alt+Enter: a title's demo ends, the mode is remembered in the player's
// options file as the dialog's choice is, and the mouse is captured in full screen and released
// in a window, as at start-up.
void onFrame(Tz::OpenGL::CTzGLWindow* window, Tz::OpenGL::CTzGLRenderer* renderer);
void onKey(Tz::OpenGL::CTzGLWindow* window, Tz::OpenGL::CTzGLRenderer* renderer, bool down,
           int key);
void onMouse(Tz::OpenGL::CTzGLWindow* window, Tz::OpenGL::CTzGLRenderer* renderer,
             Tz::OpenGL::MouseEventKind kind, Tz::OpenGL::MouseButton button, int x, int y);
void onModeSwitched(Tz::OpenGL::CTzGLWindow* window);
void installCallbacks(Tz::OpenGL::CTzGLWindow* window);  // frame, key, mouse and mode switch
