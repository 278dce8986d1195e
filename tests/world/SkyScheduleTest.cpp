// The day-cycle schedule: which ramp each sun angle falls on, keyframes included.
#include "engine/TzGLVector3.h"
#include "game/world/Sky.h"

#include <gtest/gtest.h>

namespace {

float rad(float degrees) { return Tz::OpenGL::degToRad(degrees); }

// The world's keyframes: dawn 20, dusk 170, day from 50 to 150 degrees.
float worldSchedule(float degrees, float day, float dawn, float dusk, float night)
{
    return CSky::scheduleValue(rad(degrees), rad(20), rad(170), rad(50), rad(150), day, dawn, dusk,
                               night);
}

}  // namespace

TEST(SkySchedule, EachAngleFallsOnItsRampWithKeyframesClosingTheRampBefore)
{
    // Distinct values (day 1, dawn 2, dusk 3, night 4) show which ramp answered.
    struct Case { float degrees, expected; };
    const Case cases[] = {
        {-5, 4},     // before the schedule: night
        {0, 4},      // its start: night
        {10, 3},     // halfway from night to dawn
        {20, 2},     // dawn keyframe: exactly the dawn value
        {35, 1.5f},  // halfway from dawn to day
        {50, 1},     // day start: exactly the day value
        {100, 1},    // full day
        {150, 1},    // day end opens the dusk ramp at the day value
        {160, 2},    // halfway from day to dusk
        {170, 3},    // dusk keyframe
        {190, 3.5f}, // halfway from dusk to night
        {210, 4},    // schedule end: night
        {300, 4},    // beyond it: night
    };
    for (const Case& c : cases)
        EXPECT_NEAR(worldSchedule(c.degrees, 1, 2, 3, 4), c.expected, 1e-5f) << c.degrees << " degrees";
}

TEST(SkySchedule, StarsAreOutAtTheLevelStartAndHalfFadedBetweenDuskAndNight)
{
    // Star opacity: night 1, dawn 0.5, day 0, dusk 0.5.
    EXPECT_FLOAT_EQ(worldSchedule(55, 0, 0.5f, 0.5f, 1), 0);
    EXPECT_NEAR(worldSchedule(190, 0, 0.5f, 0.5f, 1), 0.75f, 1e-5f);
}

TEST(SkySchedule, FogIsFullDayAtTheLevelStartAndHalfwayToNightAfterDusk)
{
    using Tz::OpenGL::CTzGLColor;
    const CTzGLColor night(0, 0, 0, 0), dawn(0.5, 0.3, 0.4, 0.5), day(1, 0.5, 0, 1),
        dusk(1, 0.25, 0, 0.5);
    auto fogAt = [&](float degrees) {
        return CSky::scheduleColour(rad(degrees), rad(20), rad(170), rad(50), rad(150), day, dawn,
                                    dusk, night);
    };
    struct Case { float degrees; CTzGLColor expected; };
    const Case cases[] = {
        {55, day},
        {190, CTzGLColor(0.5, 0.125, 0, 0.25)},
        {20, CTzGLColor(0.5f, 0.3f, 0.4f, 0.5f)},  // exactly dawn, in single precision
    };
    for (const Case& c : cases) {
        CTzGLColor fog = fogAt(c.degrees);
        EXPECT_NEAR(fog.r, c.expected.r, 1e-6) << c.degrees;
        EXPECT_NEAR(fog.g, c.expected.g, 1e-6) << c.degrees;
        EXPECT_NEAR(fog.b, c.expected.b, 1e-6) << c.degrees;
        EXPECT_NEAR(fog.a, c.expected.a, 1e-6) << c.degrees;
    }
}
