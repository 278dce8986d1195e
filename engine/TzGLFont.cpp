// Bitmap font: text drawn as textured quads, one display list per glyph of a 16 × 16 glyph texture.
#include "engine/TzGLFont.h"

#include "engine/TzGLTexture.h"

#include <cstring>
#include <string>

namespace Tz::OpenGL {

namespace {

const int kGlyphCount = 256;
const float kCell = 0.0625f;         // one glyph cell in texture coordinates (1/16)
const double kAdvance = 0.625;       // pen advance per glyph, glyph units
const unsigned char kFirstCode = 32; // code of glyph 0 (space)
const unsigned char kLastCode = 127;
const char kStandIn = '?';           // drawn for codes without a glyph

bool hasGlyph(char c)
{
    const auto code = static_cast<unsigned char>(c);
    return code >= kFirstCode && code <= kLastCode;
}

}  // namespace

CTzGLFont::CTzGLFont(CTzGLTexture* glyphs) : texture(glyphs) { compile(); }

void CTzGLFont::compile()
{
    listBase = glGenLists(kGlyphCount);
    texture->bind();
    for (int g = 0; g < kGlyphCount; ++g) {
        // t runs down the picture: row 0 is the top row of cells.
        const float s0 = (g % 16) * kCell;
        const float t1 = 1.0f - (g / 16) * kCell;
        const float t0 = t1 - kCell;
        glNewList(listBase + g, GL_COMPILE);
        glBegin(GL_QUADS);
        glTexCoord2f(s0, t0);
        glVertex2i(0, 0);
        glTexCoord2f(s0 + kCell, t0);
        glVertex2i(1, 0);
        glTexCoord2f(s0 + kCell, t1);
        glVertex2i(1, 1);
        glTexCoord2f(s0, t1);
        glVertex2i(0, 1);
        glEnd();
        glTranslated(kAdvance, 0, 0);  // moves the pen for the next glyph's list
        glEndList();
    }
}

CTzGLFont::~CTzGLFont() { releaseNames(); }

void CTzGLFont::releaseNames()
{
    if (listBase == 0)
        return;
    glDeleteLists(listBase, kGlyphCount);
    listBase = 0;
}

void CTzGLFont::recreateNames() { compile(); }

void CTzGLFont::drawText(CTzGLVector3 position, const char* text, float scale, int alignment)
{
    const std::size_t n = std::strlen(text);
    // Only codes 32..127 may pick a list: any other would call a list outside the font's 256.
    std::string standIns;
    const char* glyphs = text;
    for (std::size_t i = 0; i < n; ++i) {
        if (!hasGlyph(text[i])) {
            standIns.assign(text, n);
            for (char& c : standIns)
                if (!hasGlyph(c))
                    c = kStandIn;
            glyphs = standIns.c_str();
            break;
        }
    }

    texture->bind();
    glPushMatrix();
    glPushAttrib(GL_ENABLE_BIT);
    glTranslated(position.x, position.y, position.z);
    glScaled(scale, scale, scale);
    if (alignment == Centre)
        glTranslated(-(textWidth(text, 1) * 0.5), 0, 0);
    else if (alignment == Right)
        glTranslated(-textWidth(text, 1), 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glListBase(listBase - kFirstCode);
    glCallLists(static_cast<GLsizei>(n), GL_BYTE, glyphs);
    glDisable(GL_BLEND);
    glPopAttrib();
    glPopMatrix();
}

double CTzGLFont::textWidth(const char* text, float scale)
{
    return double(std::strlen(text)) * kAdvance * scale;
}

double CTzGLFont::textLeft(double x, const char* text, float scale, int alignment)
{
    if (alignment == Centre)
        return x - textWidth(text, scale) * 0.5;
    if (alignment == Right)
        return x - textWidth(text, scale);
    return x;
}

}  // namespace Tz::OpenGL
