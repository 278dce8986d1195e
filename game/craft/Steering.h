// The steering a step asks for, in a held key's units, from the mouse and the joystick.
#pragma once

// SteeringDemand: what the keys, a captured mouse and a stick ask of the craft in one step,
// each source in the same units, so the craft applies them through the inputs a key uses
// and never beyond a held key's rates. Sums of sources are capped with capped().
struct SteeringDemand {
    float turn = 0;   // +1 a left key held (turn and bank left), -1 a right key; 0 levels the wings
    float pitch = 0;  // +1 an up key held (nose up unless inverted), -1 a down key

    SteeringDemand& operator+=(const SteeringDemand& other);
    SteeringDemand capped() const;  // each within -1 to 1
};

// The joystick's stick: x (axis 0, right positive) and y (axis 1, towards the player
// positive), each -1 to 1; deadzone: the fraction of full deflection that does nothing. A
// stick pushed forward asks as the up key does. Inside the deadzone, and at its edge, the
// demand is 0, so the wings level as with no key; beyond it the demand grows evenly to a held
// key's at full deflection.
SteeringDemand stickSteering(float x, float y, float deadzone);

// The throttle axis (axis 2, back positive, -1 to 1): +1 asks as "a" held (faster), -1 as "z".
float stickThrottle(float axis, float deadzone);

// A captured pointer's offset from the window centre since its last recentring, in pixels
// (x right, y down); sensitivity as in COptions. Moving up asks as the up key does. The demand
// is capped at a held key's.
SteeringDemand mouseSteering(int offsetX, int offsetY, int sensitivity);
