// The craft's step: its order, manual flight, the guns, the unpowered fall and rate smoothing.
#include "game/craft/Ship.h"

#include <cmath>

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/cockpit/Hud.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/craft/StickControls.h"
#include "game/world/World.h"

using namespace Tz::OpenGL;

namespace {

// Steering, radians per step
const float kSmoothingStep = 0.001f;  // per step: how fast a rate follows its input
const float kSnapBand = 0.002f;       // within this the rate takes the input
const float kBankRate = 0.005f;       // roll that goes with a turn
const float kLevelRate = 0.01f;       // roll that levels the wings
const float kLevelBand = 0.05f;       // units: rise or fall of the right wing tip still level
const float kPitchRate = 0.025f;      // while a pitch key is held

// Speed, units per step
const float kThrottleStep = 0.001f;  // per step while "a" or "z" is held
const float kMinSpeed = 0.025f;      // manual flight
const float kMaxSpeed = 0.25f;
const double kCeiling = 100.0;       // units: highest camera y in manual flight

// Guns
const float kGunSpread = 0.3f;        // units to each side of the camera, level
const float kGunDrop = 0.15f;         // units below the camera
const float kBoltSpeed = 0.9f;        // units per step
const int kBoltDamage = 100;          // hit points
const int kBoltLife = 160;            // steps
const float kBoltSize = 0.275f;       // units, each trail sprite
const float kBoltGlow = 5.0f;         // intensity of the light a bolt carries
const float kHeatPerShot = 0.04f;
const float kOverheated = 1.0f;       // heat above this is overheated
const int kShotCooldown = 6;          // steps before the next shot
const int kOverheatCooldown = 20;     // steps, after the shot that overheats

// Joystick axes
const int kStickTurnAxis = 0;      // right positive
const int kStickPitchAxis = 1;     // towards the player positive

// Unpowered fall, per step
const float kFallNoseDown = 0.005f;  // radians
const float kFallSpeedLoss = 0.001f; // units per step
const double kFallSink = 0.05;       // units

// One rate towards its requested input.
void smooth(float& rate, float input)
{
    if (std::fabs(input - rate) > kSnapBand)
        rate += input > rate ? kSmoothingStep : -kSmoothingStep;
    else
        rate = input;
}

// A bolt from one gun, with the light it carries (the glow list owns the light).
CProjectile* newBolt(float x, float y, float z, float heading, float pitch)
{
    CGlow* glow = new CGlow{0, 0, 0, 0, 1, 0, 1, kBoltGlow, 0, 0};
    return new CProjectile{x, y - kGunDrop, z, heading, pitch, kBoltSpeed, 0, 1, 0, 1,
                           kBoltDamage, kBoltLife, kBoltSize, 1, glow};
}

}  // namespace

CShip::CShip(CGame* game) : game(game) { reset(); }

