// Texture file readers: TGA and 24-bit BMP files to pixels in memory, and the TGA header layout.
#include "engine/TzGLImageReader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace Tz::OpenGL {

namespace {

// BMP: 14-byte file header, then a 40-byte information header; pixels follow at offset 54.
const std::size_t kBmpWidthOffset = 18;   // signed 32-bit
const std::size_t kBmpHeightOffset = 22;  // signed 32-bit; negative means rows stored top to bottom
const std::size_t kBmpPixelOffset = 54;
// Largest pixel buffer handed to GL: its sizes are ints.
const std::uint64_t kMaxImageBytes = INT32_MAX;

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters: bytes
// 20 03 (hex) give 0x0320, which is 800.
std::uint16_t readLe16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::int32_t readLe32(const unsigned char* p)
{
    // Each byte becomes unsigned before its shift, because a top byte of 0x80 or more shifted by
    // 24 would not fit a signed int. The last cast brings the sign back: A8 FD FF FF (hex) reads
    // as -600.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

// Stores one file pixel (B, G, R[, A]) as R, G, B[, A].
void storeSwapped(unsigned char* out, const unsigned char* in, std::size_t bytesPerPixel)
{
    // The two pixels must not overlap: out[0] is written before in[0] is read.
    out[0] = in[2];
    out[1] = in[1];
    out[2] = in[0];
    if (bytesPerPixel == 4)
        out[3] = in[3];
}

// Unpacks packets into out, which must hold pixelCount pixels, and stops once that many are
// produced, so bytes after the last needed packet are ignored. Only the total is checked, so a
// packet may run on from one row into the next.
const char* decodeRunLength(const unsigned char* data, std::size_t size, std::size_t bytesPerPixel,
                            std::uint64_t pixelCount, unsigned char* out)
{
    std::size_t at = kTgaHeaderSize;
    std::uint64_t produced = 0;
    while (produced < pixelCount) {
        if (at >= size)
            return "run-length data ends early";
        const unsigned char header = data[at++];
        const bool run = header >= 128;
        // Header 130 is a run of 3 pixels (130 - 127) and header 2 a raw packet of 3 (2 + 1); both
        // kinds hold 1 to 128.
        const std::uint64_t count = run ? header - 127u : header + 1u;
        if (produced + count > pixelCount)
            return "run-length packet overruns the image";
        // A run carries one pixel, a raw packet one per pixel.
        const std::size_t packetBytes = (run ? 1 : count) * bytesPerPixel;
        // Here at is no larger than size, so the subtraction cannot wrap.
        if (size - at < packetBytes)
            return "run-length data ends early";
        for (std::uint64_t i = 0; i < count; ++i) {
            const unsigned char* pixel = data + at + (run ? 0 : i * bytesPerPixel);
            storeSwapped(out + produced * bytesPerPixel, pixel, bytesPerPixel);
            ++produced;
        }
        at += packetBytes;
    }
    return nullptr;
}

}  // namespace

void makeTgaHeader(unsigned char header[kTgaHeaderSize], unsigned char imageType, int width,
                   int height, int bitsPerPixel)
{
    // Bytes not set below stay zero; readTga relies on this when it compares a file's first 12
    // bytes with a header made here.
    std::memset(header, 0, kTgaHeaderSize);
    header[2] = imageType;
    header[12] = static_cast<unsigned char>(width & 0xFF);
    header[13] = static_cast<unsigned char>((width >> 8) & 0xFF);
    header[14] = static_cast<unsigned char>(height & 0xFF);
    header[15] = static_cast<unsigned char>((height >> 8) & 0xFF);
    header[16] = static_cast<unsigned char>(bitsPerPixel);
}

const char* readTga(const unsigned char* data, std::size_t size, TgaImage& image)
{
    // Cleared first, so a refused file leaves an empty image and not the pixels of an earlier one.
    image = TgaImage();
    if (size < kTgaHeaderSize)
        return "file too short for a TGA header";

    // Only the two true-colour kinds without ID, colour map or origin are accepted.
    unsigned char expected[kTgaHeaderSize];
    const unsigned char imageType = data[2];
    // The file's own type goes into the expected header, so the comparison tests the other eleven
    // bytes for zero, and the type is judged by the two constants.
    makeTgaHeader(expected, imageType, 0, 0, 0);
    if ((imageType != kTgaUncompressed && imageType != kTgaRunLength) ||
        std::memcmp(data, expected, kTgaFixedHeaderSize) != 0)
        return "not an uncompressed or run-length true-colour TGA";

    const int width = readLe16(data + 12);
    const int height = readLe16(data + 14);
    const int bitsPerPixel = data[16];
    if (width == 0 || height == 0)
        return "zero width or height";
    if (bitsPerPixel != 24 && bitsPerPixel != 32)
        return "bit depth is not 24 or 32";

    const std::size_t bytesPerPixel = bitsPerPixel / 8;
    const std::uint64_t pixelCount = static_cast<std::uint64_t>(width) * height;
    const std::uint64_t imageSize = pixelCount * bytesPerPixel;
    const std::size_t available = size - kTgaHeaderSize;
    // Raw pixels must be there in full, but run-length data has only a lower bound before it is
    // decoded. At 24 bits, 40 bytes can hold at most 40 / 4 * 128 = 1280 pixels, so a larger
    // claimed image is refused before its buffer is allocated.
    if (imageType == kTgaUncompressed) {
        if (available < imageSize)
            return "file too short for its pixels";
    } else {
        // The densest run-length data is run packets of 128 pixels, each 1 + bytesPerPixel long.
        if (pixelCount > available / (1 + bytesPerPixel) * 128)
            return "run-length data too short for the image size";
    }

    // Filled as a local buffer because run-length data can still fail part way; image then stays
    // empty.
    std::vector<unsigned char> pixels(imageSize, 0);
    if (imageType == kTgaUncompressed) {
        for (std::uint64_t i = 0; i < pixelCount; ++i)
            storeSwapped(&pixels[i * bytesPerPixel], data + kTgaHeaderSize + i * bytesPerPixel, bytesPerPixel);
    } else if (const char* failure = decodeRunLength(data, size, bytesPerPixel, pixelCount, pixels.data())) {
        return failure;
    }

    image.pixels.swap(pixels);
    image.bitsPerPixel = bitsPerPixel;
    image.width = width;
    image.height = height;
    image.format = bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    return nullptr;
}

const char* readBmp(const unsigned char* data, std::size_t size, TgaImage& image)
{
    image = TgaImage();
    if (size < kBmpPixelOffset)
        return "file too short for the BMP headers";

    const std::int64_t width = readLe32(data + kBmpWidthOffset);
    const std::int64_t storedHeight = readLe32(data + kBmpHeightOffset);
    const bool topDown = storedHeight < 0;
    // Negated in 64 bits, where even the lowest 32-bit height has a positive counterpart.
    const std::int64_t height = topDown ? -storedHeight : storedHeight;
    if (width <= 0 || height <= 0)
        return "width or height is not positive";
    const std::uint64_t pixelCount = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    // The limit is on the output, at 4 bytes per pixel. Two 32-bit sides multiply to less than 2
    // to the power 62, so the product times 4 still fits in 64 bits.
    if (pixelCount * 4 > kMaxImageBytes)
        return "image too large";
    // Three bytes per pixel, rows assumed unpadded (width a multiple of 4).
    if (size - kBmpPixelOffset < pixelCount * 3)
        return "file too short for its pixels";

    std::vector<unsigned char> pixels(pixelCount * 4, 0);
    // In a top-down file of height 4, row 0 goes to output row 3 and row 3 to output row 0.
    for (std::int64_t row = 0; row < height; ++row) {
        // Output rows run bottom to top, as GL expects.
        const std::int64_t outRow = topDown ? height - 1 - row : row;
        const unsigned char* in = data + kBmpPixelOffset + row * width * 3;
        unsigned char* out = &pixels[outRow * width * 4];
        for (std::int64_t x = 0; x < width; ++x, in += 3, out += 4) {
            storeSwapped(out, in, 3);
            out[3] = 255;
        }
    }

    image.pixels.swap(pixels);
    image.bitsPerPixel = 32;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.format = GL_RGBA;
    return nullptr;
}

bool readWholeFile(const char* path, std::vector<unsigned char>& bytes)
{
    bytes.clear();
    FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    unsigned char chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);
    return true;
}

bool hasExtension(const char* path, const char* extension)
{
    // The dot takes part in the comparison, so extension must include it. A dot in a folder name
    // does no harm: the slash and the name after it keep the strings from matching.
    const char* dot = std::strrchr(path, '.');
    if (!dot || dot == path)
        return false;
    return strcasecmp(dot, extension) == 0;
}

bool isTgaPath(const char* path)
{
    return hasExtension(path, ".tga");
}

const char* readTextureFile(const char* path, TgaImage& image)
{
    // Needed when the file cannot be opened, since neither reader then runs to clear the image.
    image = TgaImage();
    std::vector<unsigned char> bytes;
    if (!readWholeFile(path, bytes))
        return "cannot open the file";
    // An empty file may give a null data pointer; both readers refuse a size of 0 before they read
    // a byte.
    return isTgaPath(path) ? readTga(bytes.data(), bytes.size(), image)
                           : readBmp(bytes.data(), bytes.size(), image);
}

}  // namespace Tz::OpenGL
