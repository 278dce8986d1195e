// Test helper: which SDL 1.2 library the tests run on.
#pragma once

#include <SDL/SDL.h>

// True on sdl12-compat (the SDL 1.2 interface over SDL 2), which gives its version as 1.2.50
// and up; false on the classic SDL 1.2 (1.2.15). The game links the classic one; the suite
// runs a second time with the other loaded in its place.
inline bool sdlOverSdl2()
{
    const SDL_version* linked = SDL_Linked_Version();
    return linked->major == 1 && linked->minor == 2 && linked->patch >= 50;
}
