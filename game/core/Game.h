// The game object: the root that owns every game subsystem and runs the fixed step.
#pragma once

#include <SDL/SDL_types.h>

#include <optional>
#include <string>

#include "game/core/Random.h"
#include "game/core/StepInput.h"
#include "game/core/StillPicture.h"

namespace Tz::OpenGL {
class CTzGLWindow;
class CTzGLRenderer;
class CAudio;
class CJoystick;
}  // namespace Tz::OpenGL
class CAssets;
class CBestScore;
class CModeController;
class CSky;
class CHud;
class CShip;
class CWorld;
class CTitleMenu;
class CCreditsScreen;
class CLoadingScreen;
class COptions;
class CTerrain;
class CStickControls;
class CViewScale;
class CRecorder;
class CRecordingPlayer;
class CDemo;

// CGame: one instance, created by the program entry on the open window and destroyed when
// the main loop ends. Creates its subsystems in a fixed order (the whole asset loading runs
// inside it), starts the three silent background loops, and dispatches each 25 ms step to
// the subsystems of the current mode. Every subsystem keeps a pointer back to it and reaches
// its siblings through these fields. Holds no game rules of its own.
class CGame {
public:
    // Long: all media load here. fixedOptions: settings to play with instead of the player's
    // (a recording's); the player's options file is then neither read nor written.
    explicit CGame(Tz::OpenGL::CTzGLWindow* window, const COptions* fixedOptions = nullptr);
    ~CGame();  // ends a recording, saves the options, releases everything
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    void frame();   // waits for a step if the last one is drawn already, runs the steps
                    // that are due, then draws one frame by mode unless it would show the
                    // picture already on screen (see CStillPicture)
    void draw();    // draws one frame by mode; runs no step
    // What the current mode's screen shows, when it is a still screen (title and its pages,
    // credits); none for the screens that move on their own.
    std::optional<std::string> pictureKey() const;
    void update();  // one fixed step of 25 ms; nothing once a recording played to its end

    // Recordings. Each step reads the input taken just before it (stepInput): live from the
    // window and the mouse state, or, while a recording plays, the recording's step put back
    // into them. A recorder gets every step's input and the state's checksum after it.
    void startRecording(CRecorder* recorder);        // takes it, open, from the next step on
    // Takes the player, whose recording's settings this game was made with; from the next step
    // on every step reads it. The stick's buttons mean what they meant when it was recorded,
    // and the player's pointer is neither moved nor read.
    void startPlayback(CRecordingPlayer* player);
    bool stickStillConnected();  // the step's device check: asked live, recorded, played back
    // False while a recording plays (--play, and the title's demo): a score reached then is not
    // the player's, so the best score is left alone: playback turns its keeping off, and the
    // demo's end turns it on again.
    bool keepsScores() const;

    // 1 at the craft, 0 from 100 units on, measured to the craft's nearest wrap copy.
    float volumeAt(double x, double y, double z) const;
    float toMetres(float distance) const;                // world units to metres shown
    void applyVolumes();  // the options' music and effects levels to the audio, at once
    // The mouse steers (when the options say so): cursor hidden, pointer at the centre, and
    // recentred by the craft every step. Capture never grabs the input from the system.
    void captureMouse();
    void releaseMouse();  // the cursor shows and the pointer goes free
    CTerrain* chosenTerrain() const;  // the terrain the options ask for: high or normal detail
    // The fraction of the window's width and height the 3D view is drawn at this frame: 1
    // unless render targets exist and the picture is fast (5/12), auto (its scale) or a
    // scale is forced.
    float viewScaleNow() const;
    // The fast picture's savings this frame: always for the fast picture; for the automatic
    // one once scaling cannot help further (the lowest scale), or, without render targets,
    // whenever the frames would have it scale down.
    bool fastPictureNow() const;

    CRandom random;                          // the simulation's random numbers: every rule draws here
    CStepInput stepInput;                    // the input of the step under way, or the last one
    CRecorder* recorder;                     // owned; null unless this game is recorded
    CRecordingPlayer* player;                // owned; null unless a recording plays
    CDemo* demo;                             // owned: the title's demo
    Uint32 lastUpdateTicks;                  // ms, clock reading up to which steps have run
    bool drawnSinceStep;                     // a frame shows the last step: the next waits for a step
    CStillPicture stillPicture;              // which frames of a still screen can be skipped
    Tz::OpenGL::CTzGLWindow* window;         // not owned
    Tz::OpenGL::CTzGLRenderer* renderer;     // the window's; not owned
    Tz::OpenGL::CAudio* audio;               // owned; created first, destroyed last
    Tz::OpenGL::CJoystick* joystick;         // owned
    CStickControls* stickControls;           // owned: the joystick's buttons and menu moves
    CAssets* assets;                         // owned: every texture, sound, terrain
    CModeController* modeController;         // owned: the mode and the game in progress
    CSky* sky;                               // owned
    CHud* hud;                               // owned
    CShip* ship;                             // owned; null until the craft exists
    CWorld* world;                           // owned; null until the world exists
    CTitleMenu* titleMenu;                   // owned
    CCreditsScreen* credits;                 // owned
    CLoadingScreen* loadingScreen;           // owned
    COptions* options;                       // owned: the working copy of the options file
    CBestScore* bestScore;                   // owned: the best score and level, offered each
                                             // step of a level and kept across runs
    CViewScale* viewScale;                   // owned: the automatic picture's scale, fed each
                                             // 3D frame's busy time while the picture is auto
    float forcedViewScale;                   // tests and benchmarks: over 0, the 3D view's scale
                                             // whatever the picture and the frame times
    Uint32 drawStartTicks;                   // clock reading as the last frame began drawing
    bool lastFrameHadView;                   // the last frame drew a 3D view (Launch, Play, Return)
    int engineChannel;                       // mixer channel 0: engine loop
    int ambientChannel;                      // mixer channel 1: ambient loop
    int pilotRangeChannel;                   // mixer channel 2: pilot range beeps
    int saucerChannel;                       // mixer channel 3: saucer loop
    int pilotRangeSound;                     // on pilotRangeChannel: 0 none, 1 long, 2 short range
};
