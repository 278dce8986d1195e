// A compiled OpenGL display list as an entity.
#pragma once

#include <GL/glew.h>

#include "engine/TzGLEntity.h"

namespace Tz::OpenGL {

// CTzGLDisplayList: records GL commands once (the terrain mesh) and replays them on every
// draw. The GL list lives until the GL context ends; deleting this object does not release it,
// and recording again takes a new list name and leaves the old list in place. Drawing before
// any recording draws nothing and leaves no GL error behind. The list cannot record itself
// again: after a new GL context its owner releases it and records it anew (see
// CTzGLContextObject).
class CTzGLDisplayList : public CTzGLEntity {
public:
    CTzGLDisplayList() = default;

    void beginRecording();  // new list name; GL commands until endRecording are compiled, not run
    void endRecording();
    void release();         // deletes the GL list; draws nothing until recorded again
    void draw() override;   // replays the list
    GLuint name() const { return listName; }

private:
    GLuint listName = 0;  // from glGenLists; 0 before the first recording
};

}  // namespace Tz::OpenGL
