// A textured, lit quad entity with texture repeats.
#pragma once

#include "engine/TzGLEntity.h"
#include "engine/TzGLVector3.h"

namespace Tz::OpenGL {

// CTzGLQuad: four corners (counter-clockwise from the front, world units) drawn as one
// GL_QUADS quad. The texture runs from (0, 0) at corner 0 to (repeatS, repeatT) at corner 2;
// one face normal, from the first three corners as for the renderer's quads.
class CTzGLQuad : public CTzGLEntity {
public:
    CTzGLQuad(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
              double y2, double z2, double x3, double y3, double z3);

    void draw() override;

    CTzGLVector3 corners[4];  // world units
    double repeatS;           // texture repeats along corner 0 -> 1; 1.0 from construction
    double repeatT;           // texture repeats along corner 0 -> 3; 1.0 from construction
};

}  // namespace Tz::OpenGL
