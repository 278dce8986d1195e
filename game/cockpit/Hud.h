// The cockpit display: panel, gauges, map, lock lamps, readouts, sensors and message lines.
#pragma once

#include "engine/TzGLColor.h"
#include "game/core/ModeController.h"

#include <SDL/SDL_types.h>

#include <random>
#include <string>

class CGame;
class CTerrain;
namespace Tz::OpenGL {
class CTzGLCamera;
class CTzGLRenderer;
class CTzGLTexture;
}  // namespace Tz::OpenGL

// CHud: created by the game after the sky and destroyed before it. Draws the cockpit over
// the view: the top band, the instrument panel across the bottom with its gauges, small
// screens, map and readouts, the gun sight and the night-vision overlay. Owns the six
// lock-warning lamps, which update() sets once per step, and the drawing's own random
// sequence for the static noise. Everything it shows it reads from the mode controller, the
// world's lists and terrain, and the assets; render() changes no game state except the pilot
// range tone on the game's pilotRangeChannel, and that only while rangeToneLeftAlone is unset.
//
// Drawing is in the 800 x 600 layout (origin lower left, y up), which the renderer's layout
// projection scales to the window's height (or width, on a window taller than 4:3) and
// centres; the bands of panel material, the night-vision tint and its static reach out over
// the whole window.
// P is the mode controller's powerLevel (1 with the systems on, 0.5 off, 0 on the level
// screen): colours marked "x P" dim with it. pulse = sin(pi x blinkPhase) rises from 0 to 1
// and back twice a second. Distances shown are metres (CGame::toMetres).
//
// showStatus and showWarning may be called from any simulation step; they set the mode
// controller's message fields and play the message sound, and never draw. Each line is shown
// for 5000 ms after it was set: a colour flash during the first 500 ms, steady from there to
// 4000 ms, then a fade to nothing at 5000 ms. Ages are wall-clock milliseconds, so a message
// keeps ageing while the game is paused.
//
// The methods live in sources named for their concern:
//   Hud.cpp          the object, the lamp update, the message lines
//   HudPanel.cpp     render's order, the primitives, panel, sight, overlay, lamps, gauges, map
//   HudReadouts.cpp  the readout panel and range tone, side sensors, lamp columns, score
class CHud {
public:
    static const int kMessageLength = 127;  // characters kept of a message
    static const int kMessageLife = 5000;   // ms a message is shown
    static const int kLockLamps = 6;        // lock-warning lamps, lamp 0 on the left
    static const int kReadoutRows = 5;      // range, enemies, pilots, level, clock

    explicit CHud(CGame* game);

    // Per step and per frame
    void update();  // the lock lamps; once per step in Loading, Launch, Play and Return
    void seedNoise(unsigned seed) { noise.seed(seed); }  // restarts the static's sequence
    void render();  // the whole cockpit over the frame drawn so far; leaves the model-view
                    // matrix current, blending off, depth test on
    // The top band and the instrument panel alone, over what is drawn so far, in the same
    // state render() leaves; the next render() leaves them out. The automatic picture draws
    // them into its scaled 3D view, so they are stretched with it instead of blended over
    // the whole window once more: soft, magnified gradients, they look the same either way,
    // while at full HD the two passes cost as much as the rest of a scaled frame's 3D view.
    void renderBands();
    // The next render() leaves the bands out: the picture under it holds them already (the
    // level screen keeps them in its image of the tunnel).
    void leaveOutBands() { bandsDrawn = true; }
    // Night vision's green image and static over the whole of what is drawn so far, when
    // night vision is on, in the same state render() leaves; the next render() leaves them
    // out. The automatic picture draws them into its scaled 3D view too: two blended passes
    // over the whole window cost about as much as the stretch itself at full HD. Drawn there,
    // the small screens' backing in the middle of the panel is no longer tinted (it is drawn
    // over the stretched view).
    void renderNightVision();

    // Messages
    void showStatus(const char* text);   // "message.wav"; ordinary events
    void showWarning(const char* text);  // "messageerror.wav"; refusals and dangers
    // The two lines, a step of render: overlay projection and blending (source alpha, one
    // minus source alpha) already set; now is the tick count read at the start of render.
    void drawMessages(Uint32 now);

    // What the instruments show, computed without drawing. ---------------------------------

    // Colour of a message line of the given age (ms); false once the line is gone. Status
    // lines go from cyan to blue, warnings from yellow to red.
    static bool messageColour(Sint32 age, bool warning, Tz::OpenGL::CTzGLColor& colour);

    // Energy gauge: its fill, 0 (empty, also below 0 after a bump) to 1 (full at 5000), and
    // its colour before P: green above 2500, orange above 1250, else red flashing with pulse.
    static float energyFraction(int energy);
    static Tz::OpenGL::CTzGLColor energyColour(int energy, float pulse);

