// Test fixture: window lifetime, event injection and pixel read-back.
#include "support/WindowFixture.h"

#include "support/GlDriverPin.h"
#include "support/WindowPicture.h"

#include <SDL/SDL_syswm.h>

#include <cstdlib>

#include "engine/TzGLClock.h"

using Tz::OpenGL::CTzGLClock;
using Tz::OpenGL::CTzGLWindow;


// The pin has to be taken while the small window is still open, because leaving the function
// closes it and SDL with it. If SDL cannot start, the function returns without pinning and reports
// nothing.
void pinGlDriverAhead()
{
    if (glDriverLoaded() || CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO) != 0)
        return;
    CTzGLWindow window("Veldraxis", 16, 16, false);
    pinLoadedGlDrivers();
}  // the window's destructor shuts SDL down

void WindowTest::SetUp()
{
    // ctest sets these; a test binary started by hand gets the same quiet audio and placement.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The last argument 0 keeps a value already in the environment. The audio driver must be named
    // before SDL starts its audio on the next line.
    setenv("SDL_VIDEO_CENTERED", "1", 0);
    ASSERT_EQ(CTzGLWindow::startSdlOnDisplay(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Asked here and not in a constructor, so that a derived fixture's override is the one called.
    int width = 0, height = 0;
    windowSize(width, height);
    windowPtr = new CTzGLWindow("Veldraxis", width, height, false);
    ASSERT_TRUE(windowPtr->isOpen());
    pinLoadedGlDrivers();
}

// Runs even when SetUp stopped at a failed assertion; the pointer is then possibly still null,
// which delete accepts. The clock is thawed because its frozen state is static and would carry
// over into the next test.
void WindowTest::TearDown()
{
    delete windowPtr;  // shuts SDL down
    windowPtr = nullptr;
    CTzGLClock::thaw();
}

// Events already waiting in the queue are handled before this one. A failed push ends only this
// helper, not the test that called it.
void WindowTest::pushEvent(SDL_Event event)
{
    ASSERT_EQ(SDL_PushEvent(&event), 0) << SDL_GetError();
    drainEvents();
}

void WindowTest::sendEvent(const SDL_Event& event) { windowPtr->handleEvent(event); }

void WindowTest::drainEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
        windowPtr->handleEvent(event);
}

// The event skips SDL's own key tracking, so SDL_GetKeyState does not change. Fields not set here,
// such as the scancode and unicode, stay zero.
void WindowTest::pushKey(Uint8 type, SDLKey key, SDLMod mod)
{
    SDL_Event event = {};
    event.type = type;
    event.key.type = type;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    sendEvent(event);
}

void WindowTest::pressKey(SDLKey key, SDLMod mod) { pushKey(SDL_KEYDOWN, key, mod); }

void WindowTest::releaseKey(SDLKey key, SDLMod mod) { pushKey(SDL_KEYUP, key, mod); }

void WindowTest::tapKey(SDLKey key, SDLMod mod)
{
    pressKey(key, mod);
    releaseKey(key, mod);
}

void WindowTest::moveMouse(int x, int y)
{
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    // Coordinates are unsigned 16-bit, so -1 would arrive as 65535. The relative motion stays
    // zero.
    event.motion.x = Uint16(x);
    event.motion.y = Uint16(y);
    sendEvent(event);
}

void WindowTest::pushMouseButton(Uint8 type, Uint8 button, int x, int y)
{
    SDL_Event event = {};
    event.type = type;
    event.button.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = Uint16(x);
    event.button.y = Uint16(y);
    sendEvent(event);
}

void WindowTest::pressMouseButton(Uint8 button, int x, int y)
{
    pushMouseButton(SDL_MOUSEBUTTONDOWN, button, x, y);
}

void WindowTest::releaseMouseButton(Uint8 button, int x, int y)
{
    pushMouseButton(SDL_MOUSEBUTTONUP, button, x, y);
}

void WindowTest::resizeWindow(int width, int height)
{
    SDL_Event event = {};
    event.type = SDL_VIDEORESIZE;
    event.resize.type = SDL_VIDEORESIZE;
    event.resize.w = width;
    event.resize.h = height;
    sendEvent(event);
}

WindowTest::Rgb WindowTest::readPixel(int x, int y, GLenum buffer)
{
    unsigned char rgb[3] = {};
    glReadBuffer(buffer);
    // One RGB pixel is a 3-byte row, not a multiple of the default alignment of 4. This setting
    // and the read buffer stay changed afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

int WindowTest::darkColumnRuns(int x0, int x1, int y0, int y1)
{
    // Channels of 30, 30 and 29 add up to 89 and count as ink; three of 30 do not.
    const int kDark = 90;  // sum of the three channels below which a pixel counts as ink
    int runs = 0;
    bool inRun = false;
    for (int x = x0; x < x1; ++x) {
        bool dark = false;
        for (int y = y0; y < y1 && !dark; ++y) {
            const Rgb p = readPixel(x, y);
            dark = p.r + p.g + p.b < kDark;
        }
        if (dark && !inRun)
            ++runs;
        // Columns dark, dark, light, dark give two runs; marks with no light column between them
        // count as one.
        inRun = dark;
    }
    return runs;
}

void WindowTest::freezeClock(Uint32 ms) { CTzGLClock::freeze(ms); }

void WindowTest::advanceClock(Uint32 ms) { CTzGLClock::advance(ms); }

void WindowTest::lookDownOnPlayfield()
{
    glViewport(0, 0, kWidth, kHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-100, 100, -100, 100, -200, 200);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // World (x, y, z) becomes (x, -z, y) to the eye, so z = -100 lies at the top edge. The point x
    // = 50, z = -50 lands on pixel (600, 450).
    glRotated(90, 1, 0, 0);  // world +y towards the viewer
}

WindowPicture WindowTest::shownPicture()
{
    SDL_SysWMinfo info;
    // SDL_GetWMInfo checks this version, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) != 1)
        return WindowPicture();
    XSync(info.info.x11.display, False);  // every request of the last swap has reached the server
    return WindowPicture::grab(info.info.x11.display, info.info.x11.window);
}
