// Opening and describing joystick 0.
#include "engine/Joystick.h"

#include <SDL/SDL.h>

#include <cstdio>

namespace Tz::OpenGL {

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
    std::fprintf(stderr, "Joystick 0 init\n");
    // SDL may know no name for the device: the line is left out rather than print "(null)".
    if (const char* name = SDL_JoystickName(0))
        std::fprintf(stderr, "\tName: %s\n", name);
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

}  // namespace Tz::OpenGL
