// Off-screen render target: a framebuffer object with a colour texture and a depth buffer.
#include "engine/TzGLFramebuffer.h"

#include "engine/TzGLTexture.h"

namespace Tz::OpenGL {

CTzGLFramebuffer::CTzGLFramebuffer(CTzGLRenderer* renderer, int width, int height)
    : renderer(renderer), targetWidth(width), targetHeight(height)
{
    create();
    if (colorTextureName)
        colorTexture = CTzGLTexture::adopt(colorTextureName);
}

void CTzGLFramebuffer::create()
{
    if (!isSupported())
        return;
    glGenFramebuffersEXT(1, &framebufferName);
    glGenRenderbuffersEXT(1, &depthBufferName);
    glGenTextures(1, &colorTextureName);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebufferName);
    allocate();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, colorTextureName, 0);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthBufferName);
    unbind();
}

void CTzGLFramebuffer::releaseNames()
{
    // None without the extension, nor once given back; the three are made together.
    if (framebufferName == 0)
        return;
    glDeleteFramebuffersEXT(1, &framebufferName);
    glDeleteRenderbuffersEXT(1, &depthBufferName);
    glDeleteTextures(1, &colorTextureName);
    framebufferName = depthBufferName = colorTextureName = 0;
    if (colorTexture)
        colorTexture->textureName = 0;
}

void CTzGLFramebuffer::recreateNames()
{
    create();
    if (colorTexture)
        colorTexture->textureName = colorTextureName;
}

// Colour: an RGBA texture without mipmaps; depth: a 24-bit renderbuffer; both at the
// target's size. The attachments keep their names, so a new size needs no new attaching.
void CTzGLFramebuffer::allocate()
{
    glBindTexture(GL_TEXTURE_2D, colorTextureName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, targetWidth, targetHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthBufferName);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, targetWidth,
                             targetHeight);
}

void CTzGLFramebuffer::resize(int width, int height)
{
    if (!isSupported() || (width == targetWidth && height == targetHeight))
        return;
    targetWidth = width;
    targetHeight = height;
    allocate();
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
}

void CTzGLFramebuffer::copyFromWindow()
{
    if (!isSupported())
        return;
    unbind();
    glPushAttrib(GL_TEXTURE_BIT);
    glBindTexture(GL_TEXTURE_2D, colorTextureName);
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, targetWidth, targetHeight);
    glPopAttrib();
}

// A nearest-filtered textured quad over the window, every state it needs pushed and popped
// around it, so the renderer's own record of the state stays true.
void CTzGLFramebuffer::stretchOntoWindow(int width, int height)
{
    if (!isSupported())
        return;
    unbind();
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    for (int unit = 1; unit < units; ++unit) {
        selectUnit(unit);
        glDisable(GL_TEXTURE_2D);
    }
    selectUnit(0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, colorTextureName);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glBegin(GL_QUADS);  // the target's corners on the window's, in clip space
    glTexCoord2f(0, 0);
    glVertex2f(-1, -1);
    glTexCoord2f(1, 0);
    glVertex2f(1, -1);
    glTexCoord2f(1, 1);
    glVertex2f(1, 1);
    glTexCoord2f(0, 1);
    glVertex2f(-1, 1);
    glEnd();
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPopAttrib();
}

CTzGLFramebuffer::~CTzGLFramebuffer()
{
    releaseNames();
    delete colorTexture;
}

bool CTzGLFramebuffer::isSupported()
{
    return GLEW_EXT_framebuffer_object != GL_FALSE;
}

void CTzGLFramebuffer::bind()
{
    if (!isSupported())
        return;
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebufferName);
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthBufferName);
}

void CTzGLFramebuffer::unbind()
{
    if (!isSupported())
        return;
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

}  // namespace Tz::OpenGL
