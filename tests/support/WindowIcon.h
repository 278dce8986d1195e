// Test helper: a window's icon as the window manager finds it.
#pragma once

#include <X11/Xlib.h>  // include gtest first: Xlib's macros (None, Bool) clash with its names

#include <vector>

// WindowIcon: the icon of a top-level window, rows from the top. Classic SDL 1.2 hands it over
// as the window's WM hints (a pixmap and a mask), SDL 2 (under sdl12-compat) as its
// _NET_WM_ICON property (ARGB words, the alpha as the mask); read reads either.
struct WindowIcon {
    bool found = false;
    int width = 0, height = 0;          // pixels
    std::vector<unsigned long> pixels;  // 0xRRGGBB, row by row
    std::vector<bool> shown;            // not masked out

    static WindowIcon read(Display* display, Window window);  // found false: none
};
