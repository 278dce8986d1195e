// A recorded OpenGL display list drawn as an entity.
#pragma once

#include <GL/glew.h>

#include "engine/TzGLEntity.h"

namespace Tz::OpenGL {

// CTzGLDisplayList: records GL calls once and replays them with one call; the terrain keeps its
// compiled mesh in one. Construction makes no GL call; recording and drawing need the context.
// Recording again takes a new list name and leaves the old list in place. The GL list ends with
// the context, not with this object.
class CTzGLDisplayList : public CTzGLEntity {
public:
    void beginRecording();  // a new list name; glNewList in GL_COMPILE mode
    void endRecording();    // glEndList
    void draw() override;   // glCallList; a list never recorded is name 0, which draws nothing

private:
    GLuint listName = 0;
};

}  // namespace Tz::OpenGL
