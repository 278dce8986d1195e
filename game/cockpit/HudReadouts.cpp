// Cockpit readouts and sensors: range to the nearest pilot and its tone, the counters, the
// clock, the side proximity bars, the clearance and speed lamp columns, and the score.
#include "game/cockpit/Hud.h"

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/terrain/Terrain.h"
#include "game/world/World.h"
#include "game/world/WorldView.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>

using namespace Tz::OpenGL;

namespace {
// Range to pilots, metres.
const float kPilotSearch = 10000;   // pilots further away are not ranged
const float kNoPilotYet = 1000000;  // the nearest so far before the scan
const float kCloseRange = 1000;     // the reading flashes green below this
const float kShortTone = 2000;      // short tone and steady green below this
const float kLongTone = 5000;       // long tone and yellow below this
const float kToneVolume = 1.0f;

// Readout panel: a 96 x 100 backing; five rows of 14-unit text, 15 apart from y = 87.
const float kPanelX = 568, kPanelY = 16, kPanelWidth = 96, kPanelHeight = 100;
const float kLabelX = 580, kValueX = 594, kTopRowY = 87, kRowSpacing = 15, kTextScale = 14;
const float kCounterGrey = 0.5f;  // value colour of the counters and the clock, times P

// Clock: one turn of the sun runs it once through 00:00 .. 17:59; angle 0 is 05:00.
const int kMinutesPerTurn = 1080;
const int kMinuteAtAngleZero = 300;
const int kMinutesPerHour = 60;

// Side sensors: samples every 0.1 units along the camera's right axis, out to 15 units.
const float kSensorReach = 15, kSensorStep = 0.1f;

// Proximity bars: dark grooves either side of a centre block; the lit bars reach out 220
// units from the centre at full reach.
const float kBarLength = 220, kBarY = 126, kBarHeight = 4;
const float kBarLeftEnd = 380, kBarRightStart = 420;  // inner ends of the two bars

// Lamp columns: ten 10-unit lamps from y = 16, bottom lamp k = 0.
const int kColumnLamps = 10;
const float kColumnY = 16, kColumnLampSize = 10;
const float kSpeedColumnX = 202, kClearanceColumnX = 216;
const float kClearanceFloor = 0.5f;  // units above the ground counted as touching
const float kClearanceSpan = 5;      // units of clearance over which the column empties
const float kSpeedSpan = 4;          // the column is full above 0.225 units per step

// Score, top right.
const float kScoreX = 786, kScoreY = 570, kScoreScale = 32;

// printf into a string; every readout fits, whatever the numbers.
std::string printed(const char* format, ...)
{
    char text[64];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    return text;
}
}  // namespace

// --- Readout panel ----------------------------------------------------------------------

void CHud::drawReadoutPanel()
{
    const CModeController& state = *game->modeController;
    CTzGLFont& font = *game->assets->font;
    const float p = power();
    renderer->setColor(p, p, p, 1);
    renderer->bindTextureOrNone(game->assets->texHudVisualBg);
    drawRect(kPanelX, kPanelY, kPanelWidth, kPanelHeight);

    const PilotRange range = nearestPilot();
    soundPilotRange(pilotRangeTone(range, state.flightState, state.crashed));

    Readout rows[kReadoutRows];
    readouts(range, rows);
    for (int i = 0; i < kReadoutRows; ++i) {
        const float y = kTopRowY - kRowSpacing * i;
        const CTzGLColor& colour = rows[i].colour;
        renderer->setColor(p, p, p, 1);
        font.drawText(CTzGLVector3(kLabelX, y, 0), rows[i].label, kTextScale, CTzGLFont::Left);
        renderer->setColor(float(colour.r), float(colour.g), float(colour.b), float(colour.a));
        font.drawText(CTzGLVector3(kValueX, y, 0), rows[i].value.c_str(), kTextScale,
                      CTzGLFont::Left);
    }
}

CHud::PilotRange CHud::nearestPilot() const
{
    const CTzGLVector3& craft = game->modeController->camera->position;
    const CPtrArray<CPilot>& pilots = game->world->pilots;
    PilotRange range = {false, 0};
    float nearest = kNoPilotYet;
    // From the last to the first: of two at the same distance, the later one counts.
    for (int i = pilots.size() - 1; i >= 0; --i) {
        const CPilot& pilot = *pilots.at(i);
        if (pilot.rescued)
            continue;
        const float metres =
            game->toMetres(wrappedDistance2D(craft.x, craft.z, pilot.x, pilot.z));
        if (metres < kPilotSearch && metres < nearest) {
            nearest = metres;
            range = {true, metres};
        }
    }
    return range;
}

void CHud::readouts(PilotRange range, Readout rows[kReadoutRows]) const
{
    const CModeController& state = *game->modeController;
    const float p = power(), flash = pulse();
    const CTzGLColor grey(kCounterGrey * p, kCounterGrey * p, kCounterGrey * p, 1);

    CTzGLColor rangeColour(p, p, p, 1);  // far: white
    if (!range.found)
        rangeColour = CTzGLColor(flash * p, 0, 0, 1);
    else if (range.metres < kCloseRange)
        rangeColour = CTzGLColor(0, flash * p, 0, 1);
    else if (range.metres < kShortTone)
        rangeColour = CTzGLColor(0, p, 0, 1);
    else if (range.metres < kLongTone)
        rangeColour = CTzGLColor(p, p, 0, 1);

    rows[0] = {"R", printed("%.4d m", int(range.metres)), rangeColour};
    rows[1] = {"E", printed("%.3d", state.kills), grey};
    rows[2] = {"P", printed("%.2d/%.2d", state.pilotsRescued, game->world->pilots.size()), grey};
    rows[3] = {"L", printed("%.2d", state.level), grey};
    rows[4] = {"T", clockText(state.sunAngle), grey};
}

