// The world's step: help and pause, the launch and return sequences, and the play step.
#include "game/world/World.h"

#include <SDL/SDL_keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/KeyActions.h"
#include "game/core/Options.h"
#include "game/cockpit/Hud.h"
#include "game/screens/Menu.h"
#include "game/screens/SettingsPages.h"
#include "game/core/ModeController.h"
#include "game/terrain/Terrain.h"
#include "game/world/WorldView.h"

using namespace Tz::OpenGL;

namespace {

// Launch sequence: wait in the bay, race down the tunnel, drop out of it.
const int kDoorsOpenTick = 80;             // steps into the launch
const int kBayWaitTicks = 340;             // steps the craft waits in the bay (8.5 s)
const float kBayEngineVolume = 0.1f;
const float kTunnelAcceleration = 0.04f;   // units per step, each step
const float kTunnelShakePerSpeed = 0.1f;   // degrees of jolt per unit per step
const double kTunnelMouthX = -500.0;       // units: the tunnel ends here
const int kLastDropTick = 1599;            // steps: the drop stops here at the latest
const double kDropPerStep = 2.0;           // units
const double kAtmosphereY = -550.0;        // units: below this the craft enters the atmosphere
const double kEntryHeight = 150.0;         // units above the planet
const float kEntryPitch = -30.0f;          // degrees: nose down
const float kEntrySpeed = 0.8f;            // units per step

// Return sequence: wait, glide into the mothership, stop, turn round.
const int kReturnWaitTicks = 340;                // steps
const double kGlideSpeedPerUnit = 3.0 / 1000.0;  // units per step for each unit still to go
const double kGlideSlowest = 0.1;                // units per step
const float kReturnBraking = 0.00125f;           // units per step, each step past x = 0
const float kReturnTurn = -1.0f;                 // degrees of yaw per step: the heading grows
const float kReturnedHeading = 180.0f;           // degrees
const int kLastLevel = 16;

// Sound volumes, 0..1
const float kCutsceneEngineVolume = 0.5f;
const float kLaunchEngineFull = 0.5f;      // down the tunnel, above a speed of 0.25
const float kFlightEngineFull = 1.0f;      // in flight, above a speed of 0.25
const float kEngineFullSpeed = 0.25f;      // units per step; below it the engine is 2 x speed
const float kAmbientPerDepth = 1.0f / 500.0f;  // per unit of depth below the bay
const float kFlightAmbientVolume = 0.5f;
const float kHumSilentDistance = 60.0f;    // units, horizontal: the saucer hum is gone
const float kHumFadeDistance = 50.0f;      // units over which the hum fades in

// Play step
const float kSunRate = 0.0083f;            // degrees per step: a day in about 18 minutes
const float kCoolingRate = 0.0025f;        // weapon heat per step
const float kSparkGravity = 0.0012f;       // units per step, each step
const float kSparkSinkDepth = 0.5f;        // units below the ground: the spark is gone
const float kGlowGone = 0.01f;             // intensity below which a glow is removed
const float kShakeCap = 15.0f;             // degrees
const float kShakeDecay = 0.9f;            // per step
const float kShakeGone = 0.001f;           // degrees

// Bolts
const float kHitRadiusPerSpeed = 2.0f;     // a bolt hits within twice its speed
const int kSaucerScore = 250;
const int kTurretScore = 100;
const float kKillShake = 10.0f;            // degrees
const int kImpactSparks = 16;
const float kImpactSparkSize = 0.3f;

// Ground contact
const float kBumpEnergyPerSpeed = 25000.0f;  // energy lost per unit per step of speed
const float kBumpShake = 5.0f;               // degrees
const double kGroundClearance = 0.5;         // units: the craft is put back this high
const float kCrashShake = 10.0f;             // degrees
const int kCrashSparks = 128;
const float kCrashSparkSize = 5.0f;
const char* const kCrashWayOn = "Escape: restart level or return to title";

// The engine's loudness from the craft's speed; `full` above kEngineFullSpeed.
float engineVolume(const CModeController& mc, float full)
{
    if (!mc.systemsOn)
        return 0.0f;
    return mc.speed > kEngineFullSpeed ? full : 2 * mc.speed;
}

// One small random angle of a bump: -2.5 to 2.45 degrees, in radians.
float bumpAngle(CRandom& random) { return degToRad((random.next() % 100 - 50) / 20.0f); }

}  // namespace

