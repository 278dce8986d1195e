// The mothership's launch chamber and its two doors with the level written on them.
#pragma once

class CGame;
namespace Tz::OpenGL {
class CTzGLRenderer;
}

// CLaunchBay: the part of the mothership that the level screen and the world's launch and
// return frames share. A plain value holding nothing but its two pointers, made where it
// is drawn. Draws in world units with the view already loaded and
// with lighting and fog as the caller left them (both off); every door draws inside its own
// matrix push and pop.
//
// The chamber is the box x 0..6, y -2..2, z -3..3, open towards -x where the corridor
// begins. The doors close that end in the plane x = 0.2, the upper one above y = 0 and the
// lower one below; opening them slides each 1.8 units away from the middle, into the
// ceiling and the floor, with its text.
class CLaunchBay {
public:
    explicit CLaunchBay(CGame* game);

    void drawChamber();  // ceiling, floor and both walls, "launchtunnel.tga" in white
    void drawFarWall();  // the chamber's closed end at x = 6, as drawChamber
    void drawDoors(int level, float opening);  // "LEVEL" above, the number below; opening 0..1

private:
    void drawDoor(float top, float bottom, float shift, const char* text, float textY);

    CGame* game;                          // owner of the level screen or world, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;  // the game's, not owned
};
