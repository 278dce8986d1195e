// Off-screen render target: a framebuffer object with a colour texture and a depth buffer.
#pragma once

#include <GL/glew.h>

namespace Tz::OpenGL {

class CTzGLRenderer;
class CTzGLTexture;

// CTzGLFramebuffer: the world renders its narrow second view into it and the cockpit shows the
// colour texture. Created once by the asset store (256 × 256), destroyed with it. Everything
// depends on GL_EXT_framebuffer_object as GLEW reports it: without the extension the target
// has no texture and bind, unbind and destruction make no GL call. Completeness is never
// queried. The GL names end with the context; destruction deletes only the texture object.
class CTzGLFramebuffer {
public:
    CTzGLFramebuffer(CTzGLRenderer* renderer, int width, int height);  // pixels; leaves the colour
                                                                       // texture bound on the active unit
    ~CTzGLFramebuffer();
    CTzGLFramebuffer(const CTzGLFramebuffer&) = delete;
    CTzGLFramebuffer& operator=(const CTzGLFramebuffer&) = delete;

    static bool isSupported();             // GL_EXT_framebuffer_object present
    void bind();                           // drawing goes into the target
    void unbind();                         // drawing goes back to the window
    int width() const { return targetWidth; }    // pixels, for the viewport while bound
    int height() const { return targetHeight; }  // pixels
    CTzGLTexture* texture() const { return colorTexture; }  // null without the extension

private:
    CTzGLRenderer* renderer;               // owner: window, not owned; kept, not used
    int targetWidth;                       // pixels
    int targetHeight;                      // pixels
    GLuint framebufferName = 0;
    GLuint depthBufferName = 0;
    GLuint colorTextureName = 0;
    CTzGLTexture* colorTexture = nullptr;  // owned; adopts colorTextureName
};

}  // namespace Tz::OpenGL
