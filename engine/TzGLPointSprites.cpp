// Point sprites: attenuation set-up and the point batch.
#include "engine/TzGLPointSprites.h"

#include <GL/glew.h>

namespace Tz::OpenGL {

namespace {
const float kFadeThresholdSize = 60.0f;  // pixels
const float kMinPointSize = 1.0f;        // pixels
const float kMaxPointSize = 1024.0f;     // pixels
}  // namespace

CTzGLPointSprites::CTzGLPointSprites(float constant, float linear, float quadratic)
    : attenuation{constant, linear, quadratic}
{
}

void CTzGLPointSprites::begin()
{
    // The point parameters are an extension: without it the sprites keep GL's fixed size
    // instead of calling an entry point that was never loaded.
    if (GLEW_ARB_point_parameters) {
        glPointParameterfvARB(GL_POINT_DISTANCE_ATTENUATION_ARB, attenuation);
        glPointParameterfARB(GL_POINT_FADE_THRESHOLD_SIZE_ARB, kFadeThresholdSize);
        glPointParameterfARB(GL_POINT_SIZE_MIN_ARB, kMinPointSize);
        glPointParameterfARB(GL_POINT_SIZE_MAX_ARB, kMaxPointSize);
    }
    glTexEnvf(GL_POINT_SPRITE_ARB, GL_COORD_REPLACE_ARB, GL_TRUE);
    glEnable(GL_POINT_SPRITE_ARB);
    glBegin(GL_POINTS);
}

void CTzGLPointSprites::point(double x, double y, double z, float /*size*/)
{
    // GL takes no point-size change between glBegin and glEnd, so the per-sprite size cannot
    // be honoured here; every sprite gets the attenuated size set up in begin().
    glVertex3f(float(x), float(y), float(z));
}

void CTzGLPointSprites::end()
{
    glEnd();
    glDisable(GL_POINT_SPRITE_ARB);
}

}  // namespace Tz::OpenGL
