// The level in play: every object on or above the planet except the craft itself.
#pragma once

#include "engine/TzGLFrustum.h"
#include "game/core/PtrArray.h"
#include "game/terrain/TerrainHorizon.h"
#include "game/world/WorldEntities.h"

#include <random>

class CGame;
class CMenu;
class CMenuPage;
class CSettingsPages;
class CTerrain;
namespace Tz::OpenGL {
class CTzGLCamera;
class CTzGLFramebuffer;
class CTzGLRenderer;
}

// CWorld: one instance for the whole run, created by the game before the mode controller and
// deleted after it. Owns the eight entity lists, the pause menu and the saucer arrival
// countdown; points at the terrain in use (the game sets it every step from the options).
// The mode controller empties it whenever it enters Credits, Title, Launch, Play or Return,
// and fills it for a level on entering Play. The craft's position is not here: it is the
// mode controller's camera, which the world reads and moves.
//
// Units: world units with y up; x and z wrap with period 200 (the playfield is -100..100);
// speeds per step of 25 ms; angles radians. Random draws come from the game's CRandom, the
// simulation's one source, so a level's course depends only on the keys pressed in each step.
//
// The methods live in sources named for their concern:
//   WorldLevel.cpp    lists, clearing, population, explosions, line of sight
//   WorldUpdate.cpp   the step: help and pause, launch, play (bolts, ground contact), return
//   WorldEnemies.cpp  saucers and turrets
//   WorldRender.cpp     the frames of Launch, Play and Return, the scene passes
//   WorldLaunchBay.cpp  the launch bay, the tunnel and the return's atmosphere fade
//   WorldOverlays.cpp   the help and pause overlays
// What the frames decide (wrap copies, day colours, fades, doors, help lines) is in
// WorldView.h, apart from the drawing.
class CWorld {
public:
    // What the pause menu's items ask for (their action values).
    enum PauseAction {
        PauseReturnToTitle = 0,
        PauseResume = 1,
        PauseRestartLevel = 2,
    };

    explicit CWorld(CGame* game);  // empty lists; builds the pause menu
    ~CWorld();                     // clearEntities, then the menu
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Level
    void clearEntities();                        // deletes every entity; saucer countdown to 2000
    void populateLevel(int level, bool dust);    // turrets, pilots and dust for a new level
    void spawnExplosion(float x, float y, float z, int sparkCount, float size);  // sparks and one glow
    // No terrain sample above the line to the nearest copy of the end, in half-unit steps.
    bool hasLineOfSight(double fromX, double fromY, double fromZ, double toX, double toY,
                        double toZ) const;
    static void wrapCoordinate(float& v);  // past 100 re-enters at -100 and the reverse
    static void wrapCoordinate(double& v);

    // Per step and per frame
    void update();  // one step of 25 ms in Launch, Play or Return
    void openPauseMenu();  // paused, on the menu's page: Escape, or the focus gone elsewhere
    void render();  // one frame of Launch, Play or Return, cockpit and overlays included
    // What one frame of render() drew: its mode and picture (see CGame::fastPictureNow and
    // viewScaleNow), whether the night-vision image showed, and the glows given a light.
    struct FrameKind {
        int mode = 0;  // GameMode; 0 before the first frame
        bool fast = false;
        bool scaled = false;
        bool nightVision = false;
        int glowLights = 0;
    };
    FrameKind lastFrame;  // set by every render()

    // The warm-up (WorldWarmUp.cpp). The software renderer prepares a program for each new
    // combination of drawing state the first time it draws fragments with it, which costs up
    // to hundreds of ms; the first flight frames would stall on that. So the credits draw
    // real frames of the launch, the flight and the return once, one part a frame, into the
    // window they then clear: every picture (full, fast, scaled, scaled and fast), night
    // vision off and on, one entity of each kind in view and each number of glow lights. A
    // part changes nothing the game keeps: the mode controller's fields, the options, the
    // entity lists, the drawing's random sequence and the GL state are as before, it draws
    // nothing from the game's random numbers, and it makes no sound.
    static const int kWarmUpParts = 24;  // 3 modes x 4 pictures x night vision off and on
    void warmUp(int part);               // one part, 0 to kWarmUpParts - 1; others do nothing

    // Restarts the drawing's own random sequences (the jolt, the sparks' colours and the
    // cockpit's static), so that two frames of one moment can be drawn alike.
    void seedDrawing(unsigned seed);

    // Enemy steps of the play step (WorldEnemies.cpp)
    void driftSaucers();   // every play step: velocity and wrap
    void spawnSaucer();    // from level 4, one at a time
    void updateSaucers();  // sight, ground, ramming, course
    void updateTurrets();  // lock, aim, fire, cooldown

    // Drawing (WorldRender.cpp, WorldLaunchBay.cpp, WorldOverlays.cpp), with the view loaded.
    // The play frame's passes leave blending off, the depth test and depth writes on and
    // texture unit 0 active; every object draws inside its own matrix push and pop.
    // The terrain and every entity, once, leaving out what cannot reach the view (by default
    // nothing is left out); view is in the coordinates the scene is drawn in.
    // hiddenBlocks: one flag per terrain block to leave out (hidden behind nearer ground).
    void drawScene(CTerrain* sceneTerrain, bool overlayPass,
                   const Tz::OpenGL::CTzGLFrustum& view = Tz::OpenGL::CTzGLFrustum(),
                   const char* hiddenBlocks = nullptr);
    void drawLaunchBay();  // space, the tunnel, the doors opening with the banner, the planet
    void drawTunnel();     // chamber, far wall, corridor and runway lights
    void drawGroundPlane(float red, float green, float blue);  // flat ground under the horizon

