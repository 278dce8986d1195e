// The first joystick, opened and described at start-up.
#pragma once

#include <SDL/SDL_joystick.h>

#include <string>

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
    // line on standard error. True without a device, and when the list cannot be read or the
    // device has no name to look for.
    bool stillConnected(const char* deviceList = kDeviceList);

    SDL_Joystick* handle;  // joystick 0, or null when none is connected or it failed to open

private:
    std::string name;  // of the open device, as the kernel lists it; empty when unknown
};

// Whether the text of an input device list names a device: a line N: Name="name".
bool listsInputDevice(const std::string& deviceList, const std::string& name);

}  // namespace Tz::OpenGL
