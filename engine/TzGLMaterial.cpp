// Materials: grey and full constructors, applying to front faces.
#include "engine/TzGLMaterial.h"

#include <GL/glew.h>

namespace Tz::OpenGL {

namespace {
// Both the class and the default material go through here, so they set the same four properties
// and neither leaves one behind from the other. Emission is not touched.
void applyFront(const float ambient[4], const float diffuse[4], const float specular[4],
                float shininess)
{
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
}
}  // namespace

// With lighting on, GL takes a vertex's alpha from the diffuse colour, so a grey material with d =
// 0.5 is also half transparent wherever alpha blending is enabled.
CTzGLMaterial::CTzGLMaterial(double a, double d, double s, double shininess)
    : ambient{float(a), float(a), float(a), float(a)},
      diffuse{float(d), float(d), float(d), float(d)},
      specular{float(s), float(s), float(s), float(s)},
      shininess(float(shininess))
{
}

CTzGLMaterial::CTzGLMaterial(float ambientR, float ambientG, float ambientB, float ambientA,
                             float diffuseR, float diffuseG, float diffuseB, float diffuseA,
                             float specularR, float specularG, float specularB, float specularA,
                             double shininess)
    : ambient{ambientR, ambientG, ambientB, ambientA},
      diffuse{diffuseR, diffuseG, diffuseB, diffuseA},
      specular{specularR, specularG, specularB, specularA},
      shininess(float(shininess))
{
}

// The setting is GL state: it stays for later drawing until another material is applied.
void CTzGLMaterial::apply() const { applyFront(ambient, diffuse, specular, shininess); }

void applyDefaultMaterial()
{
    // Black ambient reflects no ambient light; the alpha that counts when lit is the 1 in white.
    const float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    applyFront(ambient, white, white, 0.0f);
}

}  // namespace Tz::OpenGL
