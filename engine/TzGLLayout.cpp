// The 2D layout's place on the window: one uniform scale, centred.
#include "engine/TzGLLayout.h"

#include <algorithm>

namespace Tz::OpenGL {

void CTzGLLayout::fit(int windowWidth, int windowHeight)
{
    const double width = std::max(1, windowWidth), height = std::max(1, windowHeight);
    // Compared in whole numbers, so a window of exactly the layout's shape (1024 x 768) takes
    // the layout's own range and not one a rounding away from it.
    const long long across = (long long)(width) * (long long)(kHeight);
    const long long down = (long long)(height) * (long long)(kWidth);
    range = Range{0, kWidth, 0, kHeight};
    if (across > down) {
        // Wider: the height decides; the extra width is split between both sides.
        pixelsPerUnit = height / kHeight;
        const double extra = (width / pixelsPerUnit - kWidth) / 2;
        range.left = -extra;
        range.right = kWidth + extra;
    } else if (across < down) {
        // Taller: the width decides; the extra height is split above and below.
        pixelsPerUnit = width / kWidth;
        const double extra = (height / pixelsPerUnit - kHeight) / 2;
        range.bottom = -extra;
        range.top = kHeight + extra;
    } else {
        pixelsPerUnit = height / kHeight;
    }
}

}  // namespace Tz::OpenGL