int CHud::pilotRangeTone(PilotRange range, FlightState flightState, bool crashed)
{
    if (!range.found || crashed || flightState != Manual)
        return 0;
    if (range.metres < kShortTone)
        return 2;
    if (range.metres < kLongTone)
        return 1;
    return 0;
}

// The tone loops on its own channel; it is started only when the band changes, so it is not
// restarted from its beginning every frame.
void CHud::soundPilotRange(int tone)
{
    if (rangeToneLeftAlone)
        return;
    if (tone == 0) {
        game->audio->haltChannel(game->pilotRangeChannel);
        game->pilotRangeSound = 0;
        return;
    }
    if (tone == game->pilotRangeSound)
        return;
    Mix_Chunk* sound = tone == 2 ? game->assets->sndPilotRangeShort : game->assets->sndPilotRangeLong;
    game->audio->playOnChannel(sound, game->pilotRangeChannel, kToneVolume, true);
    game->pilotRangeSound = tone;
}

std::string CHud::clockText(float sunAngle)
{
    const int minute = int(radToDeg(sunAngle) / 360 * kMinutesPerTurn);  // of the sun's turn
    int time = minute + kMinuteAtAngleZero;
    if (time >= kMinutesPerTurn)
        time -= kMinutesPerTurn;
    return printed("%.2d:%.2d", time / kMinutesPerHour, time % kMinutesPerHour);
}

// --- Side sensors -----------------------------------------------------------------------

void CHud::drawProximityBars()
{
    const CTzGLCamera& camera = *game->modeController->camera;
    const CTerrain& terrain = *game->world->terrain;
    const float left = sensorReach(camera, terrain, -1), right = sensorReach(camera, terrain, 1);
    const float p = power();

    renderer->setColor(0, 0, 0, 1);
    drawRect(158, 124, 224, 8);
    drawRect(418, 124, 224, 8);
    drawRect(380, 120, 40, 16);
    renderer->setColor(p, 0.8f * p, 0.6f * p, 1);
    drawRect(kBarLeftEnd - kBarLength * left, kBarY, kBarLength * left, kBarHeight);
    drawRect(kBarRightStart, kBarY, kBarLength * right, kBarHeight);
}

float CHud::sensorReach(const CTzGLCamera& camera, const CTerrain& terrain, float side)
{
    // Ground exactly at the craft's height is no obstacle: only higher ground counts.
    for (float s = 0; std::fabs(s) < kSensorReach; s += side * kSensorStep) {
        const CTzGLVector3 probe = camera.offsetPoint(0, s, 0);
        if (terrain.heightAt(float(probe.x), float(probe.z)) > probe.y)
            return std::fabs(s) / kSensorReach;
    }
    return 1;
}

// --- Lamp columns -----------------------------------------------------------------------

void CHud::drawLampColumns()
{
    const CModeController& state = *game->modeController;
    const CTzGLVector3& craft = state.camera->position;
    const float clearance =
        float(craft.y) - game->world->terrain->heightAt(float(craft.x), float(craft.z));
    drawLampColumn(kClearanceColumnX, clearanceLampLit, clearance);
    drawLampColumn(kSpeedColumnX, speedLampLit, state.speed);
}

// Ten dark lamps, then the lit ones in yellow; the lamps do not dim with the power.
void CHud::drawLampColumn(float x, bool (*lampLit)(float reading, int k), float reading)
{
    renderer->setColor(0, 0, 0, 1);
    renderer->bindTextureOrNone(game->assets->texHudDotBg);
    for (int k = 0; k < kColumnLamps; ++k)
        drawRect(x, kColumnY + kColumnLampSize * k, kColumnLampSize, kColumnLampSize);
    renderer->setColor(1, 1, 0, 1);
    renderer->bindTextureOrNone(game->assets->texHudDot);
    for (int k = 0; k < kColumnLamps; ++k)
        if (lampLit(reading, k))
            drawRect(x, kColumnY + kColumnLampSize * k, kColumnLampSize, kColumnLampSize);
}

// The bottom lamp lights below 5.5 units of clearance; all ten below 1 unit.
bool CHud::clearanceLampLit(float clearance, int k)
{
    const float level = (clearance - kClearanceFloor) / kClearanceSpan;
    return level < (kColumnLamps - k) / float(kColumnLamps);
}

// Any forward speed lights the bottom lamp; all ten above 0.225 units per step.
bool CHud::speedLampLit(float speed, int k)
{
    return kSpeedSpan * speed > k / float(kColumnLamps);
}

// --- Score ------------------------------------------------------------------------------

void CHud::drawScore()
{
    renderer->setColor(0, 0.5f, 1, 1);
    game->assets->font->drawText(CTzGLVector3(kScoreX, kScoreY, 0),
                                 printed("%d", game->modeController->score).c_str(), kScoreScale,
                                 CTzGLFont::Right);
}
