// Wall-clock time with a test override.
#include "engine/TzGLClock.h"

#include <SDL/SDL_timer.h>

namespace Tz::OpenGL {

namespace {
bool frozen = false;
Uint32 frozenTicks = 0;
}  // namespace

Uint32 CTzGLClock::ticks() { return frozen ? frozenTicks : SDL_GetTicks(); }

void CTzGLClock::freeze(Uint32 ms)
{
    frozen = true;
    frozenTicks = ms;
}

void CTzGLClock::advance(Uint32 ms)
{
    // Unsigned addition wraps as the real counter does: frozen at 4294967290, advancing by 10
    // gives 4.
    if (frozen)
        frozenTicks += ms;
}

// The stale frozenTicks is unread until freeze() overwrites it; ticks() may jump forwards or
// backwards here.
void CTzGLClock::thaw() { frozen = false; }

bool CTzGLClock::isFrozen() { return frozen; }

}  // namespace Tz::OpenGL
