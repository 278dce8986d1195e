// Opening and describing joystick 0.
#include "engine/Joystick.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace Tz::OpenGL {

CJoystick::CJoystick() : handle(nullptr), name()
{
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    std::fprintf(stderr, "Joystick subsystem init\n");
    if (SDL_NumJoysticks() <= 0) {
        std::fprintf(stderr, "No joysticks available\n");
        return;
    }
    handle = SDL_JoystickOpen(0);
    if (!handle) {
        std::fprintf(stderr, "Couldn't open Joystick 0\n");
        return;
    }
    SDL_JoystickEventState(SDL_ENABLE);  // its axes and buttons arrive as events
    std::fprintf(stderr, "Joystick 0 init\n");
    // SDL may know no name for the device: the line is left out rather than print "(null)".
    if (const char* deviceName = SDL_JoystickName(0)) {
        name = deviceName;
        std::fprintf(stderr, "\tName: %s\n", deviceName);
    }
    std::fprintf(stderr, "\tNumber of Axes: %d\n", SDL_JoystickNumAxes(handle));
    std::fprintf(stderr, "\tNumber of Buttons: %d\n", SDL_JoystickNumButtons(handle));
    std::fprintf(stderr, "\tNumber of Balls: %d\n", SDL_JoystickNumBalls(handle));
}

CJoystick::~CJoystick()
{
    std::fprintf(stderr, "Shutdown joystick subsystem\n");
    // Asked of the handle and the subsystem, not of SDL's list of open joysticks: that list
    // does not exist when the subsystem failed to start or SDL has quit, and closing walks it.
    if (handle && SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_JoystickClose(handle);
    handle = nullptr;
}

int CJoystick::axisCount() const { return handle ? SDL_JoystickNumAxes(handle) : 0; }

bool CJoystick::stillConnected(const char* deviceList)
{
    if (!handle || name.empty())
        return true;
    std::ifstream file(deviceList);
    if (!file)
        return true;
    std::ostringstream text;
    text << file.rdbuf();
    if (listsInputDevice(text.str(), name))
        return true;
    std::fprintf(stderr, "Joystick 0 unplugged: closed, carrying on by keyboard\n");
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_JoystickClose(handle);
    handle = nullptr;
    return false;
}

bool listsInputDevice(const std::string& deviceList, const std::string& name)
{
    return deviceList.find("N: Name=\"" + name + "\"\n") != std::string::npos;
}

}  // namespace Tz::OpenGL
