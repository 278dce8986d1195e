// Mouse and stick positions to steering demands.
#include "game/craft/Steering.h"

#include <algorithm>
#include <cmath>

namespace {

// Pixels of pointer offset in one step that ask for a held key's rate at sensitivity 1; at
// sensitivity s it takes this many pixels divided by s.
const float kMousePixelsForFullRate = 200.0f;

float clampDemand(float demand) { return std::clamp(demand, -1.0f, 1.0f); }

// One axis beyond the deadzone, scaled so the edge gives 0 and full deflection 1.
float beyondDeadzone(float axis, float deadzone)
{
    const float size = std::fabs(axis);
    if (size <= deadzone)
        return 0;
    const float fraction = std::min(1.0f, (size - deadzone) / (1.0f - deadzone));
    return axis < 0 ? -fraction : fraction;
}

}  // namespace

SteeringDemand& SteeringDemand::operator+=(const SteeringDemand& other)
{
    turn += other.turn;
    pitch += other.pitch;
    return *this;
}

SteeringDemand SteeringDemand::capped() const
{
    SteeringDemand result;
    result.turn = clampDemand(turn);
    result.pitch = clampDemand(pitch);
    return result;
}

SteeringDemand stickSteering(float x, float y, float deadzone)
{
    // Right turns with a negative demand; forward (negative y) is the up key.
    SteeringDemand demand;
    demand.turn = -beyondDeadzone(x, deadzone);
    demand.pitch = -beyondDeadzone(y, deadzone);
    return demand;
}

float stickThrottle(float axis, float deadzone) { return -beyondDeadzone(axis, deadzone); }

SteeringDemand mouseSteering(int offsetX, int offsetY, int sensitivity)
{
    const float perPixel = sensitivity / kMousePixelsForFullRate;
    SteeringDemand demand;
    demand.turn = clampDemand(-offsetX * perPixel);
    demand.pitch = clampDemand(-offsetY * perPixel);
    return demand;
}
