// The enemies of the play step: saucers arriving, steering and ramming; turrets locking and firing.
#include "game/world/World.h"

#include <cmath>
#include <cstdlib>

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/craft/Ship.h"
#include "game/terrain/Terrain.h"
#include "game/world/WorldView.h"

using namespace Tz::OpenGL;

namespace {

// Saucer arrival
const int kLastLevelWithoutSaucers = 3;
const int kSaucerNextDelay = 1600;        // steps with no saucer after one arrived
const float kSaucerArrivalHeight = 40.0f;  // units
const float kSaucerArrivalDistance = 50.0f;  // units from the craft, horizontally, at least
const int kSaucerHitPoints = 1000;

// Saucer course
const int kLookAheadProbes = 16;          // probes at 0.5, 1.0, ... 8.0 steps of travel
const float kProbeSpacing = 0.5f;         // steps of travel
const float kReverseWithin = 4.0f;        // steps of travel: closer obstacles turn it round
const int kReverseHold = 10;              // steps
const float kClimbBoost = 0.1f;           // units per step added to the climb
const int kClimbHold = 20;                // steps
const float kWanderBeyond = 50.0f;        // units from the craft, horizontally
const int kWanderSpeedDraws = 200;        // a wander speed per axis is 0 to 0.199 units per step
const float kWanderSpeedUnit = 1000.0f;
const int kWanderHoldDraws = 30;          // a wander course is held 10 to 39 steps
const int kWanderHoldLeast = 10;
const float kChaseSpeed = 0.2f;           // units per step, horizontally
const int kChaseHold = 4;                 // steps
const float kChaseClimbShare = 0.03125f;  // of the height difference, per step

// Ramming
const float kRamDistance = 2.0f;          // units
const float kRamShake = 30.0f;            // degrees
const float kRamRoll = -15.0f;            // roll input handed to the craft
const int kRamEnergy = 2500;

// Turrets
const float kLockRange = 35.0f;           // units
const float kFireRange = 25.0f;           // units
const int kLockCompleteTicks = 400;       // steps in range: "targetlockcomplete.wav"
const int kLockWrapTicks = 1000;          // steps in range: above this the count restarts
const int kLockedTicks = 499;             // steps in range up to which the aim wavers
const int kJitterDraws = 2000;            // aim jitter is -0.1 to 0.0999 rad on each angle
const float kJitterUnit = 10000.0f;
const double kMuzzleHeight = 1.0;         // units above the turret's base
const float kBeamHitTolerance = 1.0f;     // units between the aimed point and the craft
const double kBeamOvershoot = 0.5;        // of the distance: the beam runs on past the craft
const int kBeamLife = 10;                 // steps
const float kBeamSpriteSize = 1.0f;       // units
const float kBeamGlowIntensity = 5.0f;
const float kBeamShake = 4.0f;            // degrees
const int kBeamEnergy = 200;
const int kCooldownDraws = 15;            // a turret waits 55 to 69 steps after each attempt
const int kCooldownLeast = 55;

// Lock tones: the count of steps in range at which each plays.
bool isLockToneTick(int ticks)
{
    return ticks == 100 || ticks == 150 || ticks == 200 || ticks == 250 || ticks == 350;
}

// One wander speed along an axis, pointing from `from` towards `to`.
float wanderSpeed(CRandom& random, float from, float to)
{
    const float speed = (random.next() % kWanderSpeedDraws) / kWanderSpeedUnit;
    return from > to ? -speed : speed;
}

// One random spoil of an aim angle, radians.
float aimJitter(CRandom& random)
{
    return (random.next() % kJitterDraws - kJitterDraws / 2) / kJitterUnit;
}

// A green glow of a turret beam's end at (x, y, z); its beam marks it dead.
CGlow* beamGlow(double x, double y, double z)
{
    CGlow* glow = new CGlow();
    glow->x = float(x);
    glow->y = float(y);
    glow->z = float(z);
    glow->red = 0;
    glow->green = 1;
    glow->blue = 0;
    glow->alpha = 1;
    glow->intensity = kBeamGlowIntensity;
    glow->decay = 0;
    glow->dead = 0;
    return glow;
}

}  // namespace

void CWorld::driftSaucers()
{
    for (int i = saucers.size() - 1; i >= 0; --i) {
        CSaucer& saucer = *saucers.at(i);
        saucer.x += saucer.vx;
        saucer.y += saucer.vy;
        saucer.z += saucer.vz;
        wrapCoordinate(saucer.x);
        wrapCoordinate(saucer.z);
    }
}

