// A compiled OpenGL display list as an entity.
#pragma once

#include <GL/glew.h>

#include "engine/TzGLContextObject.h"
#include "engine/TzGLEntity.h"

namespace Tz::OpenGL {

// CTzGLDisplayList: records GL commands once (the terrain mesh) and replays them on every
// draw. Deleting this object deletes its list, with the GL context current; recording again
// takes a new list name and leaves the old list in place. Drawing before any recording draws
// nothing and leaves no GL error behind. A new GL context takes the list with the old one's
// names, but the list cannot record itself again: its owner records it anew.
class CTzGLDisplayList : public CTzGLEntity, public CTzGLContextObject {
public:
    CTzGLDisplayList() = default;
    ~CTzGLDisplayList() override;  // release()

    void beginRecording();  // new list name; GL commands until endRecording are compiled, not run
    void endRecording();
    void release();         // deletes the GL list; draws nothing until recorded again
    void draw() override;   // replays the list
    GLuint name() const { return listName; }

private:
    void releaseNames() override { release(); }
    void recreateNames() override {}  // empty until its owner records it again

    GLuint listName = 0;  // from glGenLists; 0 before the first recording
};

}  // namespace Tz::OpenGL