void CWorld::update()
{
    CModeController& mc = *game->modeController;

    // The player has gone to another window: the pointer goes with them, and flight waits
    // for them on the pause menu (under the help overlay, if that is up). The launch and the
    // return cannot pause: the level begins on the pause menu unless they are back first.
    if (game->window->wasFocusLost()) {
        game->releaseMouse();
        if (mc.mode != Play)
            mc.focusAway = true;
        else if (!mc.paused)
            openPauseMenu();
    }

    // The help overlay freezes everything, even the pause menu beneath it. Over the pause menu
    // the menu's keys stay the menu's: a key being chosen on its keys page, or a help key the
    // menu reads (Up, once the nose has another key), does not bring the help up, so the menu
    // can always be worked. Over the help, its key always puts it away.
    const bool overPauseMenu = mc.paused && !mc.helpVisible;
    const int helpKey = game->options->keys[KeyHelp];
    const bool menuTakesHelpKey =
        overPauseMenu && (pauseSettings->choosingKey() || CMenu::readsKey(helpKey));
    if (!menuTakesHelpKey && actionPressed(*game->window, game->options->keys, KeyHelp))
        mc.helpVisible = !mc.helpVisible;
    if (mc.helpVisible)
        return;
    if (mc.paused) {
        updatePauseMenu();
        return;
    }

    switch (mc.mode) {
    case Launch:
        updateLaunch();
        break;
    case Play:
        updatePlay();
        break;
    case Return:
        updateReturn();
        break;
    default:
        break;
    }
}

void CWorld::openPauseMenu()
{
    game->modeController->paused = true;
    pauseMenu->currentPage = pausePage;
}

void CWorld::updatePauseMenu()
{
    CModeController& mc = *game->modeController;
    if (pauseSettings->takeStep())
        return;
    pauseSettings->refreshLabels();  // the title's pages may have changed the options
    if (game->window->wasKeyPressed(SDLK_ESCAPE)) {
        pauseSettings->leavePage();
        mc.paused = false;
        return;
    }
    CMenuItem* item = nullptr;
    bool activated = false;
    if (!pauseMenu->handleInput(game, item, activated))
        return;
    if (item->kind == CMenuItem::Link) {
        pauseSettings->leavePage();
        return;
    }
    if (pauseSettings->act(item, pauseMenu->lastPress))
        return;
    // A new mode empties the world; nothing of it is touched after the change.
    switch (item->value) {
    case PauseResume:
        break;
    case PauseRestartLevel:
        mc.setMode(Launch);  // the same level number, populated afresh after the launch
        break;
    case PauseReturnToTitle:
        mc.setMode(Title);
        break;
    default:
        return;
    }
    mc.paused = false;
}

void CWorld::updateLaunch()
{
    CModeController& mc = *game->modeController;
    CAudio& audio = *game->audio;
    CTzGLCamera& camera = *mc.camera;

    mc.cutsceneTicks += 1;
    audio.setVolume(game->engineChannel, kCutsceneEngineVolume);
    audio.setVolume(game->ambientChannel, float(std::fabs(camera.position.y)) * kAmbientPerDepth);
    audio.setVolume(game->pilotRangeChannel, 0.0f);
    if (mc.cutsceneTicks == kDoorsOpenTick)
        audio.playSound(game->assets->sndLaunchDoorsOpen, 1.0f);

    // Each phase is a test made once per step: the craft waits, accelerates down the
    // tunnel, then drops two units a step below the mothership.
    if (mc.cutsceneTicks <= kBayWaitTicks) {
        audio.setVolume(game->engineChannel, kBayEngineVolume);
    } else if (camera.position.x > kTunnelMouthX) {
        audio.setVolume(game->engineChannel, engineVolume(mc, kLaunchEngineFull));
        mc.speed += kTunnelAcceleration;
        mc.shake = mc.speed * kTunnelShakePerSpeed;
    } else {
        audio.setVolume(game->engineChannel, kCutsceneEngineVolume);
        mc.speed = 0;
        mc.shake = 0;
        if (mc.cutsceneTicks <= kLastDropTick)
            camera.position.y -= kDropPerStep;
    }

    // The new Play camera is placed here and, like every step's, moved below.
    if (camera.position.y < kAtmosphereY)
        enterAtmosphere();
    camera.move(mc.speed, 0, 0);
}

void CWorld::enterAtmosphere()
{
    CModeController& mc = *game->modeController;
    mc.setMode(Play);  // empties and populates the world; the camera faces -z, level
    mc.flightState = Entering;
    game->hud->showStatus("Entering Veldraxis Atmosphere");
    const double x = game->random.next() % 200 - 100;
    const double z = game->random.next() % 200 - 100;
    mc.camera->position = CTzGLVector3(x, kEntryHeight, z);
    mc.camera->rotate(0, degToRad(kEntryPitch), 0);
    mc.speed = kEntrySpeed;  // the craft's entry descent takes over from here
}

