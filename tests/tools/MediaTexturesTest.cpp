// Generated textures in build/media, read through the game's own texture readers.
#include "engine/TzGLImageReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Tz::OpenGL;

namespace {

// The extension in file decides which header checks apply. bits is compared with the reader's
// result for TGA files only; bitmaps have their depth checked in the file header.
struct TextureCase {
    const char* file;  // under media/textures/
    int width, height, bits;
};

// Every texture the game loads, with the size and depth the generator promises.
const TextureCase kTextures[] = {
    {"flare.bmp", 64, 64, 24}, {"spark1.bmp", 64, 64, 24}, {"spark2.bmp", 64, 64, 24},
    {"spark3.bmp", 64, 64, 24}, {"spark4.bmp", 64, 64, 24}, {"reticle.bmp", 128, 128, 24},
    {"title.tga", 1024, 256, 32}, {"ground.bmp", 256, 256, 24}, {"pointflare.bmp", 128, 128, 24},
    {"launchdoor.tga", 512, 256, 24}, {"launchtunnel.tga", 256, 256, 24}, {"hudfade.tga", 256, 128, 32},
    {"hudvisualfg.tga", 128, 128, 32}, {"hudvisualbg.tga", 128, 128, 32}, {"hudgaugebg.tga", 32, 128, 32},
    {"hudgaugefg.tga", 32, 256, 32}, {"fontspace.tga", 512, 512, 32}, {"static.tga", 256, 256, 32},
    {"pilotsymbol.tga", 64, 64, 32}, {"pilotsymbolsolid.tga", 64, 64, 32}, {"mapsymbolcross.tga", 32, 32, 32},
    {"terrainheight.tga", 256, 256, 24}, {"scannerfg.tga", 128, 128, 32}, {"stars.tga", 512, 512, 24},
    {"terrain.tga", 1024, 1024, 24}, {"terraindetail.tga", 128, 128, 24}, {"dust.tga", 64, 64, 32},
    {"laserbolt.tga", 128, 32, 32}, {"laserbeam.tga", 128, 32, 32}, {"korvelund.tga", 512, 128, 32},
    {"ryn.tga", 256, 128, 32}, {"saucer.tga", 256, 256, 24}, {"huddotbg.tga", 32, 32, 32},
    {"huddot.tga", 32, 32, 32},
};

std::string texturePath(const char* file) { return std::string("media/textures/") + file; }

// Records a failure but still returns the image, so a caller that indexes pixels depends on the
// load having worked. The reader returns null on success, and the conditional keeps that null out
// of the message stream.
TgaImage load(const char* file)
{
    TgaImage image;
    const char* failure = readTextureFile(texturePath(file).c_str(), image);
    EXPECT_EQ(failure, nullptr) << file << ": " << (failure ? failure : "");
    return image;
}

// Channel k (0 R .. 3 A) of the pixel at texture coordinates (s, t); row 0 is t = 0.
int channel(const TgaImage& image, float s, float t, int k)
{
    // Truncation picks the texel that contains the coordinate, and the clamp handles 1.0: at width
    // 128, 0.5 gives column 64 and 1.0 gives 127 instead of 128.
    const int x = std::min(image.width - 1, int(s * image.width));
    const int y = std::min(image.height - 1, int(t * image.height));
    const int bytes = image.bitsPerPixel / 8;
    // k = 3 is valid only for 32-bit images; with three bytes per pixel it would land on the next
    // pixel's first channel.
    return image.pixels[(std::size_t(y) * image.width + x) * bytes + k];
}

// The top byte is made unsigned before the shift, because 0x80 or more shifted by 24 does not fit
// a signed int. The caller must make sure that four bytes exist at the offset.
unsigned le32(const std::vector<unsigned char>& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | unsigned(b[at + 3]) << 24;
}

}  // namespace

TEST(MediaTextures, EveryTextureReadsThroughTheGameReaderAtItsSizeAndDepth)
{
    // Pins the table's length, so a row dropped or added by accident is noticed. Change it
    // together with the table.
    EXPECT_EQ(sizeof kTextures / sizeof kTextures[0], 34u);
    for (const TextureCase& c : kTextures) {
        SCOPED_TRACE(c.file);
        std::vector<unsigned char> bytes;
        // The raw bytes are read here for the header checks; load() below reads the same file
        // again to check the decoded result. The assertion guards the indexing that follows.
        ASSERT_TRUE(readWholeFile(texturePath(c.file).c_str(), bytes));
        if (isTgaPath(c.file)) {
            // No image ID, no colour map, true colour (raw or run-length), origin 0, bottom-up rows.
            EXPECT_TRUE(bytes[2] == 2 || bytes[2] == 10);
            // Bytes 3 to 11 hold the colour map description and the x and y origin.
            EXPECT_TRUE(std::all_of(bytes.begin() + 3, bytes.begin() + 12, [](unsigned char b) { return b == 0; }));
            EXPECT_EQ(bytes[0], 0);
            EXPECT_EQ(bytes[1], 0);
            // Bits 4 and 5 of the descriptor reverse the column and row order; with both clear,
            // rows run left to right from the bottom up.
            EXPECT_EQ(bytes[17] & 0x30, 0);
        } else {
            // The game reads pixels from offset 54 with no row padding: a plain 24-bit bitmap.
            EXPECT_EQ(le32(bytes, 10), 54u);
            // The info header's own size: 14 bytes of file header plus these 40 give the pixel
            // offset of 54.
            EXPECT_EQ(le32(bytes, 14), 40u);
            EXPECT_EQ(bytes[28], 24);
            // Bitmap rows are padded to a multiple of 4 bytes. A width divisible by 4 needs no
            // padding at 3 bytes per pixel: 64 pixels take 192 bytes.
            EXPECT_EQ(c.width % 4, 0);
            // An exact match rules out padding and trailing data: 64 x 64 gives 54 + 12 288 = 12
            // 342 bytes.
            EXPECT_EQ(bytes.size(), 54u + std::size_t(c.width) * c.height * 3);
        }
        TgaImage image = load(c.file);
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        if (isTgaPath(c.file)) {
            EXPECT_EQ(image.bitsPerPixel, c.bits);
        }
    }
}

