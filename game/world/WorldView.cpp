// The rules behind the world's frames: time-of-day colours, wrap copies, lights, fades, doors,
// banner and help lines.
#include "game/world/WorldView.h"

#include "engine/TzGLVector3.h"
#include "game/core/KeyActions.h"
#include "game/core/Options.h"
#include "game/world/Sky.h"

#include <cmath>
#include <cstdio>

using namespace Tz::OpenGL;

namespace {

// Day-cycle keyframes, degrees of sun angle.
const float kDawnDegrees = 20, kDayStartDegrees = 50, kDayEndDegrees = 150, kDuskDegrees = 170;
// Keyframe values: night, dawn, day, dusk.
const CTzGLColor kFogNight(0, 0, 0, 0), kFogDawn(0.5, 0.3, 0.4, 0.5), kFogDay(1, 0.5, 0, 1),
    kFogDusk(1, 0.25, 0, 0.5);
const CTzGLColor kSunNight(0, 0, 0, 1), kSunDawn(0.5, 0.1, 0.4, 1), kSunDay(1, 1, 1, 1),
    kSunDusk(1, 0.2, 0.1, 1);
const float kStarsNight = 1, kStarsDawn = 0.5f, kStarsDay = 0, kStarsDusk = 0.5f;


const float kCoarseDistance = 30, kMediumDistance = 15;  // world units: turret detail steps

const float kTrailBrightening = 160;  // k / 160 added to each colour component
const float kTrailFade = 12;          // alpha k / 12
const float kBeamSpritesPerUnit = 4;
const float kBeamLife = 10;    // steps
const float kSparkLife = 100;  // steps

const int kDoorsStart = 80;      // step the doors begin to open
const float kDoorsSlide = 120;   // steps from closed to open
const int kRunwayPulse = 20;     // lights between two bright ones
const int kClearedToGo = 340;    // step the lights turn green
const float kRunwayBright = 1.0f, kRunwayDim = 0.05f;
const int kFadeStart = 40;        // step the atmosphere colour begins to fade
const float kFadeLength = 120;    // steps until it is gone

float clampUnit(float value) { return value < 0 ? 0 : (value > 1 ? 1 : value); }

void copyColour(const CTzGLColor& from, float (&to)[4])
{
    to[0] = float(from.r);
    to[1] = float(from.g);
    to[2] = float(from.b);
    to[3] = float(from.a);
}

// One line of the help: a heading, a key's line ("KEY[ or ALTERNATE] - what it does"), or
// the closing line naming the help key.
const int kNoAction = -1;
struct HelpLayout {
    float x, y, scale;
    bool heading;
    int action;        // KeyAction whose keys the line names; kNoAction for a heading
    const char* text;  // the heading, what the key does, or the closing line's end
};
const HelpLayout kHelp[kHelpLineCount] = {
    {20, 560, 22, true, kNoAction, "Flying Controls"},
    {40, 540, 16, false, KeyTurnLeft, "Turn left"},
    {40, 520, 16, false, KeyTurnRight, "Turn right"},
    {40, 500, 16, false, KeyNoseUp, "Pitch down"},
    {40, 480, 16, false, KeyNoseDown, "Pitch up"},
    {40, 460, 16, false, KeyFaster, "Increase throttle"},
    {40, 440, 16, false, KeySlower, "Decrease throttle"},
    {40, 420, 16, false, KeyFire, "Fire weapons"},
    {40, 400, 16, false, KeyLanding, "Attempt landing"},
    {40, 380, 16, false, KeyReturn, "Return to mothership"},
    {40, 360, 16, false, KeyOverlay, "Toggle visual overlay (night-vision)"},
    {40, 340, 16, false, KeySystems, "Toggle engines"},
    {20, 300, 22, true, kNoAction, "Landed Controls"},
    {40, 280, 16, false, KeySystems, "Toggle engines"},
    {40, 260, 16, false, KeyAirlock, "Toggle airlock"},
    {40, 240, 16, false, KeyLanding, "Launch"},
    {40, 40, 16, false, KeyHelp, "to hide help!"},
};
const int kHelpUpLine = 3, kHelpDownLine = 4;  // the pitch lines, as they read with inversion
const int kHelpClosingLine = kHelpLineCount - 1;

const char* boundKeyName(int key)
{
    const char* name = keyName(key);
    return name ? name : "?";
}

}  // namespace

DayColours dayColoursAt(float sunAngle)
{
    const float dawn = degToRad(kDawnDegrees), dusk = degToRad(kDuskDegrees);
    const float dayStart = degToRad(kDayStartDegrees), dayEnd = degToRad(kDayEndDegrees);
    DayColours colours;
    copyColour(CSky::scheduleColour(sunAngle, dawn, dusk, dayStart, dayEnd, kFogDay, kFogDawn,
                                    kFogDusk, kFogNight),
               colours.fog);
    copyColour(CSky::scheduleColour(sunAngle, dawn, dusk, dayStart, dayEnd, kSunDay, kSunDawn,
                                    kSunDusk, kSunNight),
               colours.sun);
    colours.starOpacity = CSky::scheduleValue(sunAngle, dawn, dusk, dayStart, dayEnd, kStarsDay,
                                              kStarsDawn, kStarsDusk, kStarsNight);
    return colours;
}

float joltAngle(int draw, float shake) { return degToRad((draw % 200) / 100.0f * shake); }

