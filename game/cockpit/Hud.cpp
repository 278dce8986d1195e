// The cockpit object: the lock lamps' step, and the message lines.
#include "game/cockpit/Hud.h"

#include "engine/Audio.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLRenderer.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/world/World.h"

#include <cstdio>
#include <cstdlib>

using namespace Tz::OpenGL;

namespace {
const Sint32 kFlashEnd = 500;   // ms: end of the colour flash
const Sint32 kFadeStart = 4000;  // ms: last fully opaque age
const float kFadeLength = 1000;  // ms from kFadeStart to invisible
const float kMessageX = 14;      // overlay units, left edge of both lines
const float kStatusY = 575, kWarningY = 550;
const float kMessageScale = 24;  // overlay units, text height
const float kSoundVolume = 1.0f;

// Lock lamps: lamp i lights once the strongest lock has lasted more than kLampLockTicks[i]
// steps; below the first threshold the lamps show a random pattern, changed every
// kIdleLampPeriod steps.
const int kLampLockTicks[CHud::kLockLamps] = {99, 149, 199, 249, 349, 399};
const int kIdleLampPeriod = 10;  // steps

// Copies a message into a mode-controller field, cut to what the field holds.
void storeMessage(char (&field)[CHud::kMessageLength + 1], const char* text)
{
    std::snprintf(field, sizeof(field), "%s", text != nullptr ? text : "");
}
}  // namespace

CHud::CHud(CGame* game) : lampTimer(0), lockLamps{}, game(game), renderer(game->renderer) {}

void CHud::update()
{
    // The strongest lock among the turrets.
    const CPtrArray<CTurret>& turrets = game->world->turrets;
    int strongest = 0;
    for (int i = 0; i < turrets.size(); ++i)
        if (turrets.at(i)->lockTicks > strongest)
            strongest = turrets.at(i)->lockTicks;

    // Locked on: the lamps count up the lock; the idle countdown waits meanwhile.
    if (strongest > kLampLockTicks[0]) {
        for (int i = 0; i < kLockLamps; ++i)
            lockLamps[i] = strongest > kLampLockTicks[i];
        return;
    }

    // Idle: a new random pattern every kIdleLampPeriod steps, lamp 0 first. A simulation
    // step, so it draws from the simulation's random numbers.
    lampTimer -= 1;
    if (lampTimer > 0)
        return;
    for (bool& lamp : lockLamps)
        lamp = (game->random.next() & 1) != 0;
    lampTimer = kIdleLampPeriod;
}

void CHud::showStatus(const char* text)
{
    game->audio->playSound(game->assets->sndMessage, kSoundVolume);
    game->modeController->statusTime = CTzGLClock::ticks();
    storeMessage(game->modeController->statusText, text);
}

void CHud::showWarning(const char* text)
{
    game->audio->playSound(game->assets->sndMessageError, kSoundVolume);
    game->modeController->warningTime = CTzGLClock::ticks();
    storeMessage(game->modeController->warningText, text);
}

bool CHud::messageColour(Sint32 age, bool warning, CTzGLColor& colour)
{
    if (age >= kMessageLife)
        return false;
    float flash = age < kFlashEnd ? 1 - age / float(kFlashEnd) : 0;  // green: cyan/yellow start
    float alpha = age > kFadeStart ? 1 - (age - kFadeStart) / kFadeLength : 1;
    colour = CTzGLColor(warning ? 1 : 0, flash, warning ? 0 : 1, alpha);
    return true;
}

void CHud::drawMessages(Uint32 now)
{
    const CModeController& state = *game->modeController;
    drawMessage(state.statusText, state.statusTime, now, false, kStatusY);
    drawMessage(state.warningText, state.warningTime, now, true, kWarningY);
}

void CHud::drawMessage(const char* text, Uint32 since, Uint32 now, bool warning, float y)
{
    CTzGLColor colour(0, 0, 0, 0);
    if (!messageColour(Sint32(now - since), warning, colour))
        return;
    renderer->setColor(colour.r, colour.g, colour.b, colour.a);
    game->assets->font->drawText(CTzGLVector3(kMessageX, y, 0), text, kMessageScale,
                                 CTzGLFont::Left);
}
