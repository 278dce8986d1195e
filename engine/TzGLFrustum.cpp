// View volume planes from the projection and model-view matrices, and tests against them.
#include "engine/TzGLFrustum.h"

#include <GL/glew.h>

#include <cmath>

namespace Tz::OpenGL {

namespace {

// Units outside a plane an object may reach and still count as seen: far above the error of
// GL's single-precision transform over the playfield's few hundred units.
const double kMargin = 0.01;

}  // namespace

CTzGLFrustum::CTzGLFrustum() : planes{}, unbounded(true) {}

CTzGLFrustum::CTzGLFrustum(const double projection[16], const double modelView[16])
    : planes{}, unbounded(false)
{
    // clip = projection × model-view; row i of it is (m[i], m[4 + i], m[8 + i], m[12 + i]).
    double m[16];
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelView[column * 4 + k];
            m[column * 4 + row] = sum;
        }
    // A point is inside when -w <= x, y, z <= w in clip space: each bound is the plane
    // w + x, w - x, w + y, w - y, w + z, w - z >= 0.
    for (int p = 0; p < kPlanes; ++p) {
        const int axis = p / 2;
        const double sign = p % 2 == 0 ? 1 : -1;
        double length = 0;
        for (int k = 0; k < 4; ++k) {
            planes[p][k] = m[k * 4 + 3] + sign * m[k * 4 + axis];
            if (k < 3)
                length += planes[p][k] * planes[p][k];
        }
        length = std::sqrt(length);
        for (double& coefficient : planes[p])
            coefficient /= length;
    }
}

CTzGLFrustum CTzGLFrustum::fromCurrentMatrices()
{
    double projection[16], modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    return CTzGLFrustum(projection, modelView);
}

CTzGLFrustum CTzGLFrustum::shiftedBy(double x, double y, double z) const
{
    CTzGLFrustum shifted = *this;
    for (double(&plane)[4] : shifted.planes)
        plane[3] += plane[0] * x + plane[1] * y + plane[2] * z;
    return shifted;
}

bool CTzGLFrustum::mayShowBox(double minX, double minY, double minZ, double maxX, double maxY,
                              double maxZ) const
{
    if (unbounded)
        return true;
    // The box is outside when even its corner furthest along a plane's normal is outside it.
    for (const double(&plane)[4] : planes) {
        const double x = plane[0] >= 0 ? maxX : minX;
        const double y = plane[1] >= 0 ? maxY : minY;
        const double z = plane[2] >= 0 ? maxZ : minZ;
        if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] < -kMargin)
            return false;
    }
    return true;
}

bool CTzGLFrustum::mayShowSphere(double x, double y, double z, double radius) const
{
    if (unbounded)
        return true;
    for (const double(&plane)[4] : planes)
        if (plane[0] * x + plane[1] * y + plane[2] * z + plane[3] < -(radius + kMargin))
            return false;
    return true;
}

}  // namespace Tz::OpenGL
