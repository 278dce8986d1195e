// Off-screen render target: a framebuffer object with a colour texture and a depth buffer.
#include "engine/TzGLFramebuffer.h"

#include "engine/TzGLTexture.h"

namespace Tz::OpenGL {

CTzGLFramebuffer::CTzGLFramebuffer(CTzGLRenderer* renderer, int width, int height)
    : renderer(renderer), targetWidth(width), targetHeight(height)
{
    if (!isSupported())
        return;
    glGenFramebuffersEXT(1, &framebufferName);
    glGenRenderbuffersEXT(1, &depthBufferName);
    glGenTextures(1, &colorTextureName);
    glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebufferName);

    // Colour: an RGBA texture without mipmaps.
    glBindTexture(GL_TEXTURE_2D, colorTextureName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, colorTextureName, 0);

    // Depth: a 24-bit renderbuffer.
    glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, depthBufferName);
    glRenderbufferStorageEXT(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, depthBufferName);

    colorTexture = CTzGLTexture::adopt(colorTextureName);
    unbind();
}

CTzGLFramebuffer::~CTzGLFramebuffer()
{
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
