// Display-list entity.
#include "engine/TzGLDisplayList.h"

namespace Tz::OpenGL {

CTzGLDisplayList::~CTzGLDisplayList() { release(); }

void CTzGLDisplayList::beginRecording()
{
    listName = glGenLists(1);
    glNewList(listName, GL_COMPILE);
}

void CTzGLDisplayList::endRecording() { glEndList(); }

void CTzGLDisplayList::release()
{
    if (listName != 0)
        glDeleteLists(listName, 1);
    listName = 0;
}

void CTzGLDisplayList::draw()
{
    // Nothing recorded yet: there is nothing to draw, and Mesa answers glCallList(0) with
    // GL_INVALID_VALUE, which would surface in a later error check.
    if (listName != 0)
        glCallList(listName);
}

}  // namespace Tz::OpenGL
