// What the world's frames show, decided without drawing: the drawing code asks these small
// rules, and tests ask them too, with no window.
#pragma once

#include "engine/TzGLColor.h"
#include "game/core/ModeController.h"

class COptions;

// The playfield: x and z run from -100 to 100 and wrap with this period, world units; the
// terrain is as wide.
constexpr float kPlayfieldSize = 200.0f;

// Units: world units (the playfield wraps every kPlayfieldSize in x and z), steps of 25 ms,
// angles in radians unless a name says degrees. Every fraction made from a counter is a real
// number: none of these rules divides one integer by another.

// --- Day cycle --------------------------------------------------------------------------

// The colours of the time of day at a sun angle (radians), from the keyframes night, dawn
// (20 degrees), day (50 to 150 degrees), dusk (170 degrees).
struct DayColours {
    float fog[4];       // r, g, b, a: fog, horizon, ground plane and dust
    float sun[4];       // r, g, b, a: the sun light's diffuse colour
    float starOpacity;  // 0 by day, 1 by night
};
DayColours dayColoursAt(float sunAngle);

// --- View jolt --------------------------------------------------------------------------

// One jolt angle in radians from one random draw (any non-negative int): 0 to 2 x shake
// degrees in steps of shake / 100.
float joltAngle(int draw, float shake);

// --- Wrap copies ------------------------------------------------------------------------

// The world exists once, in the square -100..100; near an edge the view beyond it shows a
// copy shifted by 200. With a margin m, a shifted copy is drawn when the camera is more than
// m from the centre line on that side: four copies everywhere but on the centre lines with
// m = 0, one copy well inside the square with m = 30.
struct WrapShift {
    double x, z;  // world units added to every position of the copy
};
const int kMaxWrapCopies = 4;  // at most one x, one z and one diagonal copy, and the world itself
int wrapCopies(double cameraX, double cameraZ, double margin,
               WrapShift (&copies)[kMaxWrapCopies]);  // count; shifted copies first, unshifted last

// Measures over the wrapped playfield, from a point to the nearest copy of another: what the
// picture shows, two units apart across an edge rather than 198. Distances and headings round
// through single precision as distance3D, distance2D and headingTo do, so where no copy is
// nearer they equal those bit for bit.
// One coordinate of the nearest copy: `to` shifted by whole periods to lie within 100 of
// `from`; any values, on the playfield or past its edges.
double nearestCopy(double from, double to);
float wrappedDistance(double fromX, double fromY, double fromZ, double toX, double toY,
                      double toZ);                                             // world units
float wrappedDistance2D(double fromX, double fromZ, double toX, double toZ);  // in x and z only
float wrappedHeading(double fromX, double fromZ, double toX, double toZ);  // radians, as headingTo

// --- Lights -----------------------------------------------------------------------------

const int kSunLight = 0;        // the sun; light 1 stays off
const int kFirstGlowLight = 2;  // glows from the last in the list get lights 2, 3, ...

// How many glows get a light: the last ones in the list, up to the implementation's lights.
int litGlowCount(int glowCount, int lightCount);

// --- Scene objects ----------------------------------------------------------------------

// A turret or saucer in the main view (white, textured) or the night-vision image (green);
// black once destroyed (hit points 0 or below), in both.
Tz::OpenGL::CTzGLColor enemyColour(int hitPoints, bool overlayPass);

struct SphereDetail {
    int slices, stacks;
};
SphereDetail turretDetail(float distance);  // coarser further away: 8 x 8, 4 x 4, 4 x 3

// The k-th sprite of a bolt's trail (k = 16 at the bolt down to 1 at the tail): brightened
// by k / 160, alpha k / 12 held at 1.
Tz::OpenGL::CTzGLColor trailSpriteColour(float red, float green, float blue, int k);
const int kTrailSprites = 16;
const float kTrailSpacing = 0.05f;  // world units between two trail sprites

int beamSpriteCount(double length);  // sprites along a beam: 4 per unit, 0 for a beam under 0.25
float beamAlpha(int life);           // life / 10 of the beam's 10 steps, held within 0..1
float sparkAlpha(int life);          // life / 100 of the spark's 100 steps, held within 0..1
float sparkSize(int life, float size);  // world units: shrinks with its life from size

// --- Launch bay and return --------------------------------------------------------------

float doorOpening(int cutsceneTicks);  // 0 closed until step 80, sliding, 1 open from step 200
const float kDoorTravel = 1.8f;        // world units each door moves when fully open

// Runway light i (1 to 50) at a step of the launch or return: one light in every 20 bright,
// running along the corridor; red while the craft waits, green from step 340.
Tz::OpenGL::CTzGLColor runwayLightColour(int light, int cutsceneTicks);

float atmosphereFade(int cutsceneTicks);  // 1 until step 40, then down to 0 at step 160
// Opacity of the sky colour the craft has just left, over the return's first view: the
// fade scaled by how much daylight there is at the sun angle (nothing to fade at night).
float atmosphereOpacity(int cutsceneTicks, float sunAngle);

// The level number on the lower door: at least two digits ("07", "16", "999"); the buffer
// holds any int.
const int kLevelTextSize = 16;
void formatLevelNumber(int level, char (&text)[kLevelTextSize]);

// --- Overlays ---------------------------------------------------------------------------

enum class WorldOverlay {
    None,   // nothing over the cockpit
    Help,   // the controls
    Pause,  // the pause menu
};
// Which overlay the frame draws: only in play; help wins over the pause menu.
WorldOverlay overlayShown(GameMode mode, bool helpVisible, bool paused);

struct HelpLine {
    float x, y;      // overlay units, left end of the text's baseline
    float scale;     // text height
    bool heading;    // grey heading, else a white line
    char text[64];
};
const int kHelpLineCount = 17;
// The help's lines in drawing order, naming the keys as the options bind them (with the
// keypad's second keys). The two pitch lines say what their keys do with the steering
// inversion as it is set.
void helpLines(const COptions& options, HelpLine (&lines)[kHelpLineCount]);
