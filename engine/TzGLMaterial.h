// Fixed-function OpenGL material, applied in one call.
#pragma once

namespace Tz::OpenGL {

// CTzGLMaterial: the ambient, diffuse and specular colours and the shininess of a lit
// surface. The asset store creates the game's materials while loading; they never change.
// apply() sets front faces only: back faces keep whatever material they had.
class CTzGLMaterial {
public:
    // Grey: each intensity fills all four components, alpha included.
    CTzGLMaterial(double ambient, double diffuse, double specular, double shininess);
    CTzGLMaterial(float ambientR, float ambientG, float ambientB, float ambientA,
                  float diffuseR, float diffuseG, float diffuseB, float diffuseA,
                  float specularR, float specularG, float specularB, float specularA,
                  double shininess);

    void apply() const;  // front faces: ambient, diffuse, specular, shininess, in that order

    float ambient[4];   // r, g, b, a
    float diffuse[4];   // r, g, b, a
    float specular[4];  // r, g, b, a
    float shininess;    // specular exponent, 0 to 128
};

// Front faces back to GL's default look: ambient (0, 0, 0, 1), diffuse and specular white,
// shininess 0.
void applyDefaultMaterial();

}  // namespace Tz::OpenGL
