// Opening and describing joystick 0.
#include "engine/Joystick.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace Tz::OpenGL {

namespace {

// The text of a device list; none when it cannot be read.
std::optional<std::string> readDeviceList(const char* path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

CJoystick::CJoystick() : handle(nullptr)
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
        std::fprintf(stderr, "\tName: %s\n", deviceName);
        watch = CInputDeviceWatch(deviceName, readDeviceList(kDeviceList).value_or(""));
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
    if (!handle || !watch.watching())
        return true;
    const std::optional<std::string> list = readDeviceList(deviceList);
    if (!list || watch.present(*list))
        return true;
    std::fprintf(stderr, "Joystick 0 unplugged: closed, carrying on by keyboard\n");
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        SDL_JoystickClose(handle);
    handle = nullptr;
    return false;
}

}  // namespace Tz::OpenGL
