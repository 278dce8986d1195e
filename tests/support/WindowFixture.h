// Test fixture: a real window with an OpenGL context, without the display dialog.
#pragma once

#include <gtest/gtest.h>

#include <SDL/SDL.h>

#include <ostream>

#include "engine/TzGLRenderer.h"
#include "engine/TzGLWindow.h"

struct WindowPicture;  // support/WindowPicture.h, kept out: Xlib's macros clash with SDL's

// WindowTest: starts SDL (video and audio), opens an 800 x 600 windowed CTzGLWindow (or the
// size windowSize gives) through its constructor, and closes it again (the window's destructor
// shuts SDL down). Input goes
// through SDL's queue and the window's own event handling; pixels come back from the GL
// buffers. A clock frozen by the test is thawed at tear-down.
// Loads the GL driver through a small window of its own, pins it (see GlDriverPin.h) and shuts
// SDL down again: for a test whose code under test loads the driver and unloads it before any
// pin could be taken (a refused mode). Does nothing when a driver is loaded already.
void pinGlDriverAhead();

class WindowTest : public ::testing::Test {
public:
    struct Rgb {  // one pixel, 0..255 per channel
        unsigned char r, g, b;
    };

protected:
    static const int kWidth = 800;   // pixels
    static const int kHeight = 600;  // pixels

    // The window's size as it opens (pixels): kWidth x kHeight unless a fixture asks for another.
    virtual void windowSize(int& width, int& height) const
    {
        width = kWidth;
        height = kHeight;
    }

    void SetUp() override;
    void TearDown() override;

    Tz::OpenGL::CTzGLWindow& window() { return *windowPtr; }
    Tz::OpenGL::CTzGLRenderer& renderer() { return *windowPtr->getRenderer(); }

    // Input: each helper builds a real SDL event and hands it to CTzGLWindow::handleEvent, the
    // function the main loop uses, so no stray X event (pointer crossing) gets in between.
    void pressKey(SDLKey key, SDLMod mod = KMOD_NONE);
    void releaseKey(SDLKey key, SDLMod mod = KMOD_NONE);
    void tapKey(SDLKey key, SDLMod mod = KMOD_NONE);  // press, then release
    void moveMouse(int x, int y);
    void pressMouseButton(Uint8 button, int x, int y);
    void releaseMouseButton(Uint8 button, int x, int y);
    void resizeWindow(int width, int height);
    void sendEvent(const SDL_Event& event);  // straight to the window's event handling
    void pushEvent(SDL_Event event);  // through SDL's queue, then drain
    void drainEvents();               // every queued event (X events too) through handleEvent

    // Pixels: window coordinates, origin lower left, read from the back buffer by default.
    Rgb readPixel(int x, int y, GLenum buffer = GL_BACK);
    // Dark marks on a light surface (text): how many runs of neighbouring columns, from x0 up
    // to x1, hold a dark pixel in rows y0 up to y1 (ends excluded). One per printed digit.
    int darkColumnRuns(int x0, int x1, int y0, int y1);
    // What the window shows: its last buffer swap, read back from the X server.
    WindowPicture shownPicture();

    // View: orthographic, straight down on the 200 × 200 playfield, filling the window.
    void lookDownOnPlayfield();

    // Time: the engine clock stops at ms (milliseconds) until advanced or thawed.
    void freezeClock(Uint32 ms);
    void advanceClock(Uint32 ms);

private:
    void pushKey(Uint8 type, SDLKey key, SDLMod mod);
    void pushMouseButton(Uint8 type, Uint8 button, int x, int y);

    Tz::OpenGL::CTzGLWindow* windowPtr = nullptr;  // owned
};

inline bool operator==(const WindowTest::Rgb& a, const WindowTest::Rgb& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

inline void PrintTo(const WindowTest::Rgb& c, std::ostream* os)
{
    *os << "rgb(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ")";
}
