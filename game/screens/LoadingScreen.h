// The level screen: the launch tunnel, the closed doors with the level number, launch or back.
#pragma once

class CGame;
namespace Tz::OpenGL {
class CTzGLFramebuffer;
class CTzGLRenderer;
}

// CLoadingScreen: created once by the game; the Loading mode calls update every step and draw
// every frame. The level it shows and changes is the mode controller's, and the camera is
// placed in the tunnel by the mode's entry. It loads nothing.
//
// Keys per step (each press acts once):
//   Up / keypad 8, else Down / keypad 2, else X -> level up (at most 16), down (at least 1), 999
//   then Enter  -> launch ("Preparing for launch")
//   then Escape -> back to the title (wins over a launch in the same step)
//
// Nothing in the tunnel moves while the screen shows; only the cockpit does (its screens'
// static). So where render targets exist, the frame that first shows a level draws the
// tunnel, the cockpit's two soft bands over it and the cockpit display's picture as the
// screen always did, and keeps a copy of the window's tunnel and bands; each later frame
// copies it back, pixel for pixel, and draws the rest of the cockpit over it. They are drawn
// again when the level or the window's size changes, when the window wants a new picture
// (new, exposed, resized, a screenshot waiting: the mode may have been set again, which
// leaves the copy without its contents), and on every entry to the screen (forgetScene; the
// flight draws into the display's target too).
class CLoadingScreen {
public:
    static const int kMaxLevel = 16;      // highest level reachable with Up
    static const int kTestLevel = 999;    // level set by X

    explicit CLoadingScreen(CGame* game);
    ~CLoadingScreen();
    CLoadingScreen(const CLoadingScreen&) = delete;
    CLoadingScreen& operator=(const CLoadingScreen&) = delete;

    void update();       // one step of input
    void draw();         // one frame: the tunnel (drawn or copied), the cockpit
    void drawScene();    // chamber and closed doors in world units, camera already loaded
    void forgetScene();  // the next frame draws the tunnel's images again

private:
    void drawDisplayImage();  // the cockpit display's picture, into the asset store's target
    void drawTunnel();        // the tunnel's view onto the window

    CGame* game;                          // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;  // the game's, not owned
    Tz::OpenGL::CTzGLFramebuffer* tunnelImage = nullptr;  // owned: the copy, window-sized;
                                                          // null until a frame made it
    int imageLevel = 0;  // the level the copy and the display's picture show; 0: none
};
