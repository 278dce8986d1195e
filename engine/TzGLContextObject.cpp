// The list of objects holding GL names, in creation order.
#include "engine/TzGLContextObject.h"

namespace Tz::OpenGL {

namespace {
// A doubly linked list through the objects themselves: listing and unlisting cost the same
// whatever the number of objects (the terrains alone hold some two thousand display lists).
CTzGLContextObject* first = nullptr;
CTzGLContextObject* last = nullptr;
}  // namespace

CTzGLContextObject::CTzGLContextObject() : previous(last), next(nullptr)
{
    if (last)
        last->next = this;
    else
        first = this;
    last = this;
}

CTzGLContextObject::~CTzGLContextObject()
{
    (previous ? previous->next : first) = next;
    (next ? next->previous : last) = previous;
}

void CTzGLContextObject::releaseAll()
{
    for (CTzGLContextObject* object = first; object; object = object->next)
        object->releaseNames();
}

void CTzGLContextObject::recreateAll()
{
    for (CTzGLContextObject* object = first; object; object = object->next)
        object->recreateNames();
}

}  // namespace Tz::OpenGL
