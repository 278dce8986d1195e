// Test helper: a texture of one colour, uploaded to the current GL context.
#pragma once

#include <GL/glew.h>

#include "engine/TzGLImageReader.h"
#include "engine/TzGLTexture.h"

// A one-pixel RGB texture; the caller owns it.
inline Tz::OpenGL::CTzGLTexture* solidTexture(unsigned char r, unsigned char g, unsigned char b)
{
    Tz::OpenGL::TgaImage image;
    image.pixels = {r, g, b};
    image.bitsPerPixel = 24;
    image.width = image.height = 1;
    image.format = GL_RGB;
    Tz::OpenGL::CTzGLTexture* texture = new Tz::OpenGL::CTzGLTexture();
    texture->upload(image);
    return texture;
}
