// What the display dialog offers and presets, decided from SDL's list of full-screen modes.
#pragma once

#include <SDL/SDL_video.h>

#include <utility>
#include <vector>

namespace Tz::OpenGL {

// CTzGLDisplayOffer: turns the answer of SDL_ListModes and the requested size into the
// dialog's entries, the entry to preselect and the size to show. Used by CTzGLWindow::create
// before the dialog opens; needs no display, so tests build it from hand-made mode lists.
// SDL answers null when no mode is available and -1 when any size will do; neither is a list,
// and then the requested size (800 x 600 for a size of -1) is the one entry offered.
class CTzGLDisplayOffer {
public:
    static const int kDefaultWidth = 800;   // pixels, offered when there is no list and no request
    static const int kDefaultHeight = 600;  // pixels

    // listed: SDL_ListModes' answer, largest first; width, height: pixels, -1 = the largest mode
    CTzGLDisplayOffer(SDL_Rect** listed, int width, int height);

    std::vector<std::pair<int, int>> modes;  // (width, height) in pixels, in SDL's order
    int selectedIndex;  // entry equal to the size below, or -1 when none is
    int width;          // pixels, never -1
    int height;         // pixels, never -1
};

}  // namespace Tz::OpenGL
