// Sky box, star box and the day-cycle schedule.
#include "game/Sky.h"

namespace {

const float kPi = 3.14159265358979f;
const float kScheduleStart = 0.0f;             // radians: night at and below
const float kScheduleEnd = 210.0f * kPi / 180;  // radians: night at and above

// One rule for numbers and colours: Blend is the type's lerp.
template <class T, class Blend>
T schedule(float angle, float dawn, float dusk, float dayStart, float dayEnd, const T& day,
           const T& dawnValue, const T& duskValue, const T& night, Blend blend)
{
    if (angle <= kScheduleStart || angle >= kScheduleEnd)
        return night;
    if (angle > dayStart && angle < dayEnd)
        return day;
    if (angle <= dawn)
        return blend(night, dawnValue, (angle - kScheduleStart) / (dawn - kScheduleStart));
    if (angle <= dayStart)
        return blend(dawnValue, day, (angle - dawn) / (dayStart - dawn));
    if (angle >= dusk)
        return blend(duskValue, night, (angle - dusk) / (kScheduleEnd - dusk));
    return blend(day, duskValue, (angle - dayEnd) / (dusk - dayEnd));
}

}  // namespace

float CSky::lerp(float a, float b, float t) { return a + (b - a) * t; }

float CSky::scheduleValue(float angle, float dawn, float dusk, float dayStart, float dayEnd,
                          float dayValue, float dawnValue, float duskValue, float nightValue)
{
    return schedule(angle, dawn, dusk, dayStart, dayEnd, dayValue, dawnValue, duskValue,
                    nightValue, CSky::lerp);
}
