// The game's mode and the state of the game in progress.
#pragma once

#include <SDL/SDL_types.h>

namespace Tz::OpenGL {
class CTzGLCamera;
}
class CGame;

// Which screen the game is on. The value is stored as given, so an unknown one is possible;
// nothing updates or draws for it.
enum GameMode : Sint32 {
    Title = 1,     // title screen and its menu
    Loading = 2,   // level screen between levels; the level number can be changed here
    Launch = 3,    // launch sequence at the start of a level
    Play = 4,      // flying the level
    Return = 5,    // return sequence after the craft leaves the planet
    TitleAlt = 6,  // as Title; no entry actions and nothing enters it
    Credits = 7,   // credits shown at start-up
};

// The craft's flight state.
enum FlightState : Sint32 {
    Manual = 1,     // flying under the player's control
    Landing = 2,    // descending onto the ground after a landing request
    Landed = 3,     // on the ground; pilots may walk over
    Launching = 4,  // taking off again
    Entering = 5,   // entry descent after the launch
    Returning = 6,  // climbing back to the mothership
};

// CModeController: performs every change of screen (setMode runs the new mode's entry
// actions) and holds the state that the craft, the world, the cockpit display and the mouse
// callback share; they read and write the fields below directly. Created last by the game
// object, lives as long as it. Advances its own phases and the pilot boarding sounds once
// per step. Never draws.
class CModeController {
public:
    static constexpr int kFullEnergy = 5000;  // energy at a level's start, and the most it holds
    // The perspective every view of the world shares.
    static constexpr double kFieldOfView = 75;  // degrees, vertical
    static constexpr double kNearDistance = 0.009999999776482582;  // units: the single-precision 0.01
    static constexpr double kFarFlight = 100;   // units, while flying: the fog hides all beyond

    explicit CModeController(CGame* game);  // start values, then enters Credits
    ~CModeController();                     // destroys the camera
    CModeController(const CModeController&) = delete;
    CModeController& operator=(const CModeController&) = delete;

    void setMode(GameMode newMode);  // callable from anywhere, also from the update of the mode left
    void update();                   // one step of 25 ms, first thing in the game's step
    void endStep();                  // last thing in the game's step: a click it saw is over
    void setFireButton(bool down);   // the left mouse button went down or up
    void pointerMoved(int x, int y);       // pixels, window coordinates of a motion event
    void pointerRecentred(int x, int y);   // the pointer was warped to (x, y), the centre
    // The pointer as the menus read it, only while it shows (the mouse not captured): a left
    // click (beside setFireButton) and a notch of the wheel, at (x, y), window coordinates.
    void pointerClicked(int x, int y);
    void wheelTurned(bool up, int x, int y);
    int pointerOffsetX() const;      // pixels the pointer moved right since the last step
                                     // ended or the last recentring, whichever came later
    int pointerOffsetY() const;      // pixels it moved down since then
    float heading() const;           // radians, from +x towards +z; see headingTo
    float pitch() const;             // radians in [-pi/2, pi/2]: forward axis above the
                                     // horizontal plane; straight down is -pi/2
    void endBoarding();              // no pilot boards or knocks: footsteps and knocks stop

    CGame* game;                     // owner, not owned
    GameMode mode;
    bool mouseGrabbed;               // cursor hidden, pointer recentred each step
    bool fireHeld;                   // fire: left button held, or clicked since the last step ended
    bool fireButtonDown;             // left mouse button held now
    bool fireClicked;                // left mouse button went down since the last step ended
    int pointerX, pointerY;          // pixels: where the last motion event put the pointer
    int pointerBaseX, pointerBaseY;  // pixels: where it was when the last step ended, or the
                                     // centre after a recentring; motion is measured from here
    // The shown pointer, for the menus (CStepInput takes them): pixels, window coordinates,
    // where its last motion or click put it, and what it did since the last step ended. Only
    // while the mouse is not captured; they never steer and the state's checksum leaves them.
    int menuPointerX, menuPointerY;
    bool menuPointerMoved, menuClicked, menuWheelUp, menuWheelDown;
    int score;                       // reset only at construction
    Tz::OpenGL::CTzGLCamera* camera; // the craft: position and orientation; owned
    float speed;                     // world units per step
    float shake;                     // camera jolt amount
    float blinkPhase;                // 0 to 1, +0.05 per step
    float sunAngle;                  // radians, time of day
    float weaponHeat;                // 0 to 1; above 1 overheated
    float mapMarkerSize;             // radius of the map's window on the overview, texture units
    bool visualOverlay;              // night vision shown
    char statusText[128];            // status message line
    Uint32 statusTime;               // ms, clock reading when statusText was set
    char warningText[128];           // warning message line
    Uint32 warningTime;              // ms, clock reading when warningText was set
    int offscreenTimer;              // steps until the next off-screen render
    int kills;                       // enemies destroyed in this level
    int pilotsRescued;               // pilots rescued in this level
    int scoreTickPhase;              // 0 to 39, one count per step: one second per cycle
    FlightState flightState;
    int cutsceneTicks;               // steps since the launch or return sequence began
    int level;                       // normally 1 to 16
    bool paused;                     // pause menu open
    // The keyboard focus went to another window where flight could not pause (the launch, the
    // return, the screens between), and no key or click came since: Play begins on the pause
    // menu. Set only from the step's recorded loss, never from the live focus.
    bool focusAway;
    bool helpVisible;                // help overlay shown
    float sunColour[4];              // RGBA, computed by the world drawing
    float fogColour[4];              // RGBA, computed by the world drawing
    int energy;                      // 0 to 5000
    bool systemsOn;
    float powerLevel;                // cockpit lighting, 0.5 to 1 (0 on the level screen)
    bool airlockOpen;
    bool crashed;
    int knockTimer;                  // steps until the next knock sound
    int knocksLeft;                  // knock sounds still to play
    bool boarding;                   // a pilot is boarding
    int boardingTimer;               // steps until the next footstep sound
    int footstepsLeft;               // footstep sounds still to play
    int gunCooldown;                 // steps until the guns may fire again

private:
    void setProjection(double farDistance);                  // kFieldOfView, kNearDistance
    void placeCamera(double x, double y, double z);          // default axes, then the position
    void resetFlight();                                      // the values Launch and Play share
    void clearMessages();
};

void wrapAngle(float& angle);  // radians, into [0, 2 pi)
