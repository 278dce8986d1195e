// Four-component colour value.
#pragma once

namespace Tz::OpenGL {

// CTzGLColor: a plain value of four doubles, each nominally 0 to 1. The asset store keeps
// the game's named brushes as these; the world, HUD and menus apply them. apply() is its
// only contact with OpenGL.
class CTzGLColor {
public:
    CTzGLColor(double r, double g, double b) : r(r), g(g), b(b), a(1.0) {}  // opaque
    CTzGLColor(double r, double g, double b, double a) : r(r), g(g), b(b), a(a) {}

    void apply() const;  // glColor4f with the components rounded to float

    double r, g, b, a;
};

}  // namespace Tz::OpenGL
