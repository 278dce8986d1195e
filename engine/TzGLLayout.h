// Where the fixed 2D layout space lies on a window of any shape.
#pragma once

namespace Tz::OpenGL {

// CTzGLLayout: the one mapping from the 2D layout space (kWidth x kHeight units, origin lower
// left, y up) onto a window's pixels. The layout is scaled by the same factor on both axes,
// as large as fits, and centred: on a window wider than the layout's shape it fills the
// height and leaves strips at the sides; on a taller one it fills the width and leaves strips
// above and below. Those strips still lie in the layout's coordinates, just outside 0..kWidth
// or 0..kHeight, so whatever must cover the whole window (a tint, a dimming, a band that runs
// from edge to edge) asks for the visible range and draws over all of it. On a window of the
// layout's own shape the visible range is exactly the layout, so nothing moves by a pixel.
//
// A plain value: no GL, no window. The renderer holds the current one, which the window fits
// to its size whenever that changes.
class CTzGLLayout {
public:
    static constexpr double kWidth = 800;   // layout units
    static constexpr double kHeight = 600;  // layout units

    // The window's edges in layout units.
    struct Range {
        double left, right, bottom, top;
    };

    void fit(int windowWidth, int windowHeight);  // pixels; a size below 1 counts as 1

    double scale() const { return pixelsPerUnit; }  // window pixels per layout unit, both axes
    const Range& visible() const { return range; }  // the whole window, in layout units

    // A layout point in window pixels, origin lower left (as GL counts them).
    double windowX(double x) const { return (x - range.left) * pixelsPerUnit; }
    double windowY(double y) const { return (y - range.bottom) * pixelsPerUnit; }
    // The inverse: a window point (pixels, origin lower left) in layout units. A pointer at
    // pixel column c and row r counted from the top lies at window point (c + 0.5, height - r
    // - 0.5), the pixel's centre.
    double layoutX(double windowX) const { return windowX / pixelsPerUnit + range.left; }
    double layoutY(double windowY) const { return windowY / pixelsPerUnit + range.bottom; }

private:
    // Until fitted: a window of kWidth x kHeight pixels.
    double pixelsPerUnit = 1;
    Range range{0, kWidth, 0, kHeight};
};

}  // namespace Tz::OpenGL
