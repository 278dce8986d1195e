// One OpenGL 2D texture: creation with the engine's sampling, upload from a TGA or BMP file, binding.
#include "engine/TzGLTexture.h"

#include "engine/TzGLUserFolders.h"

#include <GL/glu.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Tz::OpenGL {

namespace {

const char* const kScreenshotName = "screenshot.tga";
const char* const kPicturesUnderHome = "Pictures";
const int kMaxTgaSide = 65535;  // 16-bit size fields

// Opens "screenshot.tga" in the pictures folder, creating the folder if missing. path names the
// file whether or not it opened; empty when no folder can be named.
FILE* openInPicturesFolder(std::string& path)
{
    path = screenshotFallbackFolder();
    if (path.empty())
        return nullptr;
    CTzGLUserFolders::make(path, 0755);  // a pictures folder others may read, as desktops make it
    path += '/';
    path += kScreenshotName;
    return std::fopen(path.c_str(), "wb");
}

}  // namespace

CTzGLTexture::CTzGLTexture() { create(); }

void CTzGLTexture::create()
{
    glGenTextures(1, &textureName);
    bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    unbind();
}

CTzGLTexture::CTzGLTexture(const char* path) : CTzGLTexture()
{
    load(path);
}

CTzGLTexture* CTzGLTexture::adopt(GLuint name)
{
    return new CTzGLTexture(Adopted{}, name);
}

void CTzGLTexture::load(const char* path)
{
    // Only TGA files announce themselves; a BMP loads (or fails) silently.
    if (isTgaPath(path))
        std::fprintf(stderr, "Loading texture %s\n", path);
    TgaImage image;
    if (readTextureFile(path, image))
        return;
    uploadImage(image);
    sourcePath = path;
    sourceImage.reset();
}

void CTzGLTexture::upload(const TgaImage& image)
{
    uploadImage(image);
    sourceImage = image;
    sourcePath.clear();
}

CTzGLTexture::~CTzGLTexture() { releaseNames(); }

void CTzGLTexture::releaseNames()
{
    if (adopted || textureName == 0)
        return;
    glDeleteTextures(1, &textureName);
    textureName = 0;
}

void CTzGLTexture::recreateNames()
{
    if (adopted)
        return;
    create();
    TgaImage image;
    if (sourceImage)
        uploadImage(*sourceImage);
    else if (!sourcePath.empty() && !readTextureFile(sourcePath.c_str(), image))
        uploadImage(image);  // a file gone since leaves the texture empty, as at loading
}

void CTzGLTexture::uploadImage(const TgaImage& image)
{
    GLint oldAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &oldAlignment);
    glBindTexture(GL_TEXTURE_2D, textureName);
    // Rows are tightly packed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, 4, image.width, image.height, 0, image.format, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    gluBuild2DMipmaps(GL_TEXTURE_2D, 4, image.width, image.height, image.format, GL_UNSIGNED_BYTE,
                      image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, oldAlignment);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void CTzGLTexture::bindTexture(int unit)
{
    selectUnit(unit);
    glBindTexture(GL_TEXTURE_2D, textureName);
}

void CTzGLTexture::bind()
{
    bindTexture(0);
}

void CTzGLTexture::copyFromFramebuffer(int width, int height)
{
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, width, height);
}

void selectUnit(int unit)
{
    glActiveTexture(GL_TEXTURE0 + unit);
}

void unbindUnit(int unit)
{
    selectUnit(unit);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void unbind()
{
    unbindUnit(0);
}

void unbindUnits(int first, int end)
{
    for (int unit = first; unit < end; ++unit)
        unbindUnit(unit);
}

std::string screenshotFallbackFolder()
{
    return CTzGLUserFolders::resolve("XDG_PICTURES_DIR", kPicturesUnderHome);
}

bool saveScreenshot(int width, int height)
{
    if (width <= 0 || height <= 0 || width > kMaxTgaSide || height > kMaxTgaSide)
        return false;
    // A game started from a desktop menu may sit in a folder it cannot write; the player's
    // pictures folder takes the shot then, and the player is told where it went.
    std::string path = kScreenshotName;
    FILE* file = std::fopen(kScreenshotName, "wb");
    const bool inPictures = !file;
    if (inPictures)
        file = openInPicturesFolder(path);
    if (!file) {
        if (path.empty())
            std::fprintf(stderr, "Unable to save %s in the working folder\n", kScreenshotName);
        else
            std::fprintf(stderr, "Unable to save %s in the working folder or as %s\n",
                         kScreenshotName, path.c_str());
        return false;
    }

    unsigned char header[kTgaHeaderSize];
    makeTgaHeader(header, kTgaUncompressed, width, height, 24);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);

    // The finished frame about to be shown, rows bottom to top, B G R as TGA stores them,
    // unpadded. The read buffer and pack alignment are put back for later readers.
    GLint oldAlignment = 4;
    GLint oldReadBuffer = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    glGetIntegerv(GL_READ_BUFFER, &oldReadBuffer);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_BGR, GL_UNSIGNED_BYTE, pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
    glReadBuffer(static_cast<GLenum>(oldReadBuffer));

    errno = 0;
    const bool written = std::fwrite(header, 1, sizeof header, file) == sizeof header &&
                         std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
    int failure = errno;
    // A short write (a full disk) leaves a truncated image no reader accepts: remove it, and
    // tell the player, who pressed F12 for nothing.
    const bool closed = std::fclose(file) == 0;
    if (written && !closed)
        failure = errno;
    if (!written || !closed) {
        std::remove(path.c_str());
        std::fprintf(stderr, "Unable to save %s: %s\n", path.c_str(),
                     failure ? std::strerror(failure) : "the file was cut short");
        return false;
    }
    if (inPictures)
        std::printf("Screenshot saved as %s\n", path.c_str());
    return true;
}

}  // namespace Tz::OpenGL
