// Point-sprite settings with distance attenuation.
#pragma once

namespace Tz::OpenGL {

// CTzGLPointSprites: holds the point-size distance attenuation and brackets a batch of
// textured point sprites: begin(), any number of point(), end(). Not an entity. The asset
// store creates one; needs the GL context current between begin and end.
class CTzGLPointSprites {
public:
    CTzGLPointSprites(float constant, float linear, float quadratic);

    void begin();  // attenuation and size limits, sprite texture coordinates on, glBegin(GL_POINTS)
    void point(double x, double y, double z, float size);  // one sprite at (x, y, z); see below
    void end();    // glEnd; sprites off

    float attenuation[3];  // constant, linear, quadratic coefficients of size against distance
};

}  // namespace Tz::OpenGL
