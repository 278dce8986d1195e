// TGA and BMP readers over small byte fixtures: pixel order, run-length packets, refused files.
#include "engine/TzGLImageReader.h"
#include "support/ByteFiles.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tz::OpenGL;
using TestFiles::Bytes;

namespace {

// An 18-byte true-colour TGA header followed by the given pixel data.
Bytes tga(unsigned char type, unsigned width, unsigned height, unsigned char bits, const Bytes& data)
{
    Bytes bytes(kTgaHeaderSize, 0);
    bytes[2] = type;
    TestFiles::putLe16(bytes, 12, width);
    TestFiles::putLe16(bytes, 14, height);
    bytes[16] = bits;
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

// A 24-bit BMP: 54 bytes of headers, then the pixel bytes as given (B, G, R, unpadded rows).
Bytes bmp(std::int32_t width, std::int32_t height, const Bytes& data)
{
    Bytes bytes(54, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    TestFiles::putLe32(bytes, 14, 40);
    TestFiles::putLe32(bytes, 18, width);
    TestFiles::putLe32(bytes, 22, height);
    bytes[28] = 24;
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

Bytes rgbAt(const TgaImage& image, int index)
{
    const int bpp = image.bitsPerPixel / 8;
    return Bytes(image.pixels.begin() + index * bpp, image.pixels.begin() + (index + 1) * bpp);
}

}  // namespace

TEST(TgaReader, UncompressedPixelsTurnFromBgrToRgbInFileOrder)
{
    // File pixels B,G,R: (255,0,0) is blue, (0,255,0) green.
    const Bytes file = tga(kTgaUncompressed, 2, 1, 24, {255, 0, 0, 0, 255, 0});
    TgaImage image;
    ASSERT_EQ(readTga(file.data(), file.size(), image), nullptr);
    EXPECT_EQ(image.width, 2);
    EXPECT_EQ(image.height, 1);
    EXPECT_EQ(image.format, GLenum(GL_RGB));
    EXPECT_EQ(image.pixels, (Bytes{0, 0, 255, 0, 255, 0}));
}

TEST(TgaReader, RunPacketRepeatsOnePixel)
{
    // Header byte 0x83: one pixel repeated 0x83 - 127 = 4 times; B,G,R = 0,0,255 is red.
    const Bytes file = tga(kTgaRunLength, 2, 2, 24, {0x83, 0, 0, 255});
    TgaImage image;
    ASSERT_EQ(readTga(file.data(), file.size(), image), nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rgbAt(image, i), (Bytes{255, 0, 0})) << "pixel " << i;
}

TEST(TgaReader, RawAndRunPacketsKeepAlphaAtThirtyTwoBits)
{
    // A raw packet of 2 pixels, then a run of 3; 32-bit B,G,R,A.
    const Bytes file = tga(kTgaRunLength, 5, 1, 32, {0x01, 1, 2, 3, 4, 5, 6, 7, 8, 0x82, 9, 10, 11, 12});
    TgaImage image;
    ASSERT_EQ(readTga(file.data(), file.size(), image), nullptr);
    EXPECT_EQ(image.format, GLenum(GL_RGBA));
    EXPECT_EQ(image.pixels, (Bytes{3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 11, 10, 9, 12, 11, 10, 9, 12}));
}

TEST(TgaReader, RefusesFilesItCannotRead)
{
    const Bytes fourPixels(12, 7);
    Bytes withImageId = tga(kTgaUncompressed, 2, 2, 24, fourPixels);
    withImageId[0] = 1;
    Bytes withColourMap = tga(kTgaUncompressed, 2, 2, 24, fourPixels);
    withColourMap[1] = 1;
    Bytes withOrigin = tga(kTgaUncompressed, 2, 2, 24, fourPixels);
    withOrigin[10] = 1;
    struct Case {
        const char* what;
        Bytes file;
    };
    const Case cases[] = {
        {"raw packet of 5 pixels in a 2x2 image", tga(kTgaRunLength, 2, 2, 24, Bytes(1 + 15, 0x04))},
        {"run packet past the image end", tga(kTgaRunLength, 2, 2, 24, {0x84, 0, 0, 255})},
        {"image ID length 1", withImageId},
        {"colour map", withColourMap},
        {"non-zero origin", withOrigin},
        {"greyscale image type", tga(3, 2, 2, 24, fourPixels)},
        {"zero width", tga(kTgaUncompressed, 0, 2, 24, fourPixels)},
        {"zero height", tga(kTgaUncompressed, 2, 0, 24, fourPixels)},
        {"16 bits per pixel", tga(kTgaUncompressed, 2, 2, 16, fourPixels)},
        {"pixels one byte short", tga(kTgaUncompressed, 2, 2, 24, Bytes(11, 7))},
        {"header cut short", Bytes(17, 0)},
        {"65535 x 65535 in a few bytes", tga(kTgaUncompressed, 65535, 65535, 32, fourPixels)},
        {"run-length 65535 x 65535 in a few bytes", tga(kTgaRunLength, 65535, 65535, 32, {0xFF, 1, 2, 3, 4})},
        {"run-length data ends inside a raw packet", tga(kTgaRunLength, 2, 2, 24, {0x03, 1, 2, 3, 4, 5, 6})},
        {"run-length data ends before the last packet", tga(kTgaRunLength, 2, 4, 24, {0x83, 1, 2, 3})},
    };
    for (const Case& c : cases) {
        TgaImage image;
        EXPECT_NE(readTga(c.file.data(), c.file.size(), image), nullptr) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
}

TEST(TgaReader, ScreenshotHeaderIsAnAcceptedUncompressedHeader)
{
    Bytes file(kTgaHeaderSize);
    makeTgaHeader(file.data(), kTgaUncompressed, 800, 600, 24);
    EXPECT_EQ(file, tga(kTgaUncompressed, 800, 600, 24, {}));
    file.resize(kTgaHeaderSize + 800 * 600 * 3, 1);
    TgaImage image;
    ASSERT_EQ(readTga(file.data(), file.size(), image), nullptr);
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 600);
}

TEST(BmpReader, BottomUpRowsStayInFileOrderWithOpaqueAlpha)
{
    // 4 x 2: bottom row blue then three black, top row red then three white.
    Bytes pixels(4 * 2 * 3, 0);
    pixels[0] = 255;                                  // bottom-left blue
    pixels[12 + 2] = 255;                             // top-left red
    for (int i = 15; i < 24; ++i) pixels[i] = 255;    // rest of top row white
    const Bytes file = bmp(4, 2, pixels);
    TgaImage image;
    ASSERT_EQ(readBmp(file.data(), file.size(), image), nullptr);
    EXPECT_EQ(image.format, GLenum(GL_RGBA));
    EXPECT_EQ(rgbAt(image, 0), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(rgbAt(image, 1), (Bytes{0, 0, 0, 255}));
    EXPECT_EQ(rgbAt(image, 4), (Bytes{255, 0, 0, 255}));
    EXPECT_EQ(rgbAt(image, 7), (Bytes{255, 255, 255, 255}));
}

TEST(BmpReader, TopDownBitmapIsFlippedToBottomUp)
{
    // Height -2: the first stored row is the top of the picture.
    Bytes pixels(4 * 2 * 3, 0);
    pixels[2] = 255;   // first stored row, first pixel: red (top-left)
    pixels[12] = 255;  // second stored row, first pixel: blue (bottom-left)
    const Bytes file = bmp(4, -2, pixels);
    TgaImage image;
    ASSERT_EQ(readBmp(file.data(), file.size(), image), nullptr);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(rgbAt(image, 0), (Bytes{0, 0, 255, 255}));
    EXPECT_EQ(rgbAt(image, 4), (Bytes{255, 0, 0, 255}));
}

TEST(BmpReader, RefusesUnsafeSizesBeforeAllocating)
{
    struct Case {
        const char* what;
        std::int32_t width, height;
        std::size_t pixelBytes;
    };
    const Case cases[] = {
        {"zero width", 0, 4, 48},
        {"negative width", -4, 4, 48},
        {"zero height", 4, 0, 48},
        {"width x height x 4 overflows", 65536, 65536, 48},
        {"largest negative height", 4, INT32_MIN, 48},
        {"pixels one byte short", 4, 4, 47},
        // 1.6 GB of pixels promised by a file of 54 bytes.
        {"huge image in a tiny file", 20000, 20000, 0},
    };
    for (const Case& c : cases) {
        const Bytes file = bmp(c.width, c.height, Bytes(c.pixelBytes, 9));
        TgaImage image;
        EXPECT_NE(readBmp(file.data(), file.size(), image), nullptr) << c.what;
        EXPECT_TRUE(image.pixels.empty()) << c.what;
    }
    const Bytes cutHeader(53, 0);
    TgaImage image;
    EXPECT_NE(readBmp(cutHeader.data(), cutHeader.size(), image), nullptr);
}

TEST(TextureFile, ReaderIsChosenByExtensionIgnoringCase)
{
    struct Case {
        const char* path;
        bool tga;
    };
    const Case cases[] = {
        {"media/textures/title.tga", true},  {"SHOT.TGA", true},         {"a/b.Tga", true},
        {"media/textures/flare.bmp", false}, {"noextension", false},     {".tga", false},
        {"picture.png", false},              {"pic.tga.bak", false},     {"dir.tga/file", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isTgaPath(c.path), c.tga) << c.path;

    // The same TGA bytes read as a TGA under ".TGA" and go to the BMP reader under any other name.
    const Bytes file = tga(kTgaUncompressed, 2, 1, 24, {255, 0, 0, 0, 255, 0});
    TgaImage image;
    EXPECT_EQ(readTextureFile(TestFiles::write("CAPS.TGA", file).c_str(), image), nullptr);
    EXPECT_EQ(image.width, 2);
    EXPECT_NE(readTextureFile(TestFiles::write("caps.tgx", file).c_str(), image), nullptr);
    EXPECT_NE(readTextureFile(TestFiles::path("missing.tga").c_str(), image), nullptr);
}
