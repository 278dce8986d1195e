// The craft's systems and flight states: landing, life on the ground with the pilots, take-off,
// the entry descent and the climb back to the mothership.
#include "game/craft/Ship.h"

#include <cmath>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/cockpit/Hud.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/terrain/Terrain.h"
#include "game/world/World.h"
#include "game/world/WorldView.h"

using namespace Tz::OpenGL;

namespace {

// Landing
const double kLandingAltitude = 15.0;  // units above the full-detail ground, at most
const float kLandingSpeed = 0.125f;    // units per step, at most
const double kLandingDescent = 0.025;  // units per step
const float kLandingSlowing = 0.0005f; // units per step, per step
const float kNoseLevelling = 0.3f;     // degrees per step, towards level
const float kTouchdownHeight = 0.5f;   // units above the ground

// Take-off
const double kTakeOffClimb = 0.005;  // units per step
const float kTakeOffThrust = 0.0025f; // units per step, per step
const float kTakeOffSpeed = 0.05f;    // units per step; above it the climb is over

// Pilots: ranges in metres on the ground, one unit is 250 m
const float kNoPilot = 1000000.0f;    // units: farther than any pilot
const float kSearchRadius = 10000.0f;
const float kWalkRadius = 2000.0f;    // pilots nearer walk to a craft with its systems off
const float kDoorRadius = 50.0f;
const float kWalkStep = 0.0175f;      // units per step
const int kFirstFootstep = 60;        // steps from reaching the open door
const int kFootsteps = 5;
const int kFirstKnock = 75;           // steps from reaching the closed door
const int kFewestKnocks = 3;          // a burst is 3 to 5 knocks
const int kKnockVariety = 3;
const int kRescueEnergy = 500;
const int kRescueScore = 200;

// Entry descent: heights are camera y in units, speeds units per step
const double kEntrySlowing = 100.0;  // below this the craft brakes
const double kEntryCruise = 40.0;    // above this it sheds speed down to kEntryCruiseSpeed
const double kEntryFlare = 30.0;     // between the two it slows further and raises its nose
const float kEntryCruiseSpeed = 0.5f;
const float kEntryCruiseBraking = 0.0065f;
const float kEntryFlareSpeed = 0.1f;
const float kEntryFlareBraking = 0.007f;
const float kEntryNoseLimit = -5.0f; // degrees: below this the nose comes up
const float kEntryNoseUp = 0.003f;   // radians per step of pitch input

// Return climb
const float kReturnPitchLimit = 85.0f;  // degrees
const float kReturnPitchUp = 0.4f;      // degrees per step
const float kReturnThrust = 0.0025f;    // units per step, per step; no limit
const double kLeavingHeight = 200.0;    // units: above this the craft has left the planet
const float kNearVertical = 0.5f;       // degrees from straight up or down: no bank to level

}  // namespace

void CShip::handleSystemsKey()
{
    CModeController* state = game->modeController;
    if (!actionPressed(*game->window, game->options->keys, KeySystems))
        return;
    // Switching on needs energy; switching off never does, so a craft drained on the ground
    // can still let a pilot walk over and bring some.
    if (!state->systemsOn && state->energy <= 0)
        return;
    if (state->airlockOpen) {
        game->hud->showWarning("Airlock is open");
        return;
    }
    state->systemsOn = !state->systemsOn;
    if (state->systemsOn) {
        game->hud->showStatus("Systems ON");
        game->audio->playSound(game->assets->sndEngineStart, 1.0f);
    } else {
        game->hud->showStatus("Systems OFF");
        game->audio->playSound(game->assets->sndEngineStop, 1.0f);
    }
}

void CShip::requestLanding()
{
    // Altitude over the full-detail ground, whatever terrain the world draws.
    CModeController* state = game->modeController;
    const CTzGLVector3& at = state->camera->position;
    const double altitude = at.y - game->assets->terrainHigh->heightAt(float(at.x), float(at.z));
    if (altitude > kLandingAltitude) {
        game->hud->showWarning("Altitude Too High");
    } else if (state->speed > kLandingSpeed) {
        game->hud->showWarning("Velocity Too High");
    } else {
        game->hud->showStatus("Landing...");
        state->flightState = Landing;
    }
}

