// Camera: view matrix, rotation in the camera's own frame, movement along its axes.
#include "engine/TzGLCamera.h"

#include <GL/glew.h>

#include <cmath>

namespace Tz::OpenGL {

namespace {
void setAxis(float axis[3], CTzGLVector3 v)
{
    axis[0] = float(v.x);
    axis[1] = float(v.y);
    axis[2] = float(v.z);
}

double dot(const float axis[3], CTzGLVector3 p) { return axis[0] * p.x + axis[1] * p.y + axis[2] * p.z; }
}  // namespace

CTzGLCamera::CTzGLCamera()
    : position(0.0, 0.0, 0.0), right{1.0f, 0.0f, 0.0f}, up{0.0f, 1.0f, 0.0f}, forward{0.0f, 0.0f, -1.0f}
{
}

CTzGLCamera::CTzGLCamera(CTzGLVector3 position, CTzGLVector3 forwardAxis, CTzGLVector3 upAxis,
                         CTzGLVector3 rightAxis)
    : position(position)
{
    setAxis(forward, forwardAxis);
    setAxis(up, upAxis);
    setAxis(right, rightAxis);
}

void CTzGLCamera::viewMatrix(float m[16]) const
{
    // Rows are the camera's axes; the third points backwards, as GL's eye space expects
    // (the eye looks down -z).
    m[0] = right[0];    m[4] = right[1];    m[8] = right[2];     m[12] = float(-dot(right, position));
    m[1] = up[0];       m[5] = up[1];       m[9] = up[2];        m[13] = float(-dot(up, position));
    m[2] = -forward[0]; m[6] = -forward[1]; m[10] = -forward[2]; m[14] = float(dot(forward, position));
    m[3] = 0.0f;        m[7] = 0.0f;        m[11] = 0.0f;        m[15] = 1.0f;
}

void CTzGLCamera::loadViewMatrix() const
{
    float m[16];
    viewMatrix(m);
    glLoadIdentity();
    glLoadMatrixf(m);
}

void CTzGLCamera::rotate(double yaw, double pitch, double roll)
{
    const float a = float(yaw), b = float(pitch), c = float(roll);
    const float sa = std::sin(a), ca = std::cos(a);
    const float sb = std::sin(b), cb = std::cos(b);
    const float sc = std::sin(c), cc = std::cos(c);

    // Roll x pitch x yaw in the camera's frame; row i gives new axis i from the old
    // (right, up, forward).
    const float m[3][3] = {
        {sa * sb * sc + ca * cc, cb * sc, sa * cc - ca * sb * sc},
        {sa * sb * cc - ca * sc, cb * cc, -ca * sb * cc - sa * sc},
        {-sa * cb, sb, ca * cb},
    };
    float axes[3][3];
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k < 3; ++k)
            axes[row][k] = m[row][0] * right[k] + m[row][1] * up[k] + m[row][2] * forward[k];
    for (int k = 0; k < 3; ++k) {
        right[k] = axes[0][k];
        up[k] = axes[1][k];
        forward[k] = axes[2][k];
    }
}

CTzGLVector3 CTzGLCamera::offsetPoint(float f, float r, float u) const
{
    return CTzGLVector3(position.x + f * forward[0] + r * right[0] + u * up[0],
                        position.y + f * forward[1] + r * right[1] + u * up[1],
                        position.z + f * forward[2] + r * right[2] + u * up[2]);
}

void CTzGLCamera::move(float f, float r, float u) { position = offsetPoint(f, r, u); }

}  // namespace Tz::OpenGL
