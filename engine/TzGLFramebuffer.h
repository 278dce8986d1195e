// Off-screen render target: a framebuffer object with a colour texture and a depth buffer.
#pragma once

#include <GL/glew.h>

#include "engine/TzGLContextObject.h"

namespace Tz::OpenGL {

class CTzGLRenderer;
class CTzGLTexture;

// CTzGLFramebuffer: the world renders its narrow second view into one (the asset store's,
// 256 × 256) and the cockpit shows the colour texture; a scaled 3D view goes into another,
// sized by the world as the scale asks and copied stretched onto the window. Everything
// depends on GL_EXT_framebuffer_object as GLEW reports it: without the extension the target
// has no texture and bind, unbind and destruction make no GL call. Completeness is never
// queried. Destruction deletes the three names and the texture object.
// A new GL context gets new names at the same size, with undefined contents; the colour
// texture object stays the same and takes the new texture name.
class CTzGLFramebuffer : public CTzGLContextObject {
public:
    CTzGLFramebuffer(CTzGLRenderer* renderer, int width, int height);  // pixels; leaves the colour
                                                                       // texture bound on the active unit
    ~CTzGLFramebuffer() override;
    CTzGLFramebuffer(const CTzGLFramebuffer&) = delete;
    CTzGLFramebuffer& operator=(const CTzGLFramebuffer&) = delete;

    static bool isSupported();             // GL_EXT_framebuffer_object present
    void bind();                           // drawing goes into the target
    void unbind();                         // drawing goes back to the window
    void resize(int width, int height);    // pixels; new, undefined contents; no-op when unchanged;
                                           // leaves the colour texture bound on the active unit
    // Copies the window's lower-left width() × height() pixels, as drawn so far, into the
    // colour texture, value for value, and leaves drawing going to the window with every
    // other GL state as it was. Stretched back onto a window of that size, they come out as
    // they were drawn: drawing into the target instead would not always give the same pixels
    // (the software renderer rasterizes the window's rows in the opposite order).
    void copyFromWindow();
    // Draws the whole target, stretched (nearest pixel), over the window's lower-left
    // width × height pixels as one textured quad (within the scissor box when the scissor
    // test is on, as any drawing), and leaves drawing going to the window with every other GL
    // state as it was. On the software renderer at 1920 × 1080 it costs about
    // 9 ms of CPU, against 10.5 for the extension's nearest-pixel blit and 16 for a linear one.
    void stretchOntoWindow(int width, int height);
    int width() const { return targetWidth; }    // pixels, for the viewport while bound
    int height() const { return targetHeight; }  // pixels
    CTzGLTexture* texture() const { return colorTexture; }  // null without the extension

private:
    void create();    // the names, their storage and the attachments; leaves the colour
                      // texture bound on the active unit
    void allocate();  // storage of both attachments at the target's size
    void releaseNames() override;
    void recreateNames() override;

    CTzGLRenderer* renderer;               // owner: window, not owned; kept, not used
    int targetWidth;                       // pixels
    int targetHeight;                      // pixels
    GLuint framebufferName = 0;
    GLuint depthBufferName = 0;
    GLuint colorTextureName = 0;
    CTzGLTexture* colorTexture = nullptr;  // owned; adopts colorTextureName
};

}  // namespace Tz::OpenGL
