// The volume a view can see, for skipping objects that cannot reach the screen.
#pragma once

namespace Tz::OpenGL {

// CTzGLFrustum: the six planes of a view volume (left, right, bottom, top, near, far) in the
// coordinates of the model-view matrix it was made from: world units when it is made right
// after the camera's view is loaded. A false answer from mayShow... means nothing inside the
// box or sphere can put a fragment on screen, so leaving it out changes no pixel; a true
// answer may be wrong near the volume's edges (each plane is tested alone). Every test keeps
// a small margin outside the planes, well beyond GL's single-precision rounding, so an object
// that only touches the edge is drawn. A default frustum passes everything: the caller that
// wants every object drawn hands in one of those.
//
// Matrices are OpenGL's: 16 doubles, column-major. A value type with no GL state; shiftedBy
// makes the same volume as seen from a copy of the world moved by a shift.
class CTzGLFrustum {
public:
    CTzGLFrustum();  // passes everything
    CTzGLFrustum(const double projection[16], const double modelView[16]);
    static CTzGLFrustum fromCurrentMatrices();  // GL's current projection and model-view

    bool passesEverything() const { return unbounded; }
    // The volume in the coordinates of a copy drawn translated by (x, y, z): an object at p in
    // the copy shows where p + (x, y, z) would.
    CTzGLFrustum shiftedBy(double x, double y, double z) const;

    bool mayShowBox(double minX, double minY, double minZ, double maxX, double maxY,
                    double maxZ) const;
    bool mayShowSphere(double x, double y, double z, double radius) const;

private:
    static const int kPlanes = 6;
    double planes[kPlanes][4];  // a x + b y + c z + d >= 0 inside, (a, b, c) of unit length
    bool unbounded;             // no planes: everything passes
};

}  // namespace Tz::OpenGL
