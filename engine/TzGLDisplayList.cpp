// A recorded OpenGL display list drawn as an entity.
#include "engine/TzGLDisplayList.h"

namespace Tz::OpenGL {

void CTzGLDisplayList::beginRecording()
{
    listName = glGenLists(1);
    glNewList(listName, GL_COMPILE);
}

void CTzGLDisplayList::endRecording()
{
    glEndList();
}

void CTzGLDisplayList::draw()
{
    glCallList(listName);
}

}  // namespace Tz::OpenGL
