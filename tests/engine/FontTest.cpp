// The bitmap font in a real GL context: alignment, glyph cells, codes without a glyph, left state.
#include "engine/TzGLFont.h"
#include "engine/TzGLTexture.h"
#include "support/WindowFixture.h"

#include <functional>
#include <string>

using namespace Tz::OpenGL;

namespace {

const int kCellPixels = 16;  // glyph cell side in the test texture

// A 256 × 256 glyph texture: the cells for which inked(glyph) holds are opaque white, the rest clear.
CTzGLTexture* glyphTexture(const std::function<bool(int)>& inked)
{
    TgaImage image;
    image.width = image.height = 16 * kCellPixels;
    image.bitsPerPixel = 32;
    image.format = GL_RGBA;
    image.pixels.assign(image.width * image.height * 4, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            // Rows of cells count from the top of the picture; image rows from the bottom.
            const int glyph = (15 - y / kCellPixels) * 16 + x / kCellPixels;
            if (inked(glyph))
                std::fill_n(&image.pixels[(y * image.width + x) * 4], 4, 255);
        }
    CTzGLTexture* texture = new CTzGLTexture();
    texture->upload(image);
    return texture;
}

}  // namespace

class FontTest : public WindowTest {
protected:
    // The 800 × 600 overlay space, cleared black, white text on unit 0.
    void overlay()
    {
        renderer().setOrtho(800, 600);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        selectUnit(0);
        glEnable(GL_TEXTURE_2D);
        glColor4f(1, 1, 1, 1);
    }
    bool lit(int x, int y) { return readPixel(x, y).r > 127; }
};

TEST_F(FontTest, AlignmentPlacesTheStringAroundThePosition)
{
    CTzGLTexture* texture = glyphTexture([](int) { return true; });
    CTzGLFont font(texture);
    struct Case {
        const char* text;
        double x;
        float scale;
        int alignment;
        int firstLit, lastLit;  // pixel columns: the first glyph's left edge to the last glyph's right edge
    };
    const Case cases[] = {
        {"Loading...", 400, 16, CTzGLFont::Centre, 350, 455},  // last pen position ends at 450
        {"abcd", 100, 10, CTzGLFont::Right, 75, 103},
        {"ab", 200, 16, CTzGLFont::Left, 200, 225},
        {"ab", 200, 16, 7, 200, 225},                         // any other value starts at the position
    };
    for (const Case& c : cases) {
        overlay();
        font.drawText(CTzGLVector3(c.x, 300, 0), c.text, c.scale, c.alignment);
        const int y = 300 + static_cast<int>(c.scale / 2);
        EXPECT_FALSE(lit(c.firstLit - 1, y)) << c.text << " " << c.alignment;
        EXPECT_TRUE(lit(c.firstLit, y)) << c.text << " " << c.alignment;
        EXPECT_TRUE(lit(c.lastLit, y)) << c.text << " " << c.alignment;
        EXPECT_FALSE(lit(c.lastLit + 1, y)) << c.text << " " << c.alignment;
        EXPECT_TRUE(lit(c.firstLit, 300)) << "text is scale high";
        EXPECT_FALSE(lit(c.firstLit, 300 + static_cast<int>(c.scale))) << "text is scale high";
    }
    delete texture;
}

TEST_F(FontTest, EachCodeDrawsItsOwnCellAndCodesWithoutGlyphDrawTheQuestionMark)
{
    // Lists that would paint the screen red stand just below the font's 256: a code that
    // escaped the font's range would call one of them.
    const GLuint traps = glGenLists(512);
    for (GLuint i = 0; i < 512; ++i) {
        glNewList(traps + i, GL_COMPILE);
        glDisable(GL_TEXTURE_2D);
        glColor4f(1, 0, 0, 1);
        glRecti(-1000, -1000, 2000, 2000);
        glEndList();
    }
    struct Case {
        const char* text;
        int inkedGlyph;  // the one cell with ink
        bool lit;
    };
    const Case cases[] = {
        {" ", 0, true},        // space is glyph 0, the top-left cell
        {"A", 33, true},       // column 1 of the third row
        {"A", 34, false},
        {"\x7f", 95, true},    // the last code with a glyph
        {"?", 31, true},
        {"\x01", 31, true},    // below 32
        {"\x1f", 31, true},
        {"\xc8", 31, true},    // above 127
        {"\xff", 31, true},
    };
    for (const Case& c : cases) {
        CTzGLTexture* texture = glyphTexture([&](int g) { return g == c.inkedGlyph; });
        CTzGLFont* font = new CTzGLFont(texture);
        ASSERT_GT(font->firstList(), traps);
        overlay();
        font->drawText(CTzGLVector3(100, 100, 0), c.text, 64, CTzGLFont::Left);
        EXPECT_EQ(readPixel(132, 132), c.lit ? (Rgb{255, 255, 255}) : (Rgb{0, 0, 0})) << int(c.text[0] & 0xFF);
        EXPECT_EQ(readPixel(700, 500), (Rgb{0, 0, 0})) << int(c.text[0] & 0xFF);
        delete font;
        delete texture;
    }
}

TEST_F(FontTest, EmptyStringDrawsNothingAndLeavesMatrixAndSwitches)
{
    CTzGLTexture* texture = glyphTexture([](int) { return true; });
    CTzGLFont font(texture);
    overlay();
    glDisable(GL_BLEND);
    GLint depthBefore = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore);
    font.drawText(CTzGLVector3(400, 300, 0), "", 16, CTzGLFont::Centre);
    GLint depthAfter = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter);
    EXPECT_EQ(depthAfter, depthBefore);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(readPixel(400, 305), (Rgb{0, 0, 0}));

    // A drawn string restores the blend switch but leaves its blend function behind.
    font.drawText(CTzGLVector3(400, 300, 0), "x", 16, CTzGLFont::Centre);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint source = 0, destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, GLint(texture->name()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    delete texture;
}
