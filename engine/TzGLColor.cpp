// Colour value: sending it to OpenGL.
#include "engine/TzGLColor.h"

#include <GL/glew.h>

namespace Tz::OpenGL {

void CTzGLColor::apply() const { glColor4f(float(r), float(g), float(b), float(a)); }

}  // namespace Tz::OpenGL
