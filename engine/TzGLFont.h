// Bitmap font: text drawn as textured quads, one display list per glyph of a 16 × 16 glyph texture.
#pragma once

#include <GL/glew.h>

#include "engine/TzGLContextObject.h"
#include "engine/TzGLVector3.h"

namespace Tz::OpenGL {

class CTzGLTexture;

// CTzGLFont draws every on-screen text of the game. The asset store builds it once on the glyph
// texture ("fontspace.tga") and destroys it with itself; it never loads or deletes the texture.
// Character code c is glyph c − 32, in texture column (c − 32) mod 16 and row (c − 32) div 16
// counted from the top. A glyph is a 1 × 1 square with its lower-left corner at the pen; the pen
// advances 0.625 after each, so text is `scale` high and advances 0.625 × scale per character,
// in whatever coordinate space is current (in practice the 800 × 600 overlay space).
// Codes outside 32..127 have no glyph: they are drawn as '?', keeping the string's length.
// After drawText the blend function stays (source alpha, one minus source alpha) and the glyph
// texture stays bound on unit 0; the blend switch and the matrix are restored.
// A new GL context gets the lists compiled again.
class CTzGLFont : public CTzGLContextObject {
public:
    enum Alignment {
        Left = 0,    // the string starts at the position (also any value but 1 and 2)
        Centre = 1,  // centred horizontally on the position
        Right = 2,   // ends at the position
    };

    explicit CTzGLFont(CTzGLTexture* glyphs);  // compiles the 256 glyph lists; GL context current
    ~CTzGLFont() override;                     // deletes the lists, not the texture
    CTzGLFont(const CTzGLFont&) = delete;
    CTzGLFont& operator=(const CTzGLFont&) = delete;

    void drawText(CTzGLVector3 position, const char* text, float scale, int alignment);  // scale: height
    // Where drawText puts the text, in the units of its position: how wide it is, and where
    // its first glyph starts for a position x and an alignment. It is scale high from y up.
    static double textWidth(const char* text, float scale);
    static double textLeft(double x, const char* text, float scale, int alignment);
    GLuint firstList() const { return listBase; }

private:
    void compile();  // the 256 glyph lists, from listBase on
    void releaseNames() override;
    void recreateNames() override;

    GLuint listBase = 0;                 // first of 256 consecutive display lists
    CTzGLTexture* texture;               // owner: asset store, not owned
};

}  // namespace Tz::OpenGL
