// The two credit pages shown once at start-up before the title.
#pragma once

#include <string>

class CGame;
namespace Tz::OpenGL {
class CTzGLRenderer;
}

// CCreditsScreen: created once by the game; the Credits mode calls update every step and draw
// every frame, and its entry resets the step count. Each page fades in over 40 steps, holds,
// and fades out over 40 steps; after 240 steps (6 s) the game goes to the title. It cannot be
// skipped and reads no keys.
class CCreditsScreen {
public:
    static const int kPageSteps = 120;   // steps each page is shown
    static const int kLastStep = 240;    // steps after which the title takes over

    explicit CCreditsScreen(CGame* game);

    void reset();   // back to the first step of page 1
    void update();  // one step; the step that makes steps 241 enters the title
    void draw();    // one frame; the first ones also draw a part of the world's warm-up each
    std::string pictureKey() const;  // what draw shows (see CStillPicture): page and opacity

    int stepsShown() const { return steps; }
    // Page shown at a step (1 or 2, 0 once both are done) and its opacity from 0 to 1.
    static int pageAt(int step, float& opacity);

private:
    void drawPage1(float opacity);  // the older game's credit over the Korvelund logo
    void drawPage2(float opacity);  // this game's maker over the Ryn logo

    CGame* game;                          // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;  // the game's, not owned
    int steps = 0;                        // steps shown since the mode was entered
    int warmUpPartsDrawn = 0;             // of the world's warm-up (CWorld::warmUp), once a run
};
