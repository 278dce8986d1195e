// Occlusion query: how many samples of a test object passed the depth test.
#pragma once

#include <GL/glew.h>

#include "engine/TzGLContextObject.h"

namespace Tz::OpenGL {

class CTzGLRenderer;

// CTzGLOcclusionQuery: the world draws the sun's small billboard between begin() and end() and
// draws the large flare when result() is non-zero. Created once by the asset store, destroyed
// with it, which deletes the query name. Depends on GL_ARB_occlusion_query as GLEW
// reports it: without it begin and end do nothing and result() answers 65535, so the flare is
// always drawn. begin and end pair within one frame and never nest with another query.
// A new GL context gets a new query name with no result pending.
class CTzGLOcclusionQuery : public CTzGLContextObject {
public:
    static const GLuint kUnsupportedResult = 0xFFFF;  // result() without the extension

    explicit CTzGLOcclusionQuery(CTzGLRenderer* renderer);
    ~CTzGLOcclusionQuery() override;
    CTzGLOcclusionQuery(const CTzGLOcclusionQuery&) = delete;
    CTzGLOcclusionQuery& operator=(const CTzGLOcclusionQuery&) = delete;

    static bool isSupported();             // GL_ARB_occlusion_query present
    void begin();
    void end();                            // closes the begun query; nothing without one
    GLuint result();                       // samples passed; sleeps until the GPU has finished the
                                           // query; 0 unless a begin() and its end() ran last
    bool hasCounter(GLenum parameter);     // glGetQueryiv(GL_SAMPLES_PASSED, parameter) non-zero;
                                           // false without the extension

private:
    void releaseNames() override;
    void recreateNames() override;

    CTzGLRenderer* renderer;               // owner: window, not owned; kept, not used
    GLuint queryName = 0;                  // 0 without the extension
    GLuint samplesPassed = 0;              // the last result read
    bool counting = false;                 // begun and not yet ended
    bool counted = false;                  // a begin/end pair ran last, so a result will come
};

}  // namespace Tz::OpenGL
