// Test helper: a window's picture read back from the X server.
#include "support/WindowPicture.h"

#include <X11/Xutil.h>

#include <cstddef>

namespace {
// One 8-bit channel of an X pixel, given the channel's mask.
unsigned char channel(unsigned long pixel, unsigned long mask)
{
    // The mask's trailing zeros give the shift: with mask 0xff00 it is 8, and pixel 0x123456
    // yields 0x34. Testing for a zero mask keeps the loop from running forever.
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return static_cast<unsigned char>((pixel >> shift) & 0xff);
}
}  // namespace

WindowPicture WindowPicture::grab(Display* display, Window window)
{
    WindowPicture picture;
    XWindowAttributes area;
    if (!XGetWindowAttributes(display, window, &area))
        return picture;
    XImage* image = XGetImage(display, window, 0, 0, area.width, area.height, AllPlanes, ZPixmap);
    if (!image)
        return picture;
    // The size is set only once the image is in hand, so a failed read returns width 0.
    picture.width = area.width;
    picture.height = area.height;
    picture.rgb.reserve(std::size_t(area.width) * area.height * 3);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.rgb.push_back(channel(pixel, image->red_mask));
            picture.rgb.push_back(channel(pixel, image->green_mask));
            picture.rgb.push_back(channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return picture;
}

double WindowPicture::share(double left, double top, double right, double bottom,
                            const std::function<bool(const unsigned char*)>& wanted) const
{
    int hits = 0, all = 0;
    for (int y = int(top * height); y < int(bottom * height); ++y)
        for (int x = int(left * width); x < int(right * width); ++x, ++all)
            hits += wanted(&rgb[(std::size_t(y) * width + x) * 3]);
    // A block too thin to hold a pixel gives 0 rather than a division by zero.
    return all ? double(hits) / all : 0;
}

std::vector<unsigned char> WindowPicture::block(double left, double top, double right,
                                                double bottom) const
{
    std::vector<unsigned char> pixels;
    // The edges are rounded as in share, so both cover the same pixels.
    for (int y = int(top * height); y < int(bottom * height); ++y)
        pixels.insert(pixels.end(), rgb.begin() + (std::size_t(y) * width + int(left * width)) * 3,
                      rgb.begin() + (std::size_t(y) * width + int(right * width)) * 3);
    return pixels;
}
