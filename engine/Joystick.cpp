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
    std::fprintf(stderr, "\tName: %s\n", SDL_JoystickName(0));
    std::fprintf(stderr, "\tNumber of Axes: %d\n", SDL_JoystickNumAxes(handle));
    std::fprintf(stderr, "\tNumber of Buttons: %d\n", SDL_JoystickNumButtons(handle));
    std::fprintf(stderr, "\tNumber of Balls: %d\n", SDL_JoystickNumBalls(handle));
}

CJoystick::~CJoystick()
{
    std::fprintf(stderr, "Shutdown joystick subsystem\n");
    if (SDL_JoystickOpened(0)) {
        SDL_JoystickClose(handle);
        handle = nullptr;
    }
}

}  // namespace Tz::OpenGL
