// Test helper: reading a window's icon from either place SDL puts it.
#include "support/WindowIcon.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

// Takes the first icon in the property: a width word, a height word, then width times height ARGB
// words. Nothing is added to icon until the whole picture is known to be there, so after a false
// result the caller can pass the same icon on to readHintsIcon.
bool readNetIcon(Display* display, Window window, WindowIcon& icon)
{
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 65536 words arrive: a 128x128 icon needs 16386
    // and fits, a 256x256 one needs 65538 and is turned down by the count check.
    if (XGetWindowProperty(display, window, property, 0, 1 << 16, False, XA_CARDINAL, &type,
                           &format, &count, &after, &data) != Success ||
        !data)
        return false;
    // Xlib hands format 32 data over as an array of long, even where long has 64 bits, so the
    // words can't be stepped through as 32-bit integers.
    const unsigned long* words = reinterpret_cast<const unsigned long*>(data);  // format 32
    if (format == 32 && count >= 2 && count >= 2 + words[0] * words[1]) {
        icon.found = true;
        icon.width = int(words[0]);
        icon.height = int(words[1]);
        for (unsigned long i = 0; i < words[0] * words[1]; ++i) {
            icon.pixels.push_back(words[2 + i] & 0xFFFFFF);
            // Alpha becomes a yes or no at the halfway mark: 0x80 is shown, 0x7F is not.
            icon.shown.push_back(((words[2 + i] >> 24) & 0xFF) >= 0x80);
        }
    }
    XFree(data);
    return icon.found;
}

bool readHintsIcon(Display* display, Window window, WindowIcon& icon)
{
    XWMHints* hints = XGetWMHints(display, window);
    if (!hints)
        return false;
    if ((hints->flags & IconPixmapHint) && (hints->flags & IconMaskHint)) {
        Window root;
        int x, y;
        unsigned width = 0, height = 0, border, depth;
        // The hints carry no icon size, so the pixmap is asked for its own; the mask is then read
        // at that same size.
        XGetGeometry(display, hints->icon_pixmap, &root, &x, &y, &width, &height, &border, &depth);
        XImage* colours =
            XGetImage(display, hints->icon_pixmap, 0, 0, width, height, AllPlanes, ZPixmap);
        XImage* mask = XGetImage(display, hints->icon_mask, 0, 0, width, height, 1, XYPixmap);
        if (colours && mask) {
            icon.found = true;
            icon.width = int(width);
            icon.height = int(height);
            for (unsigned row = 0; row < height; ++row)
                for (unsigned column = 0; column < width; ++column) {
                    icon.pixels.push_back(XGetPixel(colours, int(column), int(row)) & 0xFFFFFF);
                    icon.shown.push_back(XGetPixel(mask, int(column), int(row)) != 0);
                }
        }
        if (colours)
            XDestroyImage(colours);
        if (mask)
            XDestroyImage(mask);
    }
    XFree(hints);
    return icon.found;
}

}  // namespace

WindowIcon WindowIcon::read(Display* display, Window window)
{
    WindowIcon icon;
    if (window != 0 && !readNetIcon(display, window, icon))
        readHintsIcon(display, window, icon);
    return icon;
}
