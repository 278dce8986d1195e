// Test helper: a player flying a level by the keys, one decision per step.
#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/Game.h"
#include "game/ModeController.h"
#include "game/Ship.h"
#include "game/Options.h"
#include "game/Terrain.h"
#include "game/World.h"

using namespace Tz::OpenGL;

namespace {

const float kPi = 3.14159265f;

// The craft as the player knows it (units, units per step, radians)
const float kSlowest = 0.025f;        // manual flight's lowest speed
const float kFastest = 0.25f;         // and its highest
const float kThrottleStep = 0.001f;   // speed change per step of a throttle key
const float kRateDecay = 0.001f;      // a released key's rate falls by this each step
const float kLandingSpeed = 0.125f;   // a landing request is refused above it
const double kLandingAltitude = 15.0; // and above this height over the ground
const float kWalkRadius = 2000.0f;    // metres: pilots nearer walk to the craft

// How this player flies
const float kLandingReach = 1.5f;     // units from the pilot where it asks to land
const double kClearance = 4.0;        // units above the highest ground ahead
const double kSafeHeight = 38.0;      // units: above every mountain
const double kHomeHeight = 36.0;      // units: high enough to turn for home
const float kGlideSlope = 0.4f;       // units of height per unit of distance to the pilot
const float kPitchPerUnit = 0.08f;    // radians of nose per unit of height to gain
const float kSteepest = 0.5f;         // radians: the most nose up or down it asks for in the open
const float kSteepClimb = 1.2f;       // radians of nose up while the ground ahead is above the craft
const float kClimbingSpeed = 0.06f;   // and the speed, at most
const float kAimTolerance = 0.02f;    // radians
const float kSpeedTolerance = 0.0005f;
const float kLookAhead = 4.0f;        // units of ground watched ahead, plus 40 per unit of speed
const float kLookAheadPerSpeed = 40.0f;
const float kTakeOffPitch = 0.9f;     // radians of nose up before a take-off
const float kTakeOffView = 20.0f;     // units of ground judged around the landing place
const int kHeadingsTried = 32;
const int kMouseFullTurn = 300;       // pixels of pointer motion in a step: beyond a key's demand
const float kSettled = 0.005f;        // radians per step: a rate this low has nearly died away

// A difference across the playfield, which wraps every 200 units: the shorter way round.
float acrossField(float d)
{
    while (d > 100)
        d -= 200;
    while (d < -100)
        d += 200;
    return d;
}

float halfTurn(float angle)  // into (-pi, pi]
{
    while (angle > kPi)
        angle -= 2 * kPi;
    while (angle <= -kPi)
        angle += 2 * kPi;
    return angle;
}

// Which key of a pair to hold to close an error of `error` radians while turning at `rate`
// radians per step towards it: +1 towards, -1 against, 0 none. A released key still turns
// the craft by rate^2 / (2 x decay) as the rate dies away, so the key is let go early.
int keyFor(float error, float rate)
{
    const float left = error - rate * std::fabs(rate) / (2 * kRateDecay);
    if (left > kAimTolerance)
        return 1;
    if (left < -kAimTolerance)
        return -1;
    return 0;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(CGame& game, CTzGLWindow& window) : game(game), window(window) {}

ScriptedPlayer::~ScriptedPlayer() { letGo(); }

void ScriptedPlayer::step()
{
    decide();
    if (steersByMouse)
        moveMouse();
    game.update();
    for (int key : tapped) {
        send(SDLKey(key), false);
        held.erase(key);
    }
    tapped.clear();
}

void ScriptedPlayer::decide()
{
    const CModeController& state = *game.modeController;
    switch (state.mode) {
    case Loading:
        letGo();
        doing = "starting the level";
        tap(SDLK_RETURN);
        break;
    case Play:
        if (state.paused || state.helpVisible || state.crashed) {
            letGo();
            doing = "stopped";
        } else {
            if (steersByMouse && !state.mouseGrabbed)
                clickRight();
            decideFlight();
        }
        break;
    default:
        letGo();
        doing = "watching the sequence";
        break;
    }
}

void ScriptedPlayer::decideFlight()
{
    const CModeController& state = *game.modeController;
    const CTzGLVector3& at = state.camera->position;
    switch (state.flightState) {
    case Manual:
        break;
    case Landed:
        decideOnTheGround();
        return;
    default:  // the craft flies itself: entry, landing, take-off, return
        letGo();
        doing = "riding along";
        return;
    }

    const CPilot* pilot = nearestPilot();
    if (state.pilotsRescued >= pilotsWanted || pilot == nullptr) {
        if (at.y < kHomeHeight) {
            doing = "climbing clear of the mountains";
            climbTo(kHomeHeight + kClearance);
        } else {
            doing = "heading home";
            letGo();
            tap(SDLK_b);
        }
        return;
    }

    // Close enough for the pilot to walk over, by the craft's own measure of distance.
    const float x = float(at.x), z = float(at.z);
    const float altitude = float(at.y) - game.world->terrain->heightAt(x, z);
    if (distance2D(x, z, pilot->x, pilot->z) < kLandingReach && state.speed <= kLandingSpeed &&
        altitude <= kLandingAltitude) {
        doing = "landing beside a pilot";
        letGo();
        tap(SDLK_l);
        return;
    }

    // Down a glide slope towards the pilot, slowing so as to arrive at the slowest speed.
    doing = "flying to a pilot";
    const float dx = acrossField(pilot->x - x), dz = acrossField(pilot->z - z);
    const float distance = std::hypot(dx, dz);
    const float reach = std::max(distance - kLandingReach, 0.0f);
    const float speed =
        std::min(kFastest, std::sqrt(kSlowest * kSlowest + 2 * kThrottleStep * reach));
    const double height = std::min(pilot->y + kClearance + kGlideSlope * distance, kSafeHeight);
    flyTowards(x + dx, z + dz, height, speed);
}

void ScriptedPlayer::decideOnTheGround()
{
    const CModeController& state = *game.modeController;
    const CTzGLVector3& at = state.camera->position;
    letGo();

    // A pilot will walk over when one is waiting within the walking radius.
    bool pilotNear = false;
    const CWorld& world = *game.world;
    for (int i = 0; i < world.pilots.size(); ++i) {
        const CPilot& pilot = *world.pilots.at(i);
        if (!pilot.rescued &&
            game.toMetres(distance2D(float(at.x), float(at.z), pilot.x, pilot.z)) < kWalkRadius)
            pilotNear = true;
    }

    if (pilotNear && state.pilotsRescued < pilotsWanted) {
        if (state.systemsOn) {
            doing = "switching the systems off";
            tap(SDLK_s);
        } else if (!state.airlockOpen) {
            doing = "opening the airlock";
            tap(SDLK_a);
        } else {
            doing = "waiting for the pilot";
        }
    } else if (state.airlockOpen) {
        doing = "closing the airlock";
        tap(SDLK_a);
    } else if (!state.systemsOn) {
        doing = "switching the systems on";
        tap(SDLK_s);
    } else if (!readyToTakeOff()) {
        doing = "turning to the open side, nose up";
    } else {
        letGo();
        doing = "taking off";
        tap(SDLK_l);
    }
}

bool ScriptedPlayer::readyToTakeOff()
{
    // Face where the ground stays lowest and raise the nose, so that the climb clears the
    // slopes around; the craft turns on the spot with its systems on.
    const CModeController& state = *game.modeController;
    const CShip& ship = *game.ship;
    const float headingError = halfTurn(clearestHeading() - state.heading());
    const int turn = keyFor(headingError, -ship.yawRate);
    hold(SDLK_RIGHT, turn > 0);
    hold(SDLK_LEFT, turn < 0);
    const int nose = keyFor(kTakeOffPitch - state.pitch(), ship.pitchRate);
    const bool inverted = game.options->invertY;
    hold(inverted ? SDLK_DOWN : SDLK_UP, nose > 0);
    hold(inverted ? SDLK_UP : SDLK_DOWN, nose < 0);
    return turn == 0 && nose == 0 && std::fabs(ship.yawRate) < kSettled &&
           std::fabs(ship.pitchRate) < kSettled;
}

float ScriptedPlayer::clearestHeading() const
{
    const CTzGLVector3& at = game.modeController->camera->position;
    float best = 0, bestHeight = 0;
    for (int n = 0; n < kHeadingsTried; ++n) {
        const float heading = 2 * kPi * n / kHeadingsTried;
        float highest = 0;
        for (float along = 1; along <= kTakeOffView; along += 1.0f)
            highest = std::max(highest,
                               game.world->terrain->heightAt(float(at.x) + along * std::cos(heading),
                                                             float(at.z) + along * std::sin(heading)));
        if (n == 0 || highest < bestHeight) {
            best = heading;
            bestHeight = highest;
        }
    }
    return best;
}

void ScriptedPlayer::flyTowards(float x, float z, double height, float speed)
{
    const CModeController& state = *game.modeController;
    const CShip& ship = *game.ship;
    const CTzGLVector3& at = state.camera->position;

    // Turn: a left turn lowers the heading.
    const float headingError =
        halfTurn(headingTo(float(at.x), float(at.z), x, z) - state.heading());
    const int turn = keyFor(headingError, -ship.yawRate);
    hold(SDLK_RIGHT, turn > 0);
    hold(SDLK_LEFT, turn < 0);

    // Nose: towards a climb or descent in proportion to the height to gain, never lower
    // than the ground ahead allows.
    const double lowest = groundAhead(kLookAhead + kLookAheadPerSpeed * state.speed) + kClearance;
    const double target = std::max(height, lowest);
    float pitch = std::clamp(float(target - at.y) * kPitchPerUnit, -kSteepest, kSteepest);
    if (lowest > at.y) {  // a slope rises ahead: up it steeply and slowly
        pitch = kSteepClimb;
        speed = std::min(speed, kClimbingSpeed);
    }
    const int nose = keyFor(pitch - state.pitch(), ship.pitchRate);
    const bool inverted = game.options->invertY;
    hold(inverted ? SDLK_DOWN : SDLK_UP, nose > 0);
    hold(inverted ? SDLK_UP : SDLK_DOWN, nose < 0);

    // Throttle.
    hold(SDLK_a, state.speed < speed - kSpeedTolerance);
    hold(SDLK_z, state.speed > speed + kSpeedTolerance);
}

void ScriptedPlayer::climbTo(double height)
{
    const CModeController& state = *game.modeController;
    const CTzGLVector3& at = state.camera->position;
    const float heading = state.heading();
    const float far = 50.0f;  // units: a point straight ahead
    flyTowards(float(at.x) + far * std::cos(heading), float(at.z) + far * std::sin(heading),
               height, kFastest);
}

void ScriptedPlayer::letGo()
{
    const std::set<int> keys = held;
    for (int key : keys)
        hold(SDLKey(key), false);
    arrows.clear();
}

const CPilot* ScriptedPlayer::nearestPilot() const
{
    const CTzGLVector3& at = game.modeController->camera->position;
    const CWorld& world = *game.world;
    const CPilot* nearest = nullptr;
    float nearestDistance = 0;
    for (int i = 0; i < world.pilots.size(); ++i) {
        const CPilot* pilot = world.pilots.at(i);
        if (pilot->rescued)
            continue;
        const float d = std::hypot(acrossField(pilot->x - float(at.x)),
                                   acrossField(pilot->z - float(at.z)));
        if (nearest == nullptr || d < nearestDistance) {
            nearest = pilot;
            nearestDistance = d;
        }
    }
    return nearest;
}

float ScriptedPlayer::groundAhead(float distance) const
{
    const CModeController& state = *game.modeController;
    const CTzGLVector3& at = state.camera->position;
    const float heading = state.heading();
    float highest = 0;
    for (float along = 0; along <= distance; along += 1.0f) {
        const float x = float(at.x) + along * std::cos(heading);
        const float z = float(at.z) + along * std::sin(heading);
        highest = std::max(highest, game.world->terrain->heightAt(x, z));
    }
    return highest;
}

void ScriptedPlayer::hold(SDLKey key, bool down)
{
    const bool arrow = key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
    if (steersByMouse && arrow) {
        if (down)
            arrows.insert(key);
        else
            arrows.erase(key);
        return;
    }
    if (down == (held.count(key) != 0))
        return;
    send(key, down);
    if (down)
        held.insert(key);
    else
        held.erase(key);
}

void ScriptedPlayer::tap(SDLKey key)
{
    hold(key, true);
    tapped.insert(key);
}

void ScriptedPlayer::send(SDLKey key, bool down)
{
    SDL_Event event = {};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.type = event.type;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    window.handleEvent(event);
}

void ScriptedPlayer::moveMouse()
{
    const int dx = arrows.count(SDLK_RIGHT) ? kMouseFullTurn : arrows.count(SDLK_LEFT) ? -kMouseFullTurn : 0;
    const int dy = arrows.count(SDLK_DOWN) ? kMouseFullTurn : arrows.count(SDLK_UP) ? -kMouseFullTurn : 0;
    if (dx == 0 && dy == 0)
        return;
    SDL_Event event = {};
    event.type = SDL_MOUSEMOTION;
    event.motion.type = SDL_MOUSEMOTION;
    event.motion.x = Uint16(window.getWidth() / 2 + dx);
    event.motion.y = Uint16(window.getHeight() / 2 + dy);
    window.handleEvent(event);
}

void ScriptedPlayer::clickRight()
{
    SDL_Event event = {};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_RIGHT;
    event.button.state = SDL_PRESSED;
    window.handleEvent(event);
    event.type = event.button.type = SDL_MOUSEBUTTONUP;
    event.button.state = SDL_RELEASED;
    window.handleEvent(event);
}
