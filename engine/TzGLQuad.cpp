// Quad entity.
#include "engine/TzGLQuad.h"

#include "engine/TzGLRenderer.h"

namespace Tz::OpenGL {

// Keeps four corners and two repeat counts, read afresh at each draw, so later edits to them take
// effect.
CTzGLQuad::CTzGLQuad(double x0, double y0, double z0, double x1, double y1, double z1, double x2,
                     double y2, double z2, double x3, double y3, double z3)
    : corners{CTzGLVector3(x0, y0, z0), CTzGLVector3(x1, y1, z1), CTzGLVector3(x2, y2, z2),
              CTzGLVector3(x3, y3, z3)},
      repeatS(1.0),
      repeatT(1.0)
{
}

void CTzGLQuad::draw()
{
    // With repeatS 3 and repeatT 2, corner 2 gets texture coordinates (3, 2).
    CTzGLRenderer::drawTexturedQuad(corners[0], corners[1], corners[2], corners[3], 0.0, 0.0,
                                    repeatS, 0.0, repeatS, repeatT, 0.0, repeatT);
}

}  // namespace Tz::OpenGL
