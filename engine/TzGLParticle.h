// A camera-facing square entity.
#pragma once

#include "engine/TzGLEntity.h"

namespace Tz::OpenGL {

// CTzGLParticle: draws a square of side `size` at the current origin that faces the eye
// whatever the current rotation, exactly as the renderer's billboard.
class CTzGLParticle : public CTzGLEntity {
public:
    explicit CTzGLParticle(float size);

    void draw() override;

    float size;  // side length, units of the current model-view space
};

}  // namespace Tz::OpenGL