void CWorld::updateReturn()
{
    CModeController& mc = *game->modeController;
    CAudio& audio = *game->audio;
    CTzGLCamera& camera = *mc.camera;

    mc.cutsceneTicks += 1;
    advance3DDouble(camera.position.x, camera.position.y, camera.position.z, mc.heading(),
                    mc.pitch(), mc.speed);
    audio.setVolume(game->engineChannel, kCutsceneEngineVolume);
    audio.setVolume(game->ambientChannel, 0.0f);
    audio.setVolume(game->pilotRangeChannel, 0.0f);

    // After the wait: glide in, fast while far away, brake past x = 0, then turn round.
    if (mc.cutsceneTicks > kReturnWaitTicks) {
        if (camera.position.x < 0)
            mc.speed = float(std::fabs(camera.position.x) * kGlideSpeedPerUnit + kGlideSlowest);
        else if (mc.speed > kReturnBraking)
            mc.speed -= kReturnBraking;
        else
            mc.speed = 0;
        if (mc.speed == 0) {
            camera.rotate(degToRad(kReturnTurn), 0, 0);
            if (mc.heading() >= degToRad(kReturnedHeading)) {
                mc.setMode(Loading);
                mc.level = std::min(mc.level + 1, kLastLevel);
                return;
            }
        }
    }
    mc.shake = 0;
}

void CWorld::updatePlay()
{
    CModeController& mc = *game->modeController;
    CAudio& audio = *game->audio;
    CTzGLCamera& camera = *mc.camera;

    // Volumes; the saucer hum is full within 10 units and silent from 60 units on.
    audio.setVolume(game->ambientChannel, kFlightAmbientVolume);
    audio.setVolume(game->engineChannel, engineVolume(mc, kFlightEngineFull));
    float nearest = 0;
    for (int i = 0; i < saucers.size(); ++i) {
        const CSaucer& saucer = *saucers.at(i);
        const float d =
            wrappedDistance2D(camera.position.x, camera.position.z, saucer.x, saucer.z);
        if (i == 0 || d < nearest)
            nearest = d;
    }
    const float hum = nearest == 0 ? 0.0f : (kHumSilentDistance - nearest) / kHumFadeDistance;
    audio.setVolume(game->saucerChannel, std::clamp(hum, 0.0f, 1.0f));

    // Timers, the sun and the guns' cooling.
    mc.offscreenTimer = std::max(mc.offscreenTimer - 1, 0);
    mc.sunAngle += degToRad(kSunRate);
    wrapAngle(mc.sunAngle);
    mc.weaponHeat = std::clamp(mc.weaponHeat - kCoolingRate, 0.0f, 1.0f);

    // Everything that moves by itself.
    updateSparks();
    driftSaucers();
    updateProjectiles();
    updateGlows();
    updateBeams();

    // Score and enemies stop once the craft has crashed.
    if (!mc.crashed) {
        if (mc.scoreTickPhase == 0 && mc.flightState == Manual)
            mc.score += 1;  // a point a second of manual flight
        spawnSaucer();
        updateSaucers();
        updateTurrets();
    }

    if (game->window->wasKeyPressed(SDLK_ESCAPE))
        openPauseMenu();
    if (mc.gunCooldown > 0)
        mc.gunCooldown -= 1;
    if (mc.speed < 0)
        mc.speed = 0;
    checkGroundContact();

    wrapCoordinate(camera.position.x);
    wrapCoordinate(camera.position.z);

    // The jolt: capped, then dying away by a tenth a step (to nothing in about 90 steps).
    mc.shake = std::min(mc.shake, kShakeCap);
    if (mc.shake != 0) {
        mc.shake *= kShakeDecay;
        if (mc.shake < kShakeGone)
            mc.shake = 0;
    }
}

void CWorld::updateSparks()
{
    for (int i = sparks.size() - 1; i >= 0; --i) {
        CSpark& spark = *sparks.at(i);
        spark.x += spark.vx;
        spark.y += spark.vy;
        spark.vy -= kSparkGravity;
        spark.z += spark.vz;
        spark.life -= 1;
        if (spark.life <= 0 || spark.y < terrain->heightAt(spark.x, spark.z) - kSparkSinkDepth)
            delete sparks.removeAt(i);
    }
}

void CWorld::updateProjectiles()
{
    for (int i = projectiles.size() - 1; i >= 0; --i) {
        CProjectile& bolt = *projectiles.at(i);
        advance3D(bolt.x, bolt.y, bolt.z, bolt.heading, bolt.pitch, bolt.speed);
        wrapCoordinate(bolt.x);
        wrapCoordinate(bolt.z);
        const float ground = terrain->heightAt(bolt.x, bolt.z);
        if (bolt.glow) {
            bolt.glow->x = bolt.x;
            bolt.glow->y = bolt.y;
            bolt.glow->z = bolt.z;
        }

        // Spent: gone without a flash.
        bolt.life -= 1;
        if (bolt.life <= 0) {
            removeProjectile(i, false);
            continue;
        }
        if (bolt.y < 0 || ground > bolt.y) {
            removeProjectile(i, true);
            continue;
        }

        // One bolt may strike a saucer and a turret in the same step; either is one impact.
        if (!bolt.fromPlayer)
            continue;
        const bool hitSaucer = shootSaucer(bolt);
        const bool hitTurret = shootTurret(bolt);
        if (hitSaucer || hitTurret)
            removeProjectile(i, true);
    }
}