    CGame* game;                          // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;  // the game's, not owned
    CMenu* pauseMenu;                     // owned
    CSettingsPages* pauseSettings;        // owned: the pause menu's sound, controls and keys
                                          // pages, which the pause page links to
    Tz::OpenGL::CTzGLFramebuffer* viewTarget;  // owned; the scaled 3D view, null until one is
                                               // drawn; destroyed with the world
    bool viewScaled;                      // this frame's 3D view goes into viewTarget
    CMenuPage* pausePage;                 // the pause menu's first page; owned by the menu
    CPtrArray<CProjectile> projectiles;   // laser bolts in flight
    CPtrArray<CBeam> beams;               // turret beams being shown
    CPtrArray<CSpark> sparks;             // explosion particles
    CPtrArray<CTurret> turrets;           // ground guns; wrecks stay until the level ends
    CPtrArray<CSaucer> saucers;           // enemy saucers
    CPtrArray<CPilot> pilots;             // downed pilots; rescued ones stay, flagged
    CPtrArray<CGlow> glows;               // point lights of shots and explosions
    CPtrArray<CDustMote> dustMotes;       // floating dust
    int saucerSpawnTimer;                 // steps until the next saucer while none flies
    // Each wrap copy leaves out the terrain blocks and entities its view cannot reach and the
    // blocks nearer ground hides, and the sky is trimmed (CSky::draw): the same picture for a
    // fraction of the work. Off, every copy is drawn whole and the sky in full, the reference
    // the pixel comparison and the benchmark measure against.
    bool cullToView = true;
    CTerrainHorizon horizon;  // the main view's blocks hidden behind nearer ground, every frame
    CTerrain* terrain;                    // terrain in use; not owned; set by the game every step

private:
    // Population and shared rules (WorldLevel.cpp)
    // One place on the ground from whole-unit draws: the first at or above the limit (high)
    // or at or below it (low); after a bounded number of draws, the highest or lowest drawn.
    void placeOnGround(float& x, float& y, float& z, bool high, float limit) const;
    void explodeEnemy(float x, float y, float z);  // "explosion.wav" by distance; 32 sparks of size 10

    // Steps of update (WorldUpdate.cpp)
    void updatePauseMenu();                         // Escape resumes; the menu's actions and
                                                    // settings
    void updateLaunch();                            // one step of the launch sequence
    void enterAtmosphere();                         // end of the launch: into Play, high above the planet
    void updatePlay();                              // one step of flight, in its fixed order
    void updateSparks();
    void updateProjectiles();
    bool shootSaucer(const CProjectile& bolt);      // true when the bolt hit one; a kill removes it
    bool shootTurret(const CProjectile& bolt);      // true when the bolt hit one; a kill leaves a wreck
    void removeProjectile(int index, bool explode); // its glow dies with it; explode: a small blast
    void updateGlows();
    void updateBeams();
    void checkGroundContact();                      // bump while energy lasts, else the crash
    void crash(float groundHeight);
    void updateReturn();                            // one step of the return sequence

    // Enemy details (WorldEnemies.cpp)
    void steerSaucer(CSaucer& saucer);              // look ahead, then keep, wander or chase
    void fireTurret(CTurret& turret, float distance);  // aim, beam if in sight, cooldown

    // Frames and their phases (WorldRender.cpp)
    void renderLaunch();
    void renderPlay();
    void renderReturn();
    Tz::OpenGL::CTzGLCamera joltedView();  // the camera turned by this frame's random jolt
    bool beginOffscreenImage(const Tz::OpenGL::CTzGLCamera& view);  // false: no render target
    // The 3D view's two ends: drawing goes to the window, or at a scale below 1 into viewTarget
    // at that fraction of the window's size, with the window's perspective either way; then
    // the cockpit's two bands and night vision's image and static go into the target
    // (CHud::renderBands, CHud::renderNightVision), the target is stretched
    // over the window and the viewport is the window's for the rest of the 2D layer.
    void beginView();
    void finishView();
    int lightCount() const;  // lights the implementation offers
    void switchOffLights();
    void placeLights();
    void drawWrapCopies(CTerrain* sceneTerrain, double margin, bool overlayPass);
    void drawSun();
    void drawTurrets(bool overlayPass, const Tz::OpenGL::CTzGLFrustum& view);
    void drawSaucers(bool overlayPass, const Tz::OpenGL::CTzGLFrustum& view);
    void drawPilots(bool overlayPass, const Tz::OpenGL::CTzGLFrustum& view);
    void drawSignalLights(const Tz::OpenGL::CTzGLFrustum& view);
    void drawTrails(const Tz::OpenGL::CTzGLFrustum& view);
    void drawBeams(const Tz::OpenGL::CTzGLFrustum& view);
    void drawSparks(const Tz::OpenGL::CTzGLFrustum& view);
    void drawDust(const Tz::OpenGL::CTzGLFrustum& view);
    // Launch bay (WorldLaunchBay.cpp)
    void drawPlanet();
    void drawCorridor();
    void drawRunwayLights();
    void drawAtmosphereFade();
    // Warm-up (WorldWarmUp.cpp): one of each entity in front of the camera, and as many
    // glows; removed again by removeWarmUpEntities, which leaves the lists as they were.
    void addWarmUpEntities(int glowCount);
    void removeWarmUpEntities(int glowCount);
    // Overlays (WorldOverlays.cpp)
    void drawOverlays();
    void beginOverlay();  // the 800 x 600 layout: its projection, identity model-view current
    void dimView();  // the whole window, side strips included
    void drawHelpOverlay();
    void drawPauseOverlay();

    std::minstd_rand drawingRandom;  // the jolt and the sparks' colours; never the simulation's
};