void CWorld::spawnSaucer()
{
    // One saucer at a time; the countdown runs only while none flies.
    CModeController& mc = *game->modeController;
    if (saucers.size() != 0 || mc.level <= kLastLevelWithoutSaucers)
        return;
    if (saucerSpawnTimer > 0) {
        saucerSpawnTimer -= 1;
        return;
    }

    // At least 50 units away, across the edges too: a draw misses this only inside a circle
    // of a fifth of the playfield at most, so the loop ends after a draw or two.
    const CTzGLVector3& craft = mc.camera->position;
    float x, z;
    do {
        x = float(game->random.next() % 200 - 100);
        z = float(game->random.next() % 200 - 100);
    } while (wrappedDistance2D(craft.x, craft.z, x, z) < kSaucerArrivalDistance);

    CSaucer* saucer = new CSaucer();
    saucer->x = x;
    saucer->y = kSaucerArrivalHeight;
    saucer->z = z;
    saucer->vx = saucer->vy = saucer->vz = 0;
    saucer->seesPlayer = 0;
    saucer->steerTimer = 0;
    saucer->hitPoints = kSaucerHitPoints;
    saucers.append(saucer);
    saucerSpawnTimer = kSaucerNextDelay;
}

void CWorld::updateSaucers()
{
    CModeController& mc = *game->modeController;
    CTzGLCamera& camera = *mc.camera;
    for (int i = saucers.size() - 1; i >= 0; --i) {
        CSaucer& saucer = *saucers.at(i);
        saucer.seesPlayer = hasLineOfSight(saucer.x, saucer.y, saucer.z, camera.position.x,
                                           camera.position.y, camera.position.z);

        // Flown into the ground: no score.
        if (terrain->heightAt(saucer.x, saucer.z) > saucer.y) {
            saucer.hitPoints = -1;
            explodeEnemy(saucer.x, saucer.y, saucer.z);
            delete saucers.removeAt(i);
            continue;
        }

        // Rammed the craft: it tumbles (whole radians) and loses energy; no score.
        if (wrappedDistance(camera.position.x, camera.position.y, camera.position.z, saucer.x,
                            saucer.y, saucer.z) < kRamDistance) {
            saucer.hitPoints = -1;
            mc.shake += kRamShake;
            const int yaw = game->random.next() % 10 - 5;
            const int pitch = game->random.next() % 10 - 5;
            const int roll = game->random.next() % 10 - 5;
            camera.rotate(yaw, pitch, roll);
            game->ship->addRoll(kRamRoll);
            mc.energy -= kRamEnergy;
            explodeEnemy(saucer.x, saucer.y, saucer.z);
            delete saucers.removeAt(i);
            continue;
        }

        steerSaucer(saucer);
        saucer.x += saucer.vx;  // the next drift wraps it
        saucer.y += saucer.vy;
        saucer.z += saucer.vz;
    }
}

void CWorld::steerSaucer(CSaucer& saucer)
{
    // The craft's copy nearest the saucer: the saucer heads the short way round.
    const CTzGLVector3& at = game->modeController->camera->position;
    const CTzGLVector3 craft(nearestCopy(saucer.x, at.x), at.y, nearestCopy(saucer.z, at.z));

    // Look ahead along the course for ground above it.
    bool obstacle = false;
    float ahead = 0;  // steps of travel to the obstacle
    for (int k = 1; k <= kLookAheadProbes && !obstacle; ++k) {
        ahead = kProbeSpacing * k;
        obstacle = terrain->heightAt(saucer.x + saucer.vx * ahead, saucer.z + saucer.vz * ahead) >
                   saucer.y + saucer.vy * ahead;
    }

    if (obstacle) {
        // Close: turn round. Further: climb over it.
        saucer.steerTimer = 0;
        if (ahead <= kReverseWithin) {
            saucer.vx = -saucer.vx;
            saucer.vy = -saucer.vy;
            saucer.vz = -saucer.vz;
            saucer.steerTimer = kReverseHold;
        } else {
            saucer.vy += kClimbBoost;
            saucer.steerTimer = kClimbHold;
        }
    } else if (saucer.steerTimer > 0) {
        saucer.steerTimer -= 1;  // keep the course
    } else if (distance2D(saucer.x, saucer.z, float(craft.x), float(craft.z)) > kWanderBeyond) {
        // Far off: wander towards the craft, each axis at its own random speed.
        saucer.vx = wanderSpeed(game->random, saucer.x, float(craft.x));
        saucer.vz = wanderSpeed(game->random, saucer.z, float(craft.z));
        saucer.vy = wanderSpeed(game->random, saucer.y, float(craft.y));
        saucer.steerTimer = game->random.next() % kWanderHoldDraws + kWanderHoldLeast;
    } else {
        // Close: chase straight at the craft, closing the height gap a little each step.
        const float heading = headingTo(saucer.x, saucer.z, float(craft.x), float(craft.z));
        saucer.vx = kChaseSpeed * std::cos(heading);
        saucer.vz = kChaseSpeed * std::sin(heading);
        saucer.steerTimer = kChaseHold;
        saucer.vy = (float(craft.y) - saucer.y) * kChaseClimbShare;
    }
}

