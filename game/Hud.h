// The cockpit display: for now its two message lines (status and warning).
#pragma once

#include "engine/TzGLColor.h"

#include <SDL/SDL_types.h>

class CGame;
namespace Tz::OpenGL {
class CTzGLRenderer;
}

// CHud: created by the game after the sky and destroyed before it. showStatus and showWarning
// may be called from any simulation step; they set the mode controller's message fields and
// play the message sound, and never draw. The two lines are drawn by drawMessages, a step of
// the cockpit drawing, each for 5000 ms after it was set: a colour flash during the first
// 500 ms, steady from there to 4000 ms, then a fade to nothing at 5000 ms. Ages are
// wall-clock milliseconds, so a message keeps ageing while the game is paused.
class CHud {
public:
    static const int kMessageLength = 127;  // characters kept of a message
    static const int kMessageLife = 5000;   // ms a message is shown

    explicit CHud(CGame* game);

    // Per step and per frame
    void update();  // once per step in Loading, Launch, Play and Return, after the world
    void render();  // the whole cockpit over the view, in the 800 x 600 overlay

    // Messages
    void showStatus(const char* text);   // "message.wav"; ordinary events
    void showWarning(const char* text);  // "messageerror.wav"; refusals and dangers

    // Drawing, in the 800 x 600 overlay with blending (source alpha, one minus source alpha)
    // already on. now: the tick count read once at the start of the cockpit drawing.
    void drawMessages(Uint32 now);

    // Colour of a line of the given age (ms); false once the line is gone. Status lines go
    // from cyan to blue, warnings from yellow to red.
    static bool messageColour(Sint32 age, bool warning, Tz::OpenGL::CTzGLColor& colour);

private:
    void drawMessage(const char* text, Uint32 since, Uint32 now, bool warning, float y);

    CGame* game;                           // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;   // the game's, not owned
};
