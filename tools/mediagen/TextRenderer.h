// Text to coverage masks with FreeType, for the font atlas and the logos.
#pragma once

#include <string>
#include <vector>

namespace MediaGen {

// Coverage 0..1 per pixel; row 0 is the bottom row (texture orientation).
struct CMask
{
    int width = 0, height = 0;
    std::vector<float> v;

    CMask() = default;
    CMask(int w, int h) : width(w), height(h), v(size_t(w) * size_t(h), 0.0f) {}
    float at(int x, int y) const { return (x < 0 || y < 0 || x >= width || y >= height) ? 0.0f : v[size_t(y) * width + x]; }
    float& ref(int x, int y) { return v[size_t(y) * width + x]; }
};

CMask blurred(const CMask& m, int radius);  // three box passes ≈ Gaussian of sigma ≈ radius
CMask grown(const CMask& m, int radius);    // dilation with a disc of `radius` pixels

// Ink bounds of one glyph as FreeType places it, in pixels relative to the pen on the baseline (y up).
struct GlyphBox { int left = 0, right = 0, bottom = 0, top = 0; bool empty = true; };

// Owns the FreeType library and one face at a time. Fails softly: ok() is false with a message.
class CTextRenderer
{
public:
    explicit CTextRenderer(const std::string& fontFile);
    ~CTextRenderer();
    CTextRenderer(const CTextRenderer&) = delete;
    CTextRenderer& operator=(const CTextRenderer&) = delete;

    bool ok() const { return face != nullptr; }

    // Glyph size in pixels: em width and em height may differ, which pre-distorts text drawn on a
    // texture that the game stretches.
    void setSize(float emWidth, float emHeight);
    GlyphBox box(unsigned code);
    float advance(unsigned code);            // pixels
    float textWidth(const std::string& text, float tracking);  // pixels; tracking added between letters
    // Adds (max) the coverage of one glyph with its pen at (penX, baselineY), pixels, y up.
    void drawGlyph(CMask& mask, unsigned code, float penX, float baselineY);
    // Draws text centred on centreX with its baseline at baselineY.
    void drawText(CMask& mask, const std::string& text, float centreX, float baselineY, float tracking);

private:
    void* library = nullptr;  // FT_Library
    void* face = nullptr;     // FT_Face
};

}  // namespace MediaGen