void CWorld::updateTurrets()
{
    const CTzGLVector3& craft = game->modeController->camera->position;
    for (int i = 0; i < turrets.size(); ++i) {
        CTurret& turret = *turrets.at(i);
        if (turret.hitPoints <= 0) {  // a wreck neither locks nor fires
            turret.lockTicks = 0;
            continue;
        }
        if (turret.cooldown > 0)
            turret.cooldown -= 1;
        const float distance =
            wrappedDistance(turret.x, turret.y, turret.z, craft.x, craft.y, craft.z);

        // Lock: tones while the count rises, restarting after 1000 steps in range.
        if (distance < kLockRange) {
            turret.lockTicks += 1;
            if (isLockToneTick(turret.lockTicks))
                game->audio->playSound(game->assets->sndTargetLock, 1.0f);
            else if (turret.lockTicks == kLockCompleteTicks)
                game->audio->playSound(game->assets->sndTargetLockComplete, 1.0f);
            if (turret.lockTicks > kLockWrapTicks)
                turret.lockTicks = 0;
        } else {
            turret.lockTicks = 0;
        }

        if (turret.cooldown == 0 && distance < kFireRange)
            fireTurret(turret, distance);
    }
}

void CWorld::fireTurret(CTurret& turret, float distance)
{
    CModeController& mc = *game->modeController;
    // The craft's copy nearest the turret: aim, sight line and beam go the short way round,
    // and the beam may end past the playfield's edge, where the wrap copies show it.
    const CTzGLVector3& at = mc.camera->position;
    const CTzGLVector3 craft(nearestCopy(turret.x, at.x), at.y, nearestCopy(turret.z, at.z));

    // Aim from a unit above the base; the aim wavers until the lock has held 500 steps.
    float heading = headingTo(turret.x, turret.z, float(craft.x), float(craft.z));
    const float across = distance2D(turret.x, turret.z, float(craft.x), float(craft.z));
    float pitch = headingTo(0, turret.y + float(kMuzzleHeight), across, float(craft.y));
    if (turret.lockTicks <= kLockedTicks) {
        heading += aimJitter(game->random);
        pitch += aimJitter(game->random);
    }

    if (hasLineOfSight(turret.x, turret.y, turret.z, craft.x, craft.y, craft.z)) {
        // The aimed point at the craft's distance decides the hit; the beam runs on past it.
        double x = turret.x, y = turret.y, z = turret.z;
        advance3DDouble(x, y, z, heading, pitch, distance);
        const bool hit = distance3D(float(x), float(y), float(z), float(craft.x), float(craft.y),
                                    float(craft.z)) < kBeamHitTolerance;
        advance3DDouble(x, y, z, heading, pitch, distance * kBeamOvershoot);

        CBeam* beam = new CBeam();
        beam->startX = turret.x;
        beam->startY = turret.y + kMuzzleHeight;
        beam->startZ = turret.z;
        beam->endX = x;
        beam->endY = y;
        beam->endZ = z;
        beam->red = 0;
        beam->green = 1;
        beam->blue = 0;
        beam->alpha = 1;
        beam->life = kBeamLife;
        beam->spriteSize = kBeamSpriteSize;
        beam->startGlow = beamGlow(beam->startX, beam->startY, beam->startZ);
        beam->endGlow = beamGlow(x, y, z);
        glows.append(beam->startGlow);
        glows.append(beam->endGlow);
        beams.append(beam);

        game->audio->playSound(game->assets->sndLaserHeavy,
                               game->volumeAt(turret.x, turret.y, turret.z));
        if (hit) {
            mc.shake += kBeamShake;
            mc.energy -= kBeamEnergy;
        }
    }
    // Fired or blocked by the ground, the turret waits before trying again.
    turret.cooldown = game->random.next() % kCooldownDraws + kCooldownLeast;
}
