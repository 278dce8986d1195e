// The program entry's pieces: the two process-wide pointers, the window callbacks, mouse
// capture and the banner. main() (app/Main.cpp) runs start-up and shutdown with them.
#pragma once

#include <cstdio>

#include "engine/TzGLWindow.h"

class CGame;

// The one window and the one game of the process. theGame is set only once the game is
// fully built; the callbacks reach the game through it. Both are null outside the run.
extern Tz::OpenGL::CTzGLWindow* theWindow;
extern CGame* theGame;

void printBanner(std::FILE* out);  // title, version and credit lines

// Window callbacks. onKey does nothing: the game polls the window's key arrays instead.
void onFrame(Tz::OpenGL::CTzGLWindow* window, Tz::OpenGL::CTzGLRenderer* renderer);
void onKey(Tz::OpenGL::CTzGLWindow* window, Tz::OpenGL::CTzGLRenderer* renderer, bool down,
           int key);
void onMouse(Tz::OpenGL::CTzGLWindow* window, Tz::OpenGL::CTzGLRenderer* renderer,
             Tz::OpenGL::MouseEventKind kind, Tz::OpenGL::MouseButton button, int x, int y);
void installCallbacks(Tz::OpenGL::CTzGLWindow* window);  // frame, key and mouse
void captureMouse(Tz::OpenGL::CTzGLWindow* window);  // grabbed: cursor hidden, pointer at the centre
