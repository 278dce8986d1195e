// Base of the engine's drawable classes.
#pragma once

namespace Tz::OpenGL {

// CTzGLEntity: something that can draw itself with the GL context current. Owned by whoever
// created it and deleted through this base.
class CTzGLEntity {
public:
    virtual ~CTzGLEntity() = default;
    virtual void draw() {}  // the base draws nothing
};

}  // namespace Tz::OpenGL