void CShip::startReturn()
{
    game->hud->showStatus("Returning to Mothership");
    game->modeController->flightState = Returning;
}

void CShip::stepLanding()
{
    CModeController* state = game->modeController;
    CTzGLCamera* camera = state->camera;

    // The nose eases towards level in this step's rotation, on top of the steering rate.
    const float pitch = state->pitch();
    if (pitch > 0)
        pitchTrim = -degToRad(kNoseLevelling);
    else if (pitch < 0)
        pitchTrim = degToRad(kNoseLevelling);

    camera->position.y -= kLandingDescent;
    if (state->speed > 0) {
        state->speed -= kLandingSlowing;
        if (state->speed < 0)
            state->speed = 0;
    }

    const CTzGLVector3& at = camera->position;
    if (game->world->terrain->heightAt(float(at.x), float(at.z)) + kTouchdownHeight > at.y) {
        state->speed = 0;
        state->flightState = Landed;
        game->hud->showStatus("Landed");
    }
}

void CShip::stepLanded()
{
    CModeController* state = game->modeController;
    CTzGLWindow* window = game->window;

    // Turning on the spot, without bank or levelling, and pitching need the systems.
    if (state->systemsOn) {
        const SteeringDemand demand = steeringDemand();
        addYaw(demand.turn * kTurnRate);
        steerPitch(demand.pitch);
    }

    // Without energy the systems cannot come on again, so only a pilot can save the craft;
    // with none left in reach the player is told once how to leave the level.
    const bool stranded = !walkNearestPilot() && state->energy <= 0;
    if (stranded && !strandedWarned)
        game->hud->showWarning("No energy: Escape for the pause menu");
    strandedWarned = stranded;

    // The airlock works only with the systems off; either way any knocking stops.
    if (actionPressed(*window, game->options->keys, KeyAirlock)) {
        if (state->systemsOn) {
            game->hud->showWarning("Systems are on");
        } else {
            state->airlockOpen = !state->airlockOpen;
            if (state->airlockOpen) {
                game->hud->showStatus("Airlock opened");
                game->audio->playSound(game->assets->sndAirlockOpen, 1.0f);
            } else {
                game->hud->showStatus("Airlock closed");
                game->audio->playSound(game->assets->sndAirlockClose, 1.0f);
            }
            state->knockTimer = 0;
            state->knocksLeft = 0;
        }
    }

    if (actionPressed(*window, game->options->keys, KeyLanding)) {
        if (!state->systemsOn) {
            game->hud->showWarning("Systems are offline");
        } else if (state->airlockOpen) {
            game->hud->showWarning("Airlock is open");
        } else {
            game->hud->showStatus("Launching...");
            state->flightState = Launching;
            // A pilot left at the door stays on this planet: no footsteps or knocks follow
            // the craft, and the next door it opens is not boarded at once.
            state->endBoarding();
        }
    }
}

