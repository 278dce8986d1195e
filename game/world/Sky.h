// The backdrop behind every 3D scene, and the day-cycle interpolation of the world's colours.
#pragma once

#include "engine/TzGLColor.h"

class CGame;
namespace Tz::OpenGL {
class CTzGLRenderer;
}

// CSky: created once by the game, used by the title, the level screen and the world drawing.
// draw() fills the whole view with the backdrop, a plain-coloured box around the camera with a
// star box inside it, and leaves the depth buffer cleared so whatever follows is drawn in
// front; what the colour and depth buffers held before does not matter. Trimmed (the
// default), it gives the same pixels for less work: the sky box as a fill of the viewport in
// its colour, the stars without the depth test, and no star box at opacity 0 (it would add
// exactly nothing). Not trimmed, it clears the depth buffer and draws both boxes as they are,
// depth test as found: the reference a pixel comparison or a benchmark measures against.
// Either way the depth test is left as found. The sky box is drawn unlit and untextured,
// and callers draw it without fog or blending. Both boxes move with the camera (they never
// come nearer or recede), and their faces point inwards at it.
//
// The schedule functions turn the sun angle into a value of the time of day from four
// keyframes. The schedule runs from 0 to 210 degrees of sun angle; outside it, and at its two
// ends, it is night. Keyframes are radians, dawn < dayStart < dayEnd < dusk, all inside the
// range. A keyframe angle belongs to the ramp that ends there: dawn gives exactly the dawn
// value, dayStart exactly the day value, and dayEnd starts the dusk ramp at the day value.
class CSky {
public:
    explicit CSky(CGame* game);

    // Drawing, with the camera's view loaded
    void draw(float red, float green, float blue, float alpha, float starOpacity,
              bool trimmed = true);
    void drawSkyBox(float red, float green, float blue, float alpha);  // untextured, 40 units out
    void drawStars(float opacity);  // "stars.tga" added over the sky box, 35 units out

    // Day cycle (pure; single precision)
    static float lerp(float a, float b, float t);  // a + (b - a) * t
    static Tz::OpenGL::CTzGLColor lerpColour(const Tz::OpenGL::CTzGLColor& c1,
                                             const Tz::OpenGL::CTzGLColor& c2, float t);
    static float scheduleValue(float angle, float dawn, float dusk, float dayStart, float dayEnd,
                               float dayValue, float dawnValue, float duskValue,
                               float nightValue);  // angles in radians
    static Tz::OpenGL::CTzGLColor scheduleColour(float angle, float dawn, float dusk,
                                                 float dayStart, float dayEnd,
                                                 const Tz::OpenGL::CTzGLColor& dayValue,
                                                 const Tz::OpenGL::CTzGLColor& dawnValue,
                                                 const Tz::OpenGL::CTzGLColor& duskValue,
                                                 const Tz::OpenGL::CTzGLColor& nightValue);

private:
    void usePlainColour(float red, float green, float blue, float alpha);  // unlit, untextured
    void drawBoxAroundCamera(double halfSize);

    CGame* game;                          // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;  // the game's, not owned
};
