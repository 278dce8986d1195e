// The level screen: the launch tunnel, the closed doors with the level number, launch or back.
#pragma once

class CGame;
namespace Tz::OpenGL {
class CTzGLRenderer;
}

// CLoadingScreen: created once by the game; the Loading mode calls update every step and draw
// every frame. It holds no state: the level it shows and changes is the mode controller's,
// and the camera is placed in the tunnel by the mode's entry. It loads nothing.
//
// Keys per step (each press acts once):
//   Up / keypad 8, else Down / keypad 2, else X -> level up (at most 16), down (at least 1), 999
//   then Enter  -> launch ("Preparing for launch")
//   then Escape -> back to the title (wins over a launch in the same step)
class CLoadingScreen {
public:
    static const int kMaxLevel = 16;      // highest level reachable with Up
    static const int kTestLevel = 999;    // level set by X

    explicit CLoadingScreen(CGame* game);

    void update();     // one step of input
    void draw();       // one frame: off-screen pass when possible, the screen, the cockpit
    void drawScene();  // chamber and closed doors in world units, camera already loaded

private:
    CGame* game;                          // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;  // the game's, not owned
};
