// Small shape helpers for drawing textures as functions of the texel position.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/TzGLVector3.h"

namespace MediaGen {

using Tz::OpenGL::kPiFloat;

inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float smooth(float e0, float e1, float x)  // smoothstep
{
    float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Antialiased coverage of a shape given its signed distance d (negative inside) and the size
// of one pixel in the same units.
inline float cover(float d, float pixel) { return clamp01(0.5f - d / pixel); }

inline float length2(float x, float y) { return std::sqrt(x * x + y * y); }
// Signed distances. Box: half sizes hx, hy, corner radius rad.
inline float sdBox(float x, float y, float hx, float hy, float rad = 0)
{
    float qx = std::fabs(x) - hx + rad, qy = std::fabs(y) - hy + rad;
    return length2(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - rad;
}
// Segment from (ax, ay) to (bx, by), thickness 2 × halfWidth.
inline float sdSegment(float x, float y, float ax, float ay, float bx, float by, float halfWidth)
{
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return length2(px - dx * h, py - dy * h) - halfWidth;
}
inline float gauss(float x, float width) { return std::exp(-(x * x) / (width * width)); }

}  // namespace MediaGen
