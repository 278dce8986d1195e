// A position with its own orthonormal axes: the view matrix, rotation about its axes, movement.
#pragma once

#include "engine/TzGLVector3.h"

namespace Tz::OpenGL {

// CTzGLCamera: a plain value. The mode controller owns the craft's camera (the craft has no
// position of its own); the world copies it each frame, adds view effects and loads it as
// the model-view matrix. The axes are never re-normalised: rounding drift accumulates over
// many rotations. Only loadViewMatrix touches OpenGL.
class CTzGLCamera {
public:
    CTzGLCamera();  // at the origin looking along -z: right +x, up +y
    CTzGLCamera(CTzGLVector3 position, CTzGLVector3 forward, CTzGLVector3 up,
                CTzGLVector3 right);  // axes rounded to float

    void viewMatrix(float matrix[16]) const;  // world to eye, column-major as OpenGL takes it
    void loadViewMatrix() const;              // replaces the current matrix with viewMatrix()

    // Turns the axes about themselves, radians: yaw about up (positive turns forward towards
    // -right, to the left), then pitch about the new right (positive raises forward), then
    // roll about the new forward (positive tips right towards up). Position unchanged.
    void rotate(double yaw, double pitch, double roll);

    // World point at the given distances along the camera's axes (world units).
    CTzGLVector3 offsetPoint(float alongForward, float alongRight, float alongUp) const;
    void move(float alongForward, float alongRight, float alongUp);  // position = offsetPoint(...)

    CTzGLVector3 position;  // eye point, world units
    float right[3];         // camera x axis in world coordinates
    float up[3];            // camera y axis
    float forward[3];       // viewing direction: the camera looks along +forward
};

}  // namespace Tz::OpenGL
