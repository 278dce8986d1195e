// The first joystick, opened and described at start-up.
#pragma once

#include <SDL/SDL_joystick.h>

#include "engine/InputDeviceWatch.h"

namespace Tz::OpenGL {

// CJoystick: opens joystick 0 if one is connected and reports it on standard error; closes
// it at destruction, or when the device has been unplugged. Created by the game object after
// the audio, destroyed before it. Its axes and buttons reach the game as events through the
// window's event loop. No joystick is not an error. The joystick subsystem itself ends with
// SDL when the window is destroyed.
class CJoystick {
public:
    // The kernel's list of input devices: SDL 1.2 never notices a device going away, so the
    // list tells whether the opened one is still there.
    static constexpr const char* kDeviceList = "/proc/bus/input/devices";

    CJoystick();   // starts the joystick subsystem and opens joystick 0
    ~CJoystick();  // closes joystick 0 if open; safe after SDL has quit

    int axisCount() const;  // of the open device; 0 without one
    // False once the open device is missing from the device list: it is then closed with a
    // line on standard error. True without a device, when the list cannot be read, and for a
    // device the list did not name when it was opened (see CInputDeviceWatch).
    bool stillConnected(const char* deviceList = kDeviceList);

    SDL_Joystick* handle;  // joystick 0, or null when none is connected or it failed to open

private:
    CInputDeviceWatch watch;  // of the open device
};

}  // namespace Tz::OpenGL
