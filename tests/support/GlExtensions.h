// Test helper: pretend the driver lacks an OpenGL extension for a while.
#pragma once

#include <GL/glew.h>

// Makes GLEW report an extension as missing for the scope, as on a driver without it
// (pass GLEW's flag, e.g. __GLEW_EXT_framebuffer_object).
class ExtensionHidden {
public:
    explicit ExtensionHidden(GLboolean& flag) : flag(flag), saved(flag) { flag = GL_FALSE; }
    ~ExtensionHidden() { flag = saved; }
    ExtensionHidden(const ExtensionHidden&) = delete;
    ExtensionHidden& operator=(const ExtensionHidden&) = delete;

private:
    GLboolean& flag;
    GLboolean saved;
};
