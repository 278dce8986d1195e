// An entity that draws a list of child entities under one pushed matrix.
#pragma once

#include <vector>

#include "engine/TzGLEntity.h"

namespace Tz::OpenGL {

// CTzGLGroup: owns its children and deletes them with itself; a null child is kept in the
// list and skipped. Drawing pushes the current matrix, draws every child in list order and
// pops it again, so a child's transforms never leak to its siblings' parent.
class CTzGLGroup : public CTzGLEntity {
public:
    CTzGLGroup() = default;
    ~CTzGLGroup() override;  // deletes every non-null child

    void draw() override;
    void add(CTzGLEntity* child);                // takes ownership; appended last
    int indexOf(const CTzGLEntity* child) const;  // position in the list, or -1

private:
    std::vector<CTzGLEntity*> children;  // owned
};

}  // namespace Tz::OpenGL
