// Test helper: a window's picture read back from the X server.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <vector>

// WindowPicture: what the X server holds for a window, which for a game window is what its
// last buffer swap showed. Blocks are given in fractions of the width and height, measured
// from the top left, so one check serves every window size.
struct WindowPicture {
    int width = 0;                   // pixels
    int height = 0;                  // pixels
    std::vector<unsigned char> rgb;  // rows top first, 3 bytes a pixel

    // Empty (width 0) when the window is gone or cannot be read.
    static WindowPicture grab(Display* display, Window window);

    // The fraction of the block's pixels that `wanted` accepts (given R, G, B).
    double share(double left, double top, double right, double bottom,
                 const std::function<bool(const unsigned char*)>& wanted) const;
    // The block's pixels, row by row.
    std::vector<unsigned char> block(double left, double top, double right, double bottom) const;
};
