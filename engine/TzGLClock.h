// The one source of wall-clock time for the engine and the game.
#pragma once

#include <SDL/SDL_types.h>

namespace Tz::OpenGL {

// CTzGLClock: every read of the SDL tick count (frame pacing, mode changes, message ages,
// the fps counter) goes through ticks(), so a test can stop the clock and step it by hand.
// Milliseconds since SDL started, wrapping at 2^32 like SDL_GetTicks().
// Holds no object state; the frozen time is process-wide and meant for tests only.
class CTzGLClock {
public:
    static Uint32 ticks();            // ms; SDL_GetTicks() unless frozen
    static void freeze(Uint32 ms);    // tests: ticks() answers ms from now on
    static void advance(Uint32 ms);   // tests: moves a frozen clock forward; no effect when running
    static void thaw();               // back to SDL_GetTicks()
    static bool isFrozen();
};

}  // namespace Tz::OpenGL