void CShip::reset()
{
    yawInput = pitchInput = rollInput = 0;
    yawRate = pitchRate = rollRate = 0;
    pitchTrim = 0;
    strandedWarned = false;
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

void CShip::update()
{
    CModeController* state = game->modeController;
    if (state->paused || state->helpVisible || state->mode != Play)
        return;

    if (actionPressed(*game->window, game->options->keys, KeyOverlay))
        state->visualOverlay = !state->visualOverlay;
    if (!state->crashed)
        handleSystemsKey();

    // On the ground the craft needs no power; in the air it flies only with systems and energy.
    if ((state->systemsOn && state->energy > 0) || state->flightState == Landed) {
        if (runFlightState())
            finishStep();
    } else if (!state->crashed) {
        fallUnpowered();
    }
}

bool CShip::runFlightState()
{
    switch (game->modeController->flightState) {
    case Manual:
        flyManual();
        break;
    case Landing:
        stepLanding();
        break;
    case Landed:
        stepLanded();
        break;
    case Launching:
        stepLaunching();
        break;
    case Entering:
        stepEntering();
        break;
    case Returning:
        return stepReturning();
    }
    return true;
}

int CShip::turnKeys() const
{
    const KeyBindings& keys = game->options->keys;
    if (actionHeld(*game->window, keys, KeyTurnLeft))
        return 1;
    if (actionHeld(*game->window, keys, KeyTurnRight))
        return -1;
    return 0;
}

int CShip::pitchKeys() const
{
    const KeyBindings& keys = game->options->keys;
    if (actionHeld(*game->window, keys, KeyNoseUp))
        return 1;
    if (actionHeld(*game->window, keys, KeyNoseDown))
        return -1;
    return 0;
}

SteeringDemand CShip::steeringDemand() const
{
    const CModeController* state = game->modeController;
    const COptions* options = game->options;
    const CTzGLWindow* window = game->window;

    // A key held asks for exactly 1, so keys alone steer exactly as they always have.
    SteeringDemand demand;
    demand.turn = float(turnKeys());
    demand.pitch = float(pitchKeys());
    if (state->mouseGrabbed && options->mouseSteering)
        demand += mouseSteering(state->pointerOffsetX(), state->pointerOffsetY(),
                                options->mouseSensitivity);
    // A stick never moved, or none at all, reads 0 on every axis and asks for nothing.
    demand += stickSteering(window->stickAxis(kStickTurnAxis), window->stickAxis(kStickPitchAxis),
                            options->joyDeadzone / 100.0f);
    return demand.capped();
}

void CShip::flyManual()
{
    CModeController* state = game->modeController;
    CTzGLWindow* window = game->window;
    const KeyBindings& keys = game->options->keys;

    // Turn and bank together; when nothing asks for a turn the wings level themselves.
    const SteeringDemand demand = steeringDemand();
    if (demand.turn != 0) {
        addRoll(demand.turn * kBankRate);
        addYaw(demand.turn * kTurnRate);
    } else {
        levelWings();
    }
    steerPitch(demand.pitch);

    if (actionPressed(*window, keys, KeyReturn))
        startReturn();
    // With the return key in the same step the return has begun, and a landing request would
    // undo it.
    if (state->flightState == Manual && actionPressed(*window, keys, KeyLanding))
        requestLanding();

    // Throttle; faster wins over slower, and either over the stick's throttle axis.
    if (actionHeld(*window, keys, KeyFaster))
        state->speed += kThrottleStep;
    else if (actionHeld(*window, keys, KeySlower))
        state->speed -= kThrottleStep;
    else
        state->speed += kThrottleStep * game->stickControls->throttle();

    // Read as held, but a tap of the fire key shorter than a step still fires once.
    if ((state->fireHeld || actionHeldOrTapped(*window, keys, KeyFire)) && state->gunCooldown == 0)
        fire();
    if (state->weaponHeat > kOverheated)
        game->hud->showWarning("Weapon overheated");

    if (state->speed > kMaxSpeed)
        state->speed = kMaxSpeed;
    if (state->speed < kMinSpeed)
        state->speed = kMinSpeed;
}

bool CShip::levelWings()
{
    // Upside down: the point a unit along the up axis lies below the camera. The right wing
    // tip's rise says which way the craft is banked.
    const CTzGLCamera& camera = *game->modeController->camera;
    const bool upsideDown = camera.offsetPoint(0, 0, 1).y < camera.position.y;
    const float rise = float(camera.offsetPoint(0, 1, 0).y - camera.position.y);
    if (upsideDown || rise > kLevelBand) {
        addRoll(-kLevelRate);
        return true;
    }
    if (rise < -kLevelBand) {
        addRoll(kLevelRate);
        return true;
    }
    return false;
}

void CShip::steerPitch(float demand)
{
    // The option swaps what up and down mean, for the keys, the mouse and the stick alike.
    const float noseUp = game->options->invertY ? -kPitchRate : kPitchRate;
    addPitch(demand * noseUp);
}

void CShip::fire()
{
    CModeController* state = game->modeController;
    CWorld* world = game->world;

    // One gun to each side of the camera, across the heading in the ground plane.
    const CTzGLVector3& at = state->camera->position;
    const float heading = state->heading();
    const float pitch = state->pitch();
    const float quarterTurn = degToRad(90);
    float leftX = float(at.x), leftZ = float(at.z);
    float rightX = leftX, rightZ = leftZ;
    advance2D(leftX, leftZ, heading - quarterTurn, kGunSpread);
    advance2D(rightX, rightZ, heading + quarterTurn, kGunSpread);

    CProjectile* first = newBolt(leftX, float(at.y), leftZ, heading, pitch);
    CProjectile* second = newBolt(rightX, float(at.y), rightZ, heading, pitch);
    world->glows.append(first->glow);
    world->glows.append(second->glow);
    world->projectiles.append(first);
    world->projectiles.append(second);
    game->audio->playSound(game->assets->sndLaserHeavy, 1.0f);

    state->weaponHeat += kHeatPerShot;
    state->gunCooldown = state->weaponHeat > kOverheated ? kOverheatCooldown : kShotCooldown;
}

void CShip::fallUnpowered()
{
    CModeController* state = game->modeController;
    CTzGLCamera* camera = state->camera;

    // The nose drops until it points straight down. A turn that would not lower it any
    // further (past the vertical, or past the lowest point a banked nose can reach) is not
    // made, so the craft never tumbles over.
    const CTzGLCamera before = *camera;
    camera->rotate(0, -kFallNoseDown, 0);
    if (camera->forward[1] >= before.forward[1])
        *camera = before;

    state->speed -= kFallSpeedLoss;
    if (state->speed < 0)
        state->speed = 0;
    camera->move(state->speed, 0, 0);
    camera->position.y -= kFallSink;
}

void CShip::finishStep()
{
    CModeController* state = game->modeController;
    CTzGLCamera* camera = state->camera;

    updateRates();
    camera->move(state->speed, 0, 0);
    camera->rotate(yawRate, pitchRate + pitchTrim, rollRate);
    pitchTrim = 0;
    if (state->flightState == Manual && camera->position.y > kCeiling)
        camera->position.y = kCeiling;
    if (state->mouseGrabbed)
        recentrePointer();
}

void CShip::recentrePointer()
{
    CTzGLWindow* window = game->window;
    window->warpMouseToCentre();
    game->modeController->pointerRecentred(window->getWidth() / 2, window->getHeight() / 2);
}
