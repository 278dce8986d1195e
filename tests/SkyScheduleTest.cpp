// The day-cycle schedule: which ramp each sun angle falls on, keyframes included.
#include "game/Sky.h"

#include <gtest/gtest.h>

namespace {

float rad(float degrees) { return degrees * 3.14159265358979f / 180; }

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
