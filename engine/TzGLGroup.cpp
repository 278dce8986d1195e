// Group of entities: ordered drawing under one matrix, ownership of the children.
#include "engine/TzGLGroup.h"

#include <GL/glew.h>

namespace Tz::OpenGL {

CTzGLGroup::~CTzGLGroup()
{
    for (CTzGLEntity* child : children)
        delete child;  // null children are harmless to delete
}

void CTzGLGroup::draw()
{
    glPushMatrix();
    for (CTzGLEntity* child : children)
        if (child)
            child->draw();
    glPopMatrix();
}

void CTzGLGroup::add(CTzGLEntity* child) { children.push_back(child); }

int CTzGLGroup::indexOf(const CTzGLEntity* child) const
{
    for (size_t i = 0; i < children.size(); ++i)
        if (children[i] == child)
            return int(i);
    return -1;
}

}  // namespace Tz::OpenGL
