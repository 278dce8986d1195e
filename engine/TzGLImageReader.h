// Texture file readers: TGA and 24-bit BMP files to pixels in memory, and the TGA header layout.
#pragma once

#include <GL/glew.h>

#include <cstddef>
#include <vector>

namespace Tz::OpenGL {

// The readers turn a file's bytes into pixels and never touch OpenGL, so they run in tests and
// tools without a window; CTzGLTexture uploads what they produce. Each reader checks every size
// it takes from a file against the file's length before it allocates anything, and answers null
// on success or a short reason ("file too short for its pixels") when it refuses the file.
// The TGA header layout lives here once: the TGA reader checks it, the screenshot writer
// (CTzGLTexture.h, saveScreenshot) writes it.

// TgaImage: the pixels one reader produced, ready for glTexImage2D.
struct TgaImage {
    std::vector<unsigned char> pixels;  // width × height pixels, rows bottom to top, R G B (A)
    int bitsPerPixel = 0;               // 24 or 32
    int width = 0;                      // pixels per row
    int height = 0;                     // rows
    GLenum format = 0;                  // GL_RGB for 24 bits, GL_RGBA for 32
};

// TGA header: 18 bytes, little-endian fields.
constexpr std::size_t kTgaHeaderSize = 18;
constexpr std::size_t kTgaFixedHeaderSize = 12;   // bytes 0-11: ID length, colour map, type, origin
constexpr unsigned char kTgaUncompressed = 2;     // true-colour, raw pixels
constexpr unsigned char kTgaRunLength = 10;       // true-colour, run-length encoded

// Fills the 18 bytes of a true-colour TGA header with no image ID, no colour map, origin (0, 0)
// and descriptor 0 (bottom-left origin); width and height must fit in 16 bits.
void makeTgaHeader(unsigned char header[kTgaHeaderSize], unsigned char imageType, int width,
                   int height, int bitsPerPixel);

// Readers over bytes in memory; null on success, else why the bytes were refused.
const char* readTga(const unsigned char* data, std::size_t size, TgaImage& image);
const char* readBmp(const unsigned char* data, std::size_t size, TgaImage& image);  // RGBA

// Files.
bool readWholeFile(const char* path, std::vector<unsigned char>& bytes);  // false: cannot open
bool hasExtension(const char* path, const char* extension);  // last "." after the first char, any case
bool isTgaPath(const char* path);              // ".tga" in any case; everything else reads as BMP
const char* readTextureFile(const char* path, TgaImage& image);  // reader chosen by isTgaPath

}  // namespace Tz::OpenGL