bool CShip::walkNearestPilot()
{
    CModeController* state = game->modeController;
    CWorld* world = game->world;
    const CTzGLVector3& at = state->camera->position;
    const float craftX = float(at.x), craftZ = float(at.z);

    // From the last pilot to the first: of two equally near, the later one in the list walks.
    CPilot* nearest = nullptr;
    float nearestDistance = kNoPilot;
    for (int i = world->pilots.size() - 1; i >= 0; --i) {
        CPilot* pilot = world->pilots.at(i);
        if (pilot->rescued)
            continue;
        const float distance = wrappedDistance2D(craftX, craftZ, pilot->x, pilot->z);
        if (game->toMetres(distance) < kSearchRadius && distance < nearestDistance) {
            nearest = pilot;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr || game->toMetres(nearestDistance) >= kWalkRadius)
        return false;
    if (state->systemsOn)
        return true;

    // One step over the ground towards the craft, across the playfield's edge if that is
    // the short way; past it the pilot re-enters on the far side.
    advance2D(nearest->x, nearest->z, wrappedHeading(nearest->x, nearest->z, craftX, craftZ),
              kWalkStep);
    CWorld::wrapCoordinate(nearest->x);
    CWorld::wrapCoordinate(nearest->z);
    nearest->y = world->terrain->heightAt(nearest->x, nearest->z);
    if (game->toMetres(wrappedDistance2D(craftX, craftZ, nearest->x, nearest->z)) >= kDoorRadius)
        return true;

    // At the door: board through an open airlock (the footsteps count down in the mode
    // controller's step, and the pilot is aboard once the last has sounded), knock on a
    // closed one.
    if (state->airlockOpen) {
        if (!state->boarding) {
            state->boarding = true;
            state->footstepsLeft = kFootsteps;
            state->boardingTimer = kFirstFootstep;
        } else if (state->footstepsLeft == 0) {
            rescuePilot(nearest);
        }
    } else if (state->knocksLeft == 0) {
        state->knockTimer = kFirstKnock;
        state->knocksLeft = kFewestKnocks + game->random.next() % kKnockVariety;
    }
    return true;
}

void CShip::rescuePilot(CPilot* pilot)
{
    CModeController* state = game->modeController;
    state->endBoarding();
    state->pilotsRescued += 1;
    pilot->rescued = 1;
    game->hud->showStatus("Pilot rescued!");
    state->airlockOpen = false;
    game->audio->playSound(game->assets->sndAirlockClose, 1.0f);
    state->energy += kRescueEnergy;
    if (state->energy > CModeController::kFullEnergy)
        state->energy = CModeController::kFullEnergy;
    state->score += kRescueScore;
}

void CShip::stepLaunching()
{
    CModeController* state = game->modeController;
    state->camera->position.y += kTakeOffClimb;
    state->speed += kTakeOffThrust;
    if (state->speed > kTakeOffSpeed) {
        state->flightState = Manual;
        game->hud->showStatus("Manual");
    }
}

void CShip::stepEntering()
{
    CModeController* state = game->modeController;
    const double y = state->camera->position.y;

    // Braking in two bands on the way down: above kEntryCruise only down to the cruise
    // speed; between kEntryCruise and kEntryFlare down to the flare speed, nose coming up.
    if (y < kEntrySlowing) {
        if (y > kEntryCruise) {
            if (state->speed > kEntryCruiseSpeed)
                state->speed -= kEntryCruiseBraking;
        } else if (y > kEntryFlare) {
            if (state->speed > kEntryFlareSpeed)
                state->speed -= kEntryFlareBraking;
            if (radToDeg(state->pitch()) < kEntryNoseLimit)
                addPitch(kEntryNoseUp);
        }
    }

    // Below the highest ground there can be, the player takes over.
    if (game->assets->terrainHigh->heightScale > y) {
        game->hud->showStatus("Manual Control");
        game->hud->showWarning("Welcome to Veldraxis");
        state->flightState = Manual;
    }
}

bool CShip::stepReturning()
{
    CModeController* state = game->modeController;
    CTzGLCamera* camera = state->camera;

    // With the nose near the vertical the wings lie level however the craft is rolled, and
    // rounding decides whether it reads as upside down: levelling would spin it in place on
    // that noise. The nose turns towards the horizon first (the up axis lies nearly level,
    // so this way leaves the vertical upright); the wings level once it is clear.
    const float pitch = state->pitch();
    if (std::fabs(pitch) > degToRad(90 - kNearVertical)) {
        camera->rotate(0, degToRad(pitch < 0 ? kReturnPitchUp : -kReturnPitchUp), 0);
    } else {
        // Wings level first; the climb waits while they roll.
        if (levelWings())
            return true;
        if (pitch < degToRad(kReturnPitchLimit))
            camera->rotate(0, degToRad(kReturnPitchUp), 0);
    }
    state->speed += kReturnThrust;

    // Out of the atmosphere: the return sequence replaces the camera, so nothing more of
    // this step may move it.
    if (camera->position.y > kLeavingHeight) {
        game->hud->showStatus("Leaving Veldraxis");
        state->setMode(Return);
        return false;
    }
    return true;
}
