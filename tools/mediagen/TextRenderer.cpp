// Text to coverage masks with FreeType.
#include "tools/mediagen/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MediaGen {

namespace {
// Averages 2r + 1 pixels along one axis. Pixels outside the mask read as 0 but still count in the
// divisor, so ink near a border fades.
CMask boxBlur(const CMask& m, int r, bool horizontal)
{
    CMask out(m.width, m.height);
    const float norm = 1.0f / float(2 * r + 1);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float sum = 0;
            for (int k = -r; k <= r; ++k) sum += horizontal ? m.at(x + k, y) : m.at(x, y + k);
            out.ref(x, y) = sum * norm;
        }
    return out;
}
}  // namespace

CMask blurred(const CMask& m, int radius)
{
    if (radius <= 0) return m;
    // Radius 10 gives r = 6: each pass averages 13 pixels per axis, and three passes spread ink by
    // at most 18 pixels, the margin a mask needs to avoid cutting the blur.
    int r = std::max(1, int(std::lround(radius * 0.58)));  // three boxes of this half-width ≈ sigma radius
    CMask out = m;
    // A row pass followed by a column pass equals a square box, at 2(2r + 1) reads per pixel
    // instead of (2r + 1)².
    for (int pass = 0; pass < 3; ++pass) out = boxBlur(boxBlur(out, r, true), r, false);
    return out;
}

CMask grown(const CMask& m, int radius)
{
    CMask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float best = 0;
            for (int j = -radius; j <= radius; ++j)
                for (int i = -radius; i <= radius; ++i) {
                    float d = std::sqrt(float(i * i + j * j));
                    if (d > radius + 0.5f) continue;
                    // Weight is 1 up to radius - 0.5 and falls to 0 at radius + 0.5, giving the
                    // disc a soft rim. For radius 2, offset (2, 1) lies 2.24 away and weighs 0.26.
                    float edge = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, m.at(x + i, y + j) * edge);
                }
            out.ref(x, y) = best;
        }
    return out;
}

CTextRenderer::CTextRenderer(const std::string& fontFile)
{
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        std::fprintf(stderr, "mediagen: FreeType did not start\n");
        return;
    }
    // Stored before the font is opened, so the destructor still frees the library if that fails.
    // The face then stays null, and callers must check ok() because the other methods use it
    // unchecked.
    library = lib;
    FT_Face f = nullptr;
    if (FT_New_Face(lib, fontFile.c_str(), 0, &f) != 0) {
        std::fprintf(stderr, "mediagen: cannot open font %s\n", fontFile.c_str());
        return;
    }
    face = f;
}

CTextRenderer::~CTextRenderer()
{
    // The face goes first, since closing the library also destroys the faces it still owns.
    if (face) FT_Done_Face(FT_Face(face));
    if (library) FT_Done_FreeType(FT_Library(library));
}

void CTextRenderer::setSize(float emWidth, float emHeight)
{
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is one pixel: 12.5 pixels becomes
    // 800.
    FT_Set_Char_Size(FT_Face(face), FT_F26Dot6(std::lround(emWidth * 64)), FT_F26Dot6(std::lround(emHeight * 64)), 72, 72);
}

GlyphBox CTextRenderer::box(unsigned code)
{
    GlyphBox b;
    FT_Face f = FT_Face(face);
    // Uses the same load flags as drawGlyph(), so the box matches the ink drawn at a whole-pixel
    // pen.
    if (FT_Load_Char(f, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return b;
    const FT_Bitmap& bm = f->glyph->bitmap;
    // The bounds start inverted; lastCol stays -1 when no pixel has ink, as for a space, and the
    // box is returned empty.
    int firstCol = int(bm.width), lastCol = -1, firstRow = int(bm.rows), lastRow = -1;
    for (int row = 0; row < int(bm.rows); ++row)
        for (int col = 0; col < int(bm.width); ++col)
            if (bm.buffer[row * bm.pitch + col] > 0) {
                firstCol = std::min(firstCol, col);
                lastCol = std::max(lastCol, col);
                firstRow = std::min(firstRow, row);
                lastRow = std::max(lastRow, row);
            }
    if (lastCol < 0) return b;
    b.empty = false;
    b.left = f->glyph->bitmap_left + firstCol;
    b.right = f->glyph->bitmap_left + lastCol + 1;
    // Bitmap rows run down while y runs up. With bitmap_top 10 and ink in rows 0 to 9, top is 10
    // and bottom 0; right and top are exclusive edges.
    b.top = f->glyph->bitmap_top - firstRow;
    b.bottom = f->glyph->bitmap_top - lastRow - 1;
    return b;
}

float CTextRenderer::advance(unsigned code)
{
    FT_Face f = FT_Face(face);
    if (FT_Load_Char(f, code, FT_LOAD_TARGET_LIGHT) != 0) return 0;
    return float(f->glyph->advance.x) / 64.0f;
}

float CTextRenderer::textWidth(const std::string& text, float tracking)
{
    float w = 0;
    // Each byte is one character code. The cast keeps bytes above 127 from turning negative, and
    // the last letter gets no tracking, which keeps centred text even.
    for (size_t i = 0; i < text.size(); ++i) w += advance((unsigned char)text[i]) + (i + 1 < text.size() ? tracking : 0);
    return w;
}

void CTextRenderer::drawGlyph(CMask& mask, unsigned code, float penX, float baselineY)
{
    FT_Face f = FT_Face(face);
    // Sub-pixel placement: shift the outline by the fractional pen position before rendering.
    FT_Vector delta = {FT_Pos(std::lround((penX - std::floor(penX)) * 64)), FT_Pos(std::lround((baselineY - std::floor(baselineY)) * 64))};
    FT_Set_Transform(f, nullptr, &delta);
    int err = FT_Load_Char(f, code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT);
    // The transform stays on the face for later loads, so it is cleared before the error check;
    // otherwise box() would measure a shifted glyph.
    FT_Set_Transform(f, nullptr, nullptr);
    if (err != 0) return;
    const FT_Bitmap& bm = f->glyph->bitmap;
    // The whole part of the pen is applied here and the fraction was in delta: penX 10.25 shifts
    // the outline by 16/64 and starts from pixel 10.
    const int x0 = int(std::floor(penX)) + f->glyph->bitmap_left;
    const int top = int(std::floor(baselineY)) + f->glyph->bitmap_top;  // y of the bitmap's first row + 1
    for (int row = 0; row < int(bm.rows); ++row)
        for (int col = 0; col < int(bm.width); ++col) {
            int x = x0 + col, y = top - 1 - row;
            // ref() does not check bounds, so parts of a glyph outside the mask are clipped here.
            if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
            float c = bm.buffer[row * bm.pitch + col] / 255.0f;
            mask.ref(x, y) = std::max(mask.ref(x, y), c);
        }
}

void CTextRenderer::drawText(CMask& mask, const std::string& text, float centreX, float baselineY, float tracking)
{
    float pen = centreX - textWidth(text, tracking) * 0.5f;
    for (char ch : text) {
        drawGlyph(mask, (unsigned char)ch, pen, baselineY);
        // The pen keeps its fraction from letter to letter, so spacing errors from rounding don't
        // build up across the line.
        pen += advance((unsigned char)ch) + tracking;
    }
}

}  // namespace MediaGen
