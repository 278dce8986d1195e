// Test helper: the GL names alive in the current context.
#pragma once

#include <GL/glew.h>

#include <set>
#include <string>
#include <utility>

// Live names as their kind ("texture", "list", "framebuffer", "renderbuffer", "query") and name.
using GlNames = std::set<std::pair<std::string, GLuint>>;

// Every live name of each kind among the first `range`: far beyond what the objects of a
// fresh context take (the terrain's display lists the most).
inline GlNames liveGlNames(GLuint range = 4096)
{
    GlNames names;
    for (GLuint name = 1; name <= range; ++name) {
        if (glIsTexture(name))
            names.insert({"texture", name});
        if (glIsList(name))
            names.insert({"list", name});
        if (glIsFramebufferEXT(name))
            names.insert({"framebuffer", name});
        if (glIsRenderbufferEXT(name))
            names.insert({"renderbuffer", name});
        if (glIsQueryARB(name))
            names.insert({"query", name});
    }
    return names;
}
