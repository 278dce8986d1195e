// Three-component vector and the free geometry helpers shared by the engine and the game.
#pragma once

namespace Tz::OpenGL {

constexpr double kPi = 3.141592653589793;
constexpr float kPiFloat = float(kPi);  // pi rounded to single precision, for float arithmetic

// CTzGLVector3: a plain value of three doubles, passed and returned by value everywhere
// (quad and box corners, light positions, look-at points, terrain normals). World units,
// y up. It has no arithmetic operators: callers add and scale components by hand.
class CTzGLVector3 {
public:
    CTzGLVector3() : x(0.0), y(0.0), z(0.0) {}
    CTzGLVector3(double x, double y, double z) : x(x), y(y), z(z) {}

    double x;  // first horizontal axis
    double y;  // vertical axis, up is +y
    double z;  // second horizontal axis
};

// Angles are radians unless a name says degrees. A heading is measured in the horizontal
// plane from +x towards +z (in the 2D helpers, from +x towards the second coordinate);
// a pitch from the horizontal plane, positive towards +y.
//
// Several helpers round through single precision on purpose (noted per function); results
// compared bit for bit depend on it, the shapes drawn do not.

// Normals
void crossProduct(float ax, float ay, float az, float bx, float by, float bz,
                  float& rx, float& ry, float& rz);                  // r = a x b
CTzGLVector3 triangleNormal(CTzGLVector3 p0, CTzGLVector3 p1,
                            CTzGLVector3 p2);  // (p0-p1) x (p0-p2), differences as floats; not unit
CTzGLVector3 normalize(CTzGLVector3 v);        // v / |v|, the length rounded to float; no zero check

// Headings and movement
float headingTo(float x1, float y1, float x2, float y2);  // radians in (-pi/2, 3pi/2); equal points: pi/2
void advance2D(float& x, float& y, float heading, float distance);
void advance3D(float& x, float& y, float& z, float heading, float pitch, float distance);
void advance3DDouble(double& x, double& y, double& z, double heading, double pitch, double distance);

// Distances (squares of float differences, result as float)
float square(float v);
float distance2D(float x1, float y1, float x2, float y2);
float distance3D(float x1, float y1, float z1, float x2, float y2, float z2);

// Angle conversion (computed in double, rounded to float)
float degToRad(float degrees);
float radToDeg(float radians);

}  // namespace Tz::OpenGL
