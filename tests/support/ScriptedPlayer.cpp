// Test helper: a player playing the game by the keys, one decision per step.
#include "support/ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "engine/TzGLCamera.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/MenuItem.h"
#include "game/screens/MenuPage.h"
#include "game/core/ModeController.h"
#include "game/craft/Ship.h"
#include "game/core/Options.h"
#include "game/terrain/Terrain.h"
#include "game/screens/TitleMenu.h"
#include "game/world/World.h"

using namespace Tz::OpenGL;

namespace {


const Uint32 kStepMs = 25;            // one game step on the engine clock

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
const float kSteepestTurn = 0.6f;     // radians of nose up or down above which it does not turn
const float kPullOutSteps = 60.0f;    // steps a dive takes to level out
const double kCrashAltitude = 10.0;   // units over the ground from which it falls to a crash
const float kFar = 50.0f;             // units: a point far ahead
const float kTakeOffPitch = 0.9f;     // radians of nose up before a take-off
const float kTakeOffView = 20.0f;     // units of ground judged around the landing place
const int kHeadingsTried = 32;
const int kMouseFullTurn = 300;       // pixels of pointer motion in a step: beyond a key's demand
const float kSettled = 0.005f;        // radians per step: a rate this low has nearly died away

// How it fights (units, units per step, radians)
const float kBoltSpeed = 0.9f;        // a bolt's flight per step
const float kGunDrop = 0.15f;         // the guns sit this far below the eye
const float kStandOff = 29.0f;        // horizontal distance from a turret it shoots from:
                                      // out of the turret's 25-unit reach, in its own
const float kInPosition = 4.0f;       // units from the stand-off spot that count as there
const float kStandOffLowest = 3.0f;   // units above the turret, at least
const float kStandOffStep = 2.0f;     // units: heights tried above that
const float kStandOffHighest = 60.0f; // units: no higher than this
const float kStandOffGround = 5.0f;   // units above the ground around the spot
const int kStandOffHeadings = 16;     // directions tried around the turret
const float kSaucerClose = 45.0f;     // units: a saucer nearer is aimed at, at any height
const float kSaucerClimbSpeed = 0.12f; // while climbing above the mountains to meet one
const int kSaucerShot = 60;           // steps of a bolt's flight at most, at a saucer
const float kAimPoint = 1.0f;         // units above a turret's base the bolts are aimed at
const float kHitReach = 1.2f;         // units off the aim point that still hit
const float kWidestAim = 0.06f;       // radians off the aim at most, however near
const float kSteepestAim = 0.9f;      // radians: no aiming steeper than this, up or down
const float kAimClearance = 1.5f;     // units above the ground ahead while aiming
const float kShotSample = 0.5f;       // units between ground samples along a shot

// A saucer as the player learns to know it (units, units per move; it moves twice a step)
const float kSaucerChase = 50.0f;       // horizontal distance within which it chases the craft
const float kSaucerChaseSpeed = 0.2f;   // horizontal speed of the chase
const float kSaucerClosing = 1.0f / 32; // of the height between, per move, while chasing
const int kSaucerChaseHold = 4;         // steps a chasing course is held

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
    while (angle > kPiFloat)
        angle -= 2 * kPiFloat;
    while (angle <= -kPiFloat)
        angle += 2 * kPiFloat;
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

// The entry of `list` at the least `distance`, the first of equals; entries rated kSkipped are
// passed over. Null when none is left.
const float kSkipped = std::numeric_limits<float>::infinity();

template <class List, class Distance>
std::decay_t<decltype(std::declval<const List&>().at(0))> nearestOf(const List& list,
                                                                    Distance distance)
{
    std::decay_t<decltype(list.at(0))> nearest = nullptr;
    float nearestDistance = kSkipped;
    for (int i = 0; i < list.size(); ++i) {
        const float d = distance(list.at(i));
        if (d < nearestDistance) {
            nearest = list.at(i);
            nearestDistance = d;
        }
    }
    return nearest;
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(CGame& game, CTzGLWindow& window) : game(game), window(window) {}

ScriptedPlayer::~ScriptedPlayer() { letGo(); }

void ScriptedPlayer::step()
{
    sent.clear();
    decide();
    if (steersByMouse)
        moveMouse();
    game.update();
    for (int key : tapped) {
        send(SDLKey(key), false);
        held.erase(key);
    }
    tapped.clear();
    CTzGLClock::advance(kStepMs);
}

void ScriptedPlayer::draw()
{
    game.draw();
    // Shown as the window's frame loop shows it. A software renderer finishes a frame's work
    // only at the swap (or when its queue is full): frames never shown would pile up its state,
    // some kilobytes a draw call, and leave covered parts of them never rasterized.
    SDL_GL_SwapBuffers();
}

void ScriptedPlayer::decide()
{
    switch (game.modeController->mode) {
    case Title:
        decideTitle();
        break;
    case Loading:
        decideLevelScreen();
        break;
    case Play:
        decidePlay();
        break;
    default:
        letGo();
        doing = "watching the sequence";
        break;
    }
}

void ScriptedPlayer::decideTitle()
{
    // "Start Game" heads the main page; every other page ends with its way back.
    letGo();
    const CTitleMenu& title = *game.titleMenu;
    const CMenuPage* page = title.menu->currentPage;
    if (page == nullptr)
        return;
    const int wanted = page == title.mainPage ? 0 : page->itemCount() - 1;
    doing = page == title.mainPage ? "starting a game" : "going back to the main menu";
    if (page->selected > wanted)
        tap(SDLK_UP);
    else if (page->selected < wanted)
        tap(SDLK_DOWN);
    else
        tap(SDLK_RETURN);
}

void ScriptedPlayer::decideLevelScreen()
{
    letGo();
    const int level = game.modeController->level;
    doing = "choosing the level";
    if (levelWanted == 999 && level != 999)
        tap(SDLK_x);
    else if (levelWanted != 0 && level < levelWanted)
        tap(SDLK_UP);
    else if (levelWanted != 0 && level > levelWanted)
        tap(SDLK_DOWN);
    else {
        doing = "starting the level";
        tap(SDLK_RETURN);
    }
}

void ScriptedPlayer::decidePlay()
{
    const CModeController& state = *game.modeController;
    if (state.helpVisible) {
        letGo();
        doing = "closing the help";
        tap(SDLK_F1);
        return;
    }
    if (state.paused) {
        decidePauseMenu();
        return;
    }
    // A crashed craft can only leave through the pause menu.
    if (state.crashed && pending != Order::ReturnToTitle)
        pending = Order::RestartLevel;
    switch (pending) {
    case Order::Resume:
    case Order::RestartLevel:
    case Order::ReturnToTitle:
        letGo();
        doing = "opening the pause menu";
        tap(SDLK_ESCAPE);
        return;
    case Order::Help:
        letGo();
        doing = "opening the help";
        tap(SDLK_F1);
        pending = Order::None;
        return;
    case Order::NightVision:
        doing = "switching the night vision";
        tap(SDLK_o);
        pending = Order::None;
        return;
    default:
        break;
    }
    if (steersByMouse && !state.mouseGrabbed)
        clickRight();
    decideFlight();
}

void ScriptedPlayer::decidePauseMenu()
{
    letGo();
    const CMenuPage& page = *game.world->pausePage;
    int action = CWorld::PauseResume;
    if (pending == Order::RestartLevel)
        action = CWorld::PauseRestartLevel;
    else if (pending == Order::ReturnToTitle)
        action = CWorld::PauseReturnToTitle;
    int wanted = 0;
    for (int i = 0; i < page.itemCount(); ++i)  // a link's value is a page id: not an action
        if (page.item(i)->kind == CMenuItem::Action && page.item(i)->value == action)
            wanted = i;
    doing = "choosing from the pause menu";
    if (page.selected > wanted) {
        tap(SDLK_UP);
    } else if (page.selected < wanted) {
        tap(SDLK_DOWN);
    } else {
        tap(SDLK_RETURN);
        pending = Order::None;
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
        hold(SDLK_SPACE, false);
        decideOnTheGround();
        return;
    default:  // the craft flies itself: entry, landing, take-off, return
        letGo();
        doing = "riding along";
        return;
    }

    // A crash wants speed near the ground: the first scrape then costs all the energy and
    // the next touch is the crash. A craft that came down slowly only bumps: it tries again.
    const float ground = game.world->terrain->heightAt(float(at.x), float(at.z));
    if (pending == Order::SwitchOffInFlight) {
        letGo();
        if (!state.systemsOn && state.speed == 0 && at.y - ground < kLandingAltitude) {
            doing = "switching on again after a soft touch";
            tap(SDLK_s);
        } else if (!state.systemsOn) {
            doing = "falling";
        } else if (state.speed < kFastest - kSpeedTolerance || at.y - ground > kCrashAltitude) {
            doing = "diving for a crash";
            const float heading = state.heading();
            flyTowards(float(at.x) + kFar * std::cos(heading), float(at.z) + kFar * std::sin(heading),
                       ground, kFastest);
        } else {
            doing = "switching the systems off in flight";
            tap(SDLK_s);
        }
        return;
    }
    if (!state.systemsOn) {
        letGo();
        doing = "falling";
        return;
    }

    // Enemies first: a saucer wherever it is, then the turrets when asked for.
    if (const CSaucer* saucer = nearestSaucer()) {
        doing = "fighting a saucer";
        fightSaucer(*saucer);
        return;
    }
    if (fightTurrets) {
        if (const CTurret* turret = nearestTurret()) {
            doing = "attacking a turret";
            fightTurret(*turret);
            return;
        }
    }
    hold(SDLK_SPACE, false);

    const CPilot* pilot = nearestPilot();
    if (state.pilotsRescued >= pilotsWanted || pilot == nullptr) {
        if (lingering) {
            doing = "circling above the mountains";
            climbTo(kSafeHeight + kClearance);
        } else if (at.y < kHomeHeight) {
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
    const float altitude = float(at.y) - ground;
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

// A saucer is faced as soon as it is there: turning round takes the craft some 150 steps, as
// long as a chase from 50 units lasts. While it is far the craft climbs above the mountains,
// where a saucer comes straight on instead of bobbing over the ridges (a climb, once the nose
// is on it, would cost the time the guns need); once near, the nose goes on the point where the
// bolts will meet it, at the slowest speed, which makes the chase longest.
void ScriptedPlayer::fightSaucer(const CSaucer& saucer)
{
    const CTzGLVector3& at = game.modeController->camera->position;
    const float dx = acrossField(saucer.x - float(at.x)), dz = acrossField(saucer.z - float(at.z));
    float x = 0, y = 0, z = 0;
    if (std::hypot(std::hypot(dx, dz), saucer.y - float(at.y)) < kSaucerClose &&
        interceptSaucer(saucer, x, y, z) &&
        fireAt(float(at.x) + x, float(at.y) + y, float(at.z) + z, kSlowest))
        return;
    hold(SDLK_SPACE, false);
    flyTowards(float(at.x) + dx, float(at.z) + dz, kSafeHeight + kClearance,
               at.y >= kSafeHeight ? kSlowest : kSaucerClimbSpeed);
}

// The saucer is followed step by step as the world moves it: its drift, then its own course,
// which while it chases (within 50 units) turns at the craft every few steps and closes part of
// the height between; a wandering saucer is taken to keep its course. The craft is taken to stay
// where it is (it fights at the slowest speed). The answer is relative to the eye. A saucer
// judges its distance without the playfield's wrap: across the edge from the craft it counts
// as far, however near it is.
bool ScriptedPlayer::interceptSaucer(const CSaucer& saucer, float& x, float& y, float& z) const
{
    const CTzGLVector3& at = game.modeController->camera->position;
    float sx = acrossField(saucer.x - float(at.x)), sy = saucer.y - float(at.y);
    float sz = acrossField(saucer.z - float(at.z));
    const float edgeX = saucer.x - float(at.x) - sx, edgeZ = saucer.z - float(at.z) - sz;
    float vx = saucer.vx, vy = saucer.vy, vz = saucer.vz;
    int timer = saucer.steerTimer;
    for (int step = 1; step <= kSaucerShot; ++step) {
        sx += vx;  // the drift comes before the bolts move
        sy += vy;
        sz += vz;
        if (std::hypot(std::hypot(sx, sz), sy + kGunDrop) <= kBoltSpeed * step) {
            x = sx;
            y = sy;
            z = sz;
            return true;
        }
        if (timer > 0) {
            --timer;
        } else if (std::hypot(sx + edgeX, sz + edgeZ) <= kSaucerChase) {
            const float heading = std::atan2(-sz, -sx);
            vx = kSaucerChaseSpeed * std::cos(heading);
            vz = kSaucerChaseSpeed * std::sin(heading);
            vy = -sy * kSaucerClosing;
            timer = kSaucerChaseHold;
        }
        sx += vx;
        sy += vy;
        sz += vz;
    }
    return false;
}

// A turret is shot at from a stand-off spot out of its reach with a clear line to it; the
// craft flies there, braking on the way in, and fires from there at the slowest speed.
void ScriptedPlayer::fightTurret(const CTurret& turret)
{
    const CModeController& state = *game.modeController;
    const CTzGLVector3& at = state.camera->position;
    float spotX = 0, spotY = 0, spotZ = 0;
    standOffSpot(turret, spotX, spotY, spotZ);
    const float dx = acrossField(spotX - float(at.x)), dz = acrossField(spotZ - float(at.z));
    const float away = std::hypot(dx, dz);
    if (away > kInPosition ||
        !fireAt(turret.x, turret.y + kAimPoint, turret.z, kSlowest)) {
        hold(SDLK_SPACE, false);
        doing = "flying to a turret's stand-off";
        const float brake = std::max(away - kInPosition, 0.0f);
        flyTowards(float(at.x) + dx, float(at.z) + dz, spotY,
                   std::min(kFastest, std::sqrt(kSlowest * kSlowest + 2 * kThrottleStep * brake)));
    }
}

// Of the spots kStandOff from the turret, the one that needs the least height for a clear
// line to it; the first direction wins a tie, so the choice stays put while the craft moves.
void ScriptedPlayer::standOffSpot(const CTurret& turret, float& x, float& y, float& z)
{
    const CTerrain& terrain = *game.world->terrain;
    if (turret.x == spotFor[0] && turret.y == spotFor[1] && turret.z == spotFor[2] &&
        &terrain == spotTerrain) {
        x = spot[0];
        y = spot[1];
        z = spot[2];
        return;
    }
    float best = kStandOffHighest;
    x = turret.x + kStandOff;
    z = turret.z;
    y = best;
    for (int n = 0; n < kStandOffHeadings; ++n) {
        const float heading = 2 * kPiFloat * n / kStandOffHeadings;
        const float sx = turret.x + kStandOff * std::cos(heading);
        const float sz = turret.z + kStandOff * std::sin(heading);
        float ground = 0;
        for (float r = 0; r <= kInPosition + kLookAhead; r += 1.0f)
            for (int k = 0; k < 8; ++k)
                ground = std::max(ground, terrain.heightAt(sx + r * std::cos(k * kPiFloat / 4),
                                                           sz + r * std::sin(k * kPiFloat / 4)));
        for (float sy = std::max(turret.y + kStandOffLowest, ground + kStandOffGround); sy < best;
             sy += kStandOffStep) {
            if (lineIsClear(sx, sy, sz, turret.x, turret.y + kAimPoint, turret.z)) {
                best = sy;
                x = sx;
                y = sy;
                z = sz;
                break;
            }
        }
    }
    spotFor[0] = turret.x;
    spotFor[1] = turret.y;
    spotFor[2] = turret.z;
    spotTerrain = &terrain;
    spot[0] = x;
    spot[1] = y;
    spot[2] = z;
}

// Nose on the point (x, y, z); fire while the nose is there and no ground is in the way. False
// when the point is too steep above or below, or the ground ahead leaves no room to aim.
bool ScriptedPlayer::fireAt(float x, float y, float z, float speed)
{
    const CModeController& state = *game.modeController;
    const CTzGLVector3& at = state.camera->position;
    const float gunY = float(at.y) - kGunDrop;
    const float dx = acrossField(x - float(at.x)), dz = acrossField(z - float(at.z));
    const float dy = y - gunY;
    const float reach = std::hypot(dx, dz);
    const float pitch = std::atan2(dy, reach);
    const float lowest =
        groundAhead(kLookAhead + kLookAheadPerSpeed * state.speed) + kAimClearance;
    if (std::fabs(pitch) > kSteepestAim || lowest > at.y)
        return false;

    const float heading = headingTo(0, 0, dx, dz);
    aimNose(heading, pitch);
    hold(SDLK_a, state.speed < speed - kSpeedTolerance);
    hold(SDLK_z, state.speed > speed + kSpeedTolerance);
    const float allowed = std::min(kWidestAim, kHitReach / std::hypot(reach, dy));
    const bool aimed = std::fabs(halfTurn(heading - state.heading())) < allowed &&
                       std::fabs(pitch - state.pitch()) < allowed;
    hold(SDLK_SPACE, aimed && lineIsClear(float(at.x), gunY, float(at.z), float(at.x) + dx,
                                          gunY + dy, float(at.z) + dz));
    return true;
}

bool ScriptedPlayer::lineIsClear(float fromX, float fromY, float fromZ, float toX, float toY,
                                 float toZ) const
{
    const float length = distance3D(fromX, fromY, fromZ, toX, toY, toZ);
    // The last stretch is where the target stands: its own ground does not count.
    for (float along = kShotSample; along < length - 2 * kHitReach; along += kShotSample) {
        const float t = along / length;
        if (game.world->terrain->heightAt(fromX + (toX - fromX) * t, fromZ + (toZ - fromZ) * t) >
            fromY + (toY - fromY) * t)
            return false;
    }
    return true;
}

bool ScriptedPlayer::aimNose(float heading, float pitch)
{
    const CModeController& state = *game.modeController;
    const CShip& ship = *game.ship;
    const int turn = keyFor(halfTurn(heading - state.heading()), -ship.yawRate);
    hold(SDLK_RIGHT, turn > 0);
    hold(SDLK_LEFT, turn < 0);
    const int nose = keyFor(pitch - state.pitch(), ship.pitchRate);
    const bool inverted = game.options->invertY;
    hold(inverted ? SDLK_DOWN : SDLK_UP, nose > 0);
    hold(inverted ? SDLK_UP : SDLK_DOWN, nose < 0);
    return turn == 0 && nose == 0;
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
    const CShip& ship = *game.ship;
    return aimNose(clearestHeading(), kTakeOffPitch) && std::fabs(ship.yawRate) < kSettled &&
           std::fabs(ship.pitchRate) < kSettled;
}

float ScriptedPlayer::clearestHeading() const
{
    const CTzGLVector3& at = game.modeController->camera->position;
    float best = 0, bestHeight = 0;
    for (int n = 0; n < kHeadingsTried; ++n) {
        const float heading = 2 * kPiFloat * n / kHeadingsTried;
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
    const CTzGLVector3& at = state.camera->position;

    // Nose: towards a climb or descent in proportion to the height to gain, never lower
    // than the ground ahead allows, on the present course and on the one turned to.
    float heading = headingTo(float(at.x), float(at.z), x, z);
    const float watched = kLookAhead + kLookAheadPerSpeed * state.speed;
    // A dive needs room to pull out of: the nose comes up at most 0.025 rad a step.
    const float pullOut = std::max(-state.pitch(), 0.0f) * state.speed * kPullOutSteps;
    const double lowest =
        std::max(groundAhead(watched), groundAlong(heading, watched)) + kClearance + pullOut;
    // A turn with the nose far up or down throws the nose about: level it first.
    if (std::fabs(state.pitch()) > kSteepestTurn)
        heading = state.heading();
    const double target = std::max(height, lowest);
    float pitch = std::clamp(float(target - at.y) * kPitchPerUnit, -kSteepest, kSteepest);
    if (lowest > at.y) {  // a slope rises ahead: up it steeply and slowly
        pitch = kSteepClimb;
        speed = std::min(speed, kClimbingSpeed);
    }
    aimNose(heading, pitch);

    // Throttle.
    hold(SDLK_a, state.speed < speed - kSpeedTolerance);
    hold(SDLK_z, state.speed > speed + kSpeedTolerance);
}

void ScriptedPlayer::climbTo(double height)
{
    const CModeController& state = *game.modeController;
    const CTzGLVector3& at = state.camera->position;
    const float heading = state.heading();
    flyTowards(float(at.x) + kFar * std::cos(heading), float(at.z) + kFar * std::sin(heading),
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
    return nearestOf(game.world->pilots, [&](const CPilot* pilot) {
        return pilot->rescued ? kSkipped
                              : std::hypot(acrossField(pilot->x - float(at.x)),
                                           acrossField(pilot->z - float(at.z)));
    });
}

const CTurret* ScriptedPlayer::nearestTurret() const
{
    const CTzGLVector3& at = game.modeController->camera->position;
    return nearestOf(game.world->turrets, [&](const CTurret* turret) {
        return turret->hitPoints <= 0 ? kSkipped
                                      : std::hypot(acrossField(turret->x - float(at.x)),
                                                   acrossField(turret->z - float(at.z)));
    });
}

const CSaucer* ScriptedPlayer::nearestSaucer() const
{
    const CTzGLVector3& at = game.modeController->camera->position;
    return nearestOf(game.world->saucers, [&](const CSaucer* saucer) {
        return std::hypot(std::hypot(acrossField(saucer->x - float(at.x)),
                                     acrossField(saucer->z - float(at.z))),
                          saucer->y - float(at.y));
    });
}

float ScriptedPlayer::groundAhead(float distance) const
{
    return groundAlong(game.modeController->heading(), distance);
}

float ScriptedPlayer::groundAlong(float heading, float distance) const
{
    const CTzGLVector3& at = game.modeController->camera->position;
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
    // In flight the mouse may stand for the arrows; menus always take the keys.
    const CModeController& state = *game.modeController;
    const bool arrow = key == SDLK_LEFT || key == SDLK_RIGHT || key == SDLK_UP || key == SDLK_DOWN;
    if (steersByMouse && arrow && state.mode == Play && !state.paused) {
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
    sent.push_back(down ? int(key) : -int(key));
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
