// The test clock: frozen time answers exactly what a test sets, and wraps like SDL's counter.
#include "engine/TzGLClock.h"

#include <gtest/gtest.h>

using Tz::OpenGL::CTzGLClock;

TEST(Clock, FrozenClockAnswersSetTimeAndAdvancesAcrossWrap)
{
    CTzGLClock::freeze(0xFFFFFFF0u);
    EXPECT_EQ(CTzGLClock::ticks(), 0xFFFFFFF0u);
    CTzGLClock::advance(0x20);
    EXPECT_EQ(CTzGLClock::ticks(), 0x10u);
    CTzGLClock::thaw();
    EXPECT_FALSE(CTzGLClock::isFrozen());
}
