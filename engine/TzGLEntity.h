// Base of the engine's drawable scene-graph classes.
#pragma once

namespace Tz::OpenGL {

// CTzGLEntity: something that can draw itself with the GL context current. Entities are heap
// objects owned by whoever created them (a group owns its children) and are deleted through
// this base. The base draws nothing.
class CTzGLEntity {
public:
    CTzGLEntity() = default;
    CTzGLEntity(const CTzGLEntity&) = delete;
    CTzGLEntity& operator=(const CTzGLEntity&) = delete;
    virtual ~CTzGLEntity() = default;

    virtual void draw();  // nothing
};

}  // namespace Tz::OpenGL
