// The generated glyph atlas, read through the game's texture reader and checked against the
// font's layout: 16 × 16 cells, character c as glyph c − 32 counted from the top left, the pen
// advancing 0.625 of a cell.
#include "engine/TzGLImageReader.h"

#include <gtest/gtest.h>

using Tz::OpenGL::TgaImage;

namespace {

const float kAdvance = 0.625f;  // cells

struct InkBox {
    int left = 1 << 20, right = -1, bottom = 1 << 20, top = -1;  // pixels within the cell, y up
    bool any() const { return right >= 0; }
};

class MediaFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Tz::OpenGL::readTextureFile("media/textures/fontspace.tga", atlas), nullptr);
        ASSERT_EQ(atlas.bitsPerPixel, 32);
        ASSERT_EQ(atlas.width, atlas.height);
        cell = atlas.width / 16;
    }

    // Ink (alpha above `threshold`) of character code c within its cell.
    InkBox ink(int code, int threshold = 0) const
    {
        const int g = code - 32;
        const int x0 = (g % 16) * cell;
        const int y0 = atlas.height - (g / 16 + 1) * cell;  // rows of cells count from the top
        InkBox box;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const std::size_t at = (std::size_t(y0 + y) * atlas.width + std::size_t(x0 + x)) * 4;
                if (atlas.pixels[at + 3] <= threshold) continue;
                EXPECT_EQ(atlas.pixels[at], 255) << "glyphs are white; the caller's colour tints them";
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
        return box;
    }

    TgaImage atlas;
    int cell = 0;
};

}  // namespace

TEST_F(MediaFont, EveryPrintableCharacterHasInkLeftOfTheAdvance)
{
    for (int code = 33; code < 127; ++code) {
        SCOPED_TRACE(std::string("character '") + char(code) + "'");
        InkBox box = ink(code);
        ASSERT_TRUE(box.any());
        EXPECT_LT(box.right, int(kAdvance * cell)) << "ink would overlap the next character";
        EXPECT_GE(box.left, 0);
    }
}

TEST_F(MediaFont, SpaceCellIsEmpty)
{
    EXPECT_FALSE(ink(' ').any());
}

// Letters sit on one baseline and fill enough of the cell to read at 14 to 24 units high.
TEST_F(MediaFont, LettersShareABaselineAndReadAtSmallSizes)
{
    const int baseline = ink('H', 128).bottom;
    for (int code : {'A', 'E', 'L', 'M', 'Z', 'a', 'n', 'x', 'z', '0', '7'})
        EXPECT_NEAR(ink(code, 128).bottom, baseline, 1) << char(code);
    EXPECT_LT(ink('g', 128).bottom, baseline) << "descenders go below the baseline";
    const InkBox h = ink('H', 128);
    EXPECT_GE(h.top - h.bottom + 1, cell / 2) << "capitals at least half a cell high";
    EXPECT_GE(h.right - h.left + 1, cell / 3);
}
