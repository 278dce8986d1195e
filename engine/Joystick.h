// The first joystick, opened and described at start-up.
#pragma once

#include <SDL/SDL_joystick.h>

namespace Tz::OpenGL {

// CJoystick: opens joystick 0 if one is connected and reports it on standard error; closes
// it at destruction. Created by the game object after the audio, destroyed before it. The
// game reads no input from it. No joystick is not an error. The joystick subsystem itself
// ends with SDL when the window is destroyed.
class CJoystick {
public:
    CJoystick();   // starts the joystick subsystem and opens joystick 0
    ~CJoystick();  // closes joystick 0 if open; safe after SDL has quit

    SDL_Joystick* handle;  // joystick 0, or null when none is connected or it failed to open
};

}  // namespace Tz::OpenGL
