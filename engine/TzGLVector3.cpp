// Vector helpers with their single-precision rounding points.
#include "engine/TzGLVector3.h"

#include <cmath>

namespace Tz::OpenGL {

namespace {
const float kHalfPiFloat = 1.5707964f;  // pi/2 rounded to float: heading of a vertical line
const double kDegreesToRadians = 0.017453292519943295;
const double kRadiansToDegrees = 57.29577951308232;
}  // namespace

// The inputs are copies, so the results may be written over the caller's own input variables.
void crossProduct(float ax, float ay, float az, float bx, float by, float bz,
                  float& rx, float& ry, float& rz)
{
    rx = ay * bz - az * by;
    ry = az * bx - ax * bz;
    rz = ax * by - ay * bx;
}

// Point order decides the side: (0,0,0), (1,0,0), (0,0,1) gives (0,-1,0), and swapping the last
// two turns it up. Subtracting in double before rounding keeps small triangles far from the origin
// accurate.
CTzGLVector3 triangleNormal(CTzGLVector3 p0, CTzGLVector3 p1, CTzGLVector3 p2)
{
    float nx, ny, nz;
    crossProduct(float(p0.x - p1.x), float(p0.y - p1.y), float(p0.z - p1.z),
                 float(p0.x - p2.x), float(p0.y - p2.y), float(p0.z - p2.z), nx, ny, nz);
    return CTzGLVector3(nx, ny, nz);
}

CTzGLVector3 normalize(CTzGLVector3 v)
{
    const double length = float(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z));
    return CTzGLVector3(v.x / length, v.y / length, v.z / length);
}

float headingTo(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // The test avoids dividing by zero, which for equal points would give NaN.
    float r = dx != 0.0f ? std::atan(dy / dx) : kHalfPiFloat;
    // atan only covers the half-plane to the right; turn round for targets to the left
    // (and straight below, where dx is zero).
    if (x1 > x2 || (x1 == x2 && y1 > y2))
        r = float(r + kPi);
    // From (0,0) to (-1,1), atan gives -pi/4 and the turn makes it 3pi/4. Headings compared by
    // difference need wrapping, as the range is not centred on zero.
    return r;
}

void advance2D(float& x, float& y, float heading, float distance)
{
    x = float(x + std::cos(double(heading)) * distance);
    y = float(y + std::sin(double(heading)) * distance);
}

void advance3D(float& x, float& y, float& z, float heading, float pitch, float distance)
{
    // Double copies let each coordinate round to float just once, after the whole step.
    double dx = x, dy = y, dz = z;
    advance3DDouble(dx, dy, dz, heading, pitch, distance);
    x = float(dx);
    y = float(dy);
    z = float(dz);
}

void advance3DDouble(double& x, double& y, double& z, double heading, double pitch, double distance)
{
    // Pitch shares the distance out: at pi/6 and distance 2, y rises 1 and the horizontal move is
    // about 1.73.
    x += std::cos(heading) * std::cos(pitch) * distance;
    z += std::sin(heading) * std::cos(pitch) * distance;
    y += std::sin(pitch) * distance;
}

float square(float v) { return v * v; }

float distance2D(float x1, float y1, float x2, float y2)
{
    const float sum = square(x2 - x1) + square(y2 - y1);
    return float(std::sqrt(std::fabs(sum)));
}

float distance3D(float x1, float y1, float z1, float x2, float y2, float z2)
{
    const float sum = square(x2 - x1) + square(y2 - y1) + square(z2 - z1);
    return float(std::sqrt(std::fabs(sum)));
}

// The double constant keeps the product in double until the cast, so 180 gives exactly kPiFloat.
float degToRad(float degrees) { return float(degrees * kDegreesToRadians); }

float radToDeg(float radians) { return float(radians * kRadiansToDegrees); }

}  // namespace Tz::OpenGL