int wrapCopies(double cameraX, double cameraZ, double margin, WrapShift (&copies)[kMaxWrapCopies])
{
    const double period = kPlayfieldSize;
    const bool west = cameraX < -margin, east = cameraX > margin;
    const bool south = cameraZ < -margin, north = cameraZ > margin;
    int count = 0;
    if (west)
        copies[count++] = {-period, 0};
    if (east)
        copies[count++] = {period, 0};
    if (south)
        copies[count++] = {0, -period};
    if (north)
        copies[count++] = {0, period};
    if (west && south)
        copies[count++] = {-period, -period};
    if (west && north)
        copies[count++] = {-period, period};
    if (east && north)
        copies[count++] = {period, period};
    if (east && south)
        copies[count++] = {period, -period};
    copies[count++] = {0, 0};
    return count;
}

double nearestCopy(double from, double to)
{
    // No shift leaves `to` exactly as it was; a point exactly half a period away keeps the
    // copy that rounding away from zero picks, at the same distance as the other.
    return to - kPlayfieldSize * std::round((to - from) / kPlayfieldSize);
}

float wrappedDistance(double fromX, double fromY, double fromZ, double toX, double toY,
                      double toZ)
{
    return distance3D(float(fromX), float(fromY), float(fromZ), float(nearestCopy(fromX, toX)),
                      float(toY), float(nearestCopy(fromZ, toZ)));
}

float wrappedDistance2D(double fromX, double fromZ, double toX, double toZ)
{
    return distance2D(float(fromX), float(fromZ), float(nearestCopy(fromX, toX)),
                      float(nearestCopy(fromZ, toZ)));
}

float wrappedHeading(double fromX, double fromZ, double toX, double toZ)
{
    return headingTo(float(fromX), float(fromZ), float(nearestCopy(fromX, toX)),
                     float(nearestCopy(fromZ, toZ)));
}

int litGlowCount(int glowCount, int lightCount)
{
    const int available = lightCount - kFirstGlowLight;
    if (available <= 0)
        return 0;
    return glowCount < available ? glowCount : available;
}

CTzGLColor enemyColour(int hitPoints, bool overlayPass)
{
    if (hitPoints < 1)
        return CTzGLColor(0, 0, 0, 1);
    return overlayPass ? CTzGLColor(0, 1, 0, 1) : CTzGLColor(1, 1, 1, 1);
}

SphereDetail turretDetail(float distance)
{
    if (distance > kCoarseDistance)
        return {4, 3};
    if (distance > kMediumDistance)
        return {4, 4};
    return {8, 8};
}

CTzGLColor trailSpriteColour(float red, float green, float blue, int k)
{
    const float brighten = k / kTrailBrightening;
    return CTzGLColor(red + brighten, green + brighten, blue + brighten,
                      clampUnit(k / kTrailFade));
}

int beamSpriteCount(double length) { return int(kBeamSpritesPerUnit * length); }

float beamAlpha(int life) { return clampUnit(life / kBeamLife); }

float sparkAlpha(int life) { return clampUnit(life / kSparkLife); }

float sparkSize(int life, float size) { return life / kSparkLife * size; }

float doorOpening(int cutsceneTicks)
{
    return clampUnit((cutsceneTicks - kDoorsStart) / kDoorsSlide);
}

CTzGLColor runwayLightColour(int light, int cutsceneTicks)
{
    const float level =
        light % kRunwayPulse == cutsceneTicks % kRunwayPulse ? kRunwayBright : kRunwayDim;
    if (cutsceneTicks < kClearedToGo)
        return CTzGLColor(level, 0, 0, 1);
    return CTzGLColor(0, level, 0, 1);
}

float atmosphereFade(int cutsceneTicks)
{
    return clampUnit(1 - (cutsceneTicks - kFadeStart) / kFadeLength);
}

float atmosphereOpacity(int cutsceneTicks, float sunAngle)
{
    const float daylight = std::fabs(1 - dayColoursAt(sunAngle).starOpacity);
    return daylight * atmosphereFade(cutsceneTicks);
}

void formatLevelNumber(int level, char (&text)[kLevelTextSize])
{
    std::snprintf(text, sizeof(text), "%.2d", level);
}

WorldOverlay overlayShown(GameMode mode, bool helpVisible, bool paused)
{
    if (mode != Play)
        return WorldOverlay::None;
    if (helpVisible)
        return WorldOverlay::Help;
    if (paused)
        return WorldOverlay::Pause;
    return WorldOverlay::None;
}

void helpLines(const COptions& options, HelpLine (&lines)[kHelpLineCount])
{
    for (int i = 0; i < kHelpLineCount; ++i) {
        const HelpLayout& layout = kHelp[i];
        HelpLine& line = lines[i];
        line.x = layout.x;
        line.y = layout.y;
        line.scale = layout.scale;
        line.heading = layout.heading;
        const char* what = layout.text;
        // Without inversion the up key raises the nose: the two keys swap their descriptions.
        if (!options.invertY && i == kHelpUpLine)
            what = kHelp[kHelpDownLine].text;
        else if (!options.invertY && i == kHelpDownLine)
            what = kHelp[kHelpUpLine].text;
        if (layout.action == kNoAction) {
            std::snprintf(line.text, sizeof line.text, "%s", what);
            continue;
        }
        const char* key = boundKeyName(options.keys[layout.action]);
        const int alternate = kKeyActions[layout.action].alternateKey;
        if (i == kHelpClosingLine)
            std::snprintf(line.text, sizeof line.text, "Press %s %s", key, what);
        else if (alternate != 0)
            std::snprintf(line.text, sizeof line.text, "%s or %s - %s", key,
                          boundKeyName(alternate), what);
        else
            std::snprintf(line.text, sizeof line.text, "%s - %s", key, what);
    }
}
