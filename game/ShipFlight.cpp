// The craft's step: its order, manual flight, the guns, the unpowered fall and rate smoothing.
#include "game/Ship.h"

#include <cmath>

namespace {

const float kSmoothingStep = 0.001f;  // radians per step per step: how fast a rate follows
const float kSnapBand = 0.002f;       // radians per step: within this the rate takes the input

// One rate towards its requested input.
void smooth(float& rate, float input)
{
    if (std::fabs(input - rate) > kSnapBand)
        rate += input > rate ? kSmoothingStep : -kSmoothingStep;
    else
        rate = input;
}

}  // namespace

CShip::CShip(CGame* game) : game(game) { reset(); }

void CShip::reset()
{
    yawInput = pitchInput = rollInput = 0;
    yawRate = pitchRate = rollRate = 0;
}

void CShip::addYaw(float amount) { yawInput += amount; }
void CShip::addPitch(float amount) { pitchInput += amount; }
void CShip::addRoll(float amount) { rollInput += amount; }

void CShip::updateRates()
{
    smooth(yawRate, yawInput);
    smooth(pitchRate, pitchInput);
    smooth(rollRate, rollInput);
    yawInput = pitchInput = rollInput = 0;
}

void CShip::update() {}
