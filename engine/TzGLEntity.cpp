// Base entity: draws nothing.
#include "engine/TzGLEntity.h"

namespace Tz::OpenGL {

void CTzGLEntity::draw() {}

}  // namespace Tz::OpenGL
