// Particle entity.
#include "engine/TzGLParticle.h"

#include "engine/TzGLRenderer.h"

namespace Tz::OpenGL {

// Stores one side length and draws it as a square facing the eye.
CTzGLParticle::CTzGLParticle(float size) : size(size) {}

void CTzGLParticle::draw() { CTzGLRenderer::drawBillboard(size); }

}  // namespace Tz::OpenGL