// Glows and sparks are drawn additively on billboards: any light left on the border would show
// the square.
TEST(MediaTextures, AdditiveGlowsFadeToBlackBeforeTheirEdges)
{
    for (const char* file : {"flare.bmp", "pointflare.bmp", "spark1.bmp", "spark2.bmp", "spark3.bmp", "spark4.bmp", "reticle.bmp"}) {
        SCOPED_TRACE(file);
        TgaImage image = load(file);
        int brightestEdge = 0;
        // One index walks all four borders at once, which covers the sides completely only because
        // the listed textures are square. The coordinate 0.999 reaches the last texel at these
        // sizes: 127 of 128, 63 of 64.
        for (int i = 0; i < image.width; ++i)
            for (int k = 0; k < 3; ++k) {
                brightestEdge = std::max({brightestEdge, channel(image, (i + 0.5f) / image.width, 0, k),
                                          channel(image, (i + 0.5f) / image.width, 0.999f, k),
                                          channel(image, 0, (i + 0.5f) / image.height, k),
                                          channel(image, 0.999f, (i + 0.5f) / image.height, k)});
            }
        EXPECT_LE(brightestEdge, 2);
        // Samples red alone, so a glow tinted away from red would fail here even if it were
        // bright.
        EXPECT_GE(channel(image, 0.5f, 0.5f, 0), 200) << "bright in the middle";
    }
}

// Where each overlay must be see-through or solid, as the cockpit and the screens draw them.
TEST(MediaTextures, OverlaysAreClearAndSolidWhereTheyAreDrawnSo)
{
    // One sample point with an inclusive alpha range. In the 128 rows of hudfade.tga, t = 0.02
    // reads row 2 and t = 0.99 reads row 126.
    struct AlphaCase { const char* file; float s, t; int lowest, highest; const char* why; };
    const AlphaCase cases[] = {
        {"hudfade.tga", 0.5f, 0.02f, 200, 255, "panel solid at the screen edge"},
        {"hudfade.tga", 0.5f, 0.99f, 0, 10, "panel clear towards the view"},
        {"hudgaugefg.tga", 0.5f, 0.5f, 0, 60, "gauge frame clear in the middle"},
        {"hudgaugefg.tga", 0.02f, 0.5f, 200, 255, "gauge frame solid along its side"},
        {"hudgaugefg.tga", 0.5f, 0.005f, 200, 255, "gauge frame solid across its end"},
        {"scannerfg.tga", 0.62f, 0.62f, 0, 40, "scope clear between its rings"},
        {"scannerfg.tga", 0.01f, 0.01f, 180, 255, "scope dark in its corners"},
        {"hudvisualfg.tga", 0.3f, 0.45f, 0, 110, "screen glass mostly clear"},
        {"hudvisualbg.tga", 0.5f, 0.5f, 250, 255, "screen backing solid"},
        {"huddot.tga", 0.5f, 0.5f, 250, 255, "lamp solid in the middle"},
        {"huddot.tga", 0.0f, 0.0f, 0, 5, "lamp round, clear in its corners"},
        {"title.tga", 0.01f, 0.02f, 0, 5, "title clear around the name"},
        {"korvelund.tga", 0.99f, 0.98f, 0, 5, "logo clear around the mark"},
        {"ryn.tga", 0.01f, 0.02f, 0, 5, "logo clear around the mark"},
        {"mapsymbolcross.tga", 0.5f, 0.5f, 250, 255, "cross solid where the bars meet"},
        {"pilotsymbolsolid.tga", 0.5f, 0.35f, 250, 255, "solid pilot filled"},
        {"pilotsymbol.tga", 0.5f, 0.35f, 0, 80, "outline pilot hollow"},
    };
    for (const AlphaCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.why);
        TgaImage image = load(c.file);
        // Must stop the test: without an alpha channel, the read below would return a neighbouring
        // pixel's colour.
        ASSERT_EQ(image.bitsPerPixel, 32);
        const int alpha = channel(image, c.s, c.t, 3);
        EXPECT_GE(alpha, c.lowest);
        EXPECT_LE(alpha, c.highest);
    }
}

// The logos carry enough ink to read: a name is more than a smudge.
TEST(MediaTextures, TitleAndLogosShowTheirMarks)
{
    for (const char* file : {"title.tga", "korvelund.tga", "ryn.tga"}) {
        SCOPED_TRACE(file);
        TgaImage image = load(file);
        std::size_t solid = 0;
        // Starts at the first alpha byte and steps one 4-byte pixel at a time, so it relies on
        // these files being 32-bit. Each comparison adds 0 or 1.
        for (std::size_t i = 3; i < image.pixels.size(); i += 4) solid += image.pixels[i] > 200;
        const double share = double(solid) / (double(image.width) * image.height);
        // The range fails both a nearly empty image and a mostly filled one. The title has 262 144
        // pixels, so between 20 972 and 183 500 of them must be solid.
        EXPECT_GT(share, 0.08);
        EXPECT_LT(share, 0.7);
    }
}