bool CWorld::shootSaucer(const CProjectile& bolt)
{
    CModeController& mc = *game->modeController;
    for (int i = saucers.size() - 1; i >= 0; --i) {
        CSaucer& saucer = *saucers.at(i);
        if (saucer.hitPoints <= 0 ||
            wrappedDistance(bolt.x, bolt.y, bolt.z, saucer.x, saucer.y, saucer.z) >=
                kHitRadiusPerSpeed * bolt.speed)
            continue;
        saucer.hitPoints -= bolt.damage;
        if (saucer.hitPoints <= 0) {
            mc.shake += kKillShake;
            mc.kills += 1;
            mc.score += kSaucerScore;
            explodeEnemy(saucer.x, saucer.y, saucer.z);
            delete saucers.removeAt(i);
        }
        return true;
    }
    return false;
}

bool CWorld::shootTurret(const CProjectile& bolt)
{
    CModeController& mc = *game->modeController;
    for (int i = 0; i < turrets.size(); ++i) {
        CTurret& turret = *turrets.at(i);
        if (turret.hitPoints <= 0 ||
            wrappedDistance(bolt.x, bolt.y, bolt.z, turret.x, turret.y, turret.z) >=
                kHitRadiusPerSpeed * bolt.speed)
            continue;
        turret.hitPoints -= bolt.damage;
        if (turret.hitPoints <= 0) {  // the wreck stays
            mc.shake += kKillShake;
            mc.kills += 1;
            mc.score += kTurretScore;
            explodeEnemy(turret.x, turret.y, turret.z);
        }
        return true;
    }
    return false;
}

void CWorld::removeProjectile(int index, bool explode)
{
    CProjectile* bolt = projectiles.removeAt(index);
    if (explode)
        spawnExplosion(bolt->x, bolt->y, bolt->z, kImpactSparks, kImpactSparkSize);
    if (bolt->glow)
        bolt->glow->dead = 1;  // the glow step removes it
    delete bolt;
}

void CWorld::updateGlows()
{
    for (int i = glows.size() - 1; i >= 0; --i) {
        CGlow& glow = *glows.at(i);
        if (glow.decay != 0)
            glow.intensity -= glow.decay;
        if (glow.dead || glow.intensity < kGlowGone)
            delete glows.removeAt(i);
    }
}

void CWorld::updateBeams()
{
    for (int i = beams.size() - 1; i >= 0; --i) {
        CBeam& beam = *beams.at(i);
        beam.life -= 1;
        if (beam.life > 0)
            continue;
        if (beam.startGlow)
            beam.startGlow->dead = 1;
        if (beam.endGlow)
            beam.endGlow->dead = 1;
        delete beams.removeAt(i);
    }
}

void CWorld::checkGroundContact()
{
    CModeController& mc = *game->modeController;
    CTzGLCamera& camera = *mc.camera;
    const float ground = terrain->heightAt(float(camera.position.x), float(camera.position.z));
    if (!(ground > camera.position.y))
        return;

    if (mc.energy > 0) {
        // A bump: costs energy by speed (it may go below 0), knocks the craft about and
        // lifts it clear. The speed is kept.
        mc.energy -= int(kBumpEnergyPerSpeed * mc.speed);
        const float yaw = bumpAngle(game->random);
        const float pitch = bumpAngle(game->random);
        const float roll = bumpAngle(game->random);
        camera.rotate(yaw, pitch, roll);
        camera.position.y = ground + kGroundClearance;
        mc.shake += kBumpShake;
    } else if (!mc.crashed) {
        crash(ground);
    }
}

void CWorld::crash(float groundHeight)
{
    CModeController& mc = *game->modeController;
    CTzGLCamera& camera = *mc.camera;

    // Level again, facing -z, where it came down.
    const CTzGLVector3 at = camera.position;
    camera = CTzGLCamera();
    camera.position = at;
    mc.speed = 0;
    camera.position.y = groundHeight + kGroundClearance;
    mc.shake += kCrashShake;
    game->audio->playSound(game->assets->sndExplosion, 1.0f);
    spawnExplosion(float(camera.position.x), float(camera.position.y), float(camera.position.z),
                   kCrashSparks, kCrashSparkSize);
    game->hud->showWarning("Crashed");
    game->hud->showStatus(kCrashWayOn);  // the pause menu is the only way on
    mc.systemsOn = false;
    mc.powerLevel = 0;
    mc.crashed = true;
    mc.energy = 0;
}