    // Map. The window of the terrain overview around the craft, turned with its heading:
    // texture point of the corner at `degrees` from the heading, for a window of radius
    // `radius` (texture units) around the texture point (u, v). Heading in radians.
    static void mapCorner(float u, float v, float radius, float heading, float degrees,
                          float& s, float& t);
    // Marker position (map units from the map's centre, ahead is up) of an object at ground
    // position (x, z), or of its copy nearest the craft, for the craft at (craftX, craftZ)
    // with its heading; `scale` is map units per world unit. False when the marker falls
    // outside the map's 30-unit half-width.
    static bool mapMarker(float craftX, float craftZ, float heading, float x, float z,
                          float scale, float& mapX, float& mapY);
    float mapScale() const;  // map units per world unit for the current window radius

    // Readout panel.
    struct PilotRange {
        bool found;    // an unrescued pilot within 10000 m
        float metres;  // ground distance to the nearest one; 0 when none
    };
    struct Readout {
        const char* label = "";                      // "R", "E", "P", "L", "T"
        std::string value;                           // as printed
        Tz::OpenGL::CTzGLColor colour{0, 0, 0, 1};  // of the value; P applied
    };
    PilotRange nearestPilot() const;  // scans the world's pilots, later entries first
    void readouts(PilotRange range, Readout rows[kReadoutRows]) const;  // top row first
    // Which tone the range calls for: 0 silent, 1 long (below 5000 m), 2 short (below
    // 2000 m); only in manual flight, and never after a crash.
    static int pilotRangeTone(PilotRange range, FlightState flightState, bool crashed);
    static std::string clockText(float sunAngle);  // "hh:mm"; one turn of the sun is 18 hours
                                                    // from 05:00, then 00:00 to 04:59

    // Sensors and lamp columns.
    // How far the terrain along the camera's right axis (side +1) or left (side -1) stays
    // below the craft, as a fraction of the sensor's 15-unit reach: 1 when nothing rises
    // above the craft's height within it.
    static float sensorReach(const Tz::OpenGL::CTzGLCamera& camera, const CTerrain& terrain,
                             float side);
    // Lamp k (0 the bottom, 9 the top) of the clearance column, for the craft `clearance`
    // units above the ground, and of the speed column, for a speed in units per step.
    static bool clearanceLampLit(float clearance, int k);
    static bool speedLampLit(float speed, int k);

    int lampTimer;                // steps until the idle lamp pattern changes
    bool lockLamps[kLockLamps];   // lamp i lit
    // While set, render() neither starts nor stops the pilot range tone: the world's warm-up
    // draws flight frames with a pilot in range, which must make no sound.
    bool rangeToneLeftAlone = false;

private:
    // Steps of render (HudPanel.cpp)
    void beginOverlay();
    void drawBands();        // top band and panel
    void drawBand(float outerY, float innerY, bool mirrored);
    void drawCentreBacking();
    void drawGunSight();
    void drawVisualOverlay();
    void drawLockLamps();
    void drawVisualScreen();
    void drawAltitudeGauge();
    void drawLeftScreen();
    void drawEnergyGauge();
    void drawMapScreen();
    void drawMap();
    void drawMapMarker(float x, float z, float heading, float scale);
    void endOverlay();

    // Steps of render (HudReadouts.cpp)
    void drawReadoutPanel();
    void soundPilotRange(int tone);
    void drawProximityBars();
    void drawLampColumns();
    void drawLampColumn(float x, bool (*lampLit)(float reading, int k), float reading);
    void drawScore();

    // Message lines (Hud.cpp)
    void drawMessage(const char* text, Uint32 since, Uint32 now, bool warning, float y);

    // Primitives: quads at z = 0 in the overlay, with the current texture and colour.
    void drawRect(float x, float y, float w, float h);
    // The texture from (u, v), `across` and `up` repeats of it over the rectangle.
    void drawRectScrolled(float x, float y, float w, float h, float u, float v, float across,
                          float up);
    void drawGaugeBackground(float x, float y, float w, float h);
    void drawGaugeBar(float x, float y, float w, float h, float inset, float r, float g,
                      float b, float a, float fraction);  // fills upwards; fraction 0..1
    void drawGaugeFrame(float x, float y, float w, float h, float inset);
    void drawGauge(float x, float y, float w, float h, float r, float g, float b, float a,
                   float fraction);
    void drawStatic(float x, float y, float w, float h, float across = 1,
                    float up = 1);  // static noise at a random offset, repeats as above
    Tz::OpenGL::CTzGLTexture* overlayImage() const;       // the night-vision view, or null
    float power() const;                                  // P
    float pulse() const;

    CGame* game;                           // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;   // the game's, not owned
    // The static's offsets. Not the game's CRandom: that sequence belongs to the simulation, whose
    // course must not depend on how many frames were drawn between two steps.
    std::minstd_rand noise;
    bool bandsDrawn = false;  // renderBands() or leaveOutBands() since the last render()
    bool nightVisionDrawn = false;  // renderNightVision() since the last render()
};
