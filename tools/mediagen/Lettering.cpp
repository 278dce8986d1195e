// Lettering recipes rendered with FreeType: the font atlas, the title logo, the two credits logos
// and the game's emblem.
#include "tools/mediagen/Recipes.h"
#include "tools/mediagen/Shapes.h"
#include "tools/mediagen/TextRenderer.h"

#include <cstdio>

namespace MediaGen {

namespace {
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";

std::string fontPath(const char* file) { return std::string(kFontFolder) + file; }

// Atlas layout: 16 × 16 cells; glyph g in column g mod 16, row g div 16 from the top; the pen
// advances 0.625 of a cell, so all ink stays in the left 0.625 of its cell.
const int kGridCells = 16;
const float kInkShare = 0.625f;

// Writes a mask as white with coverage in alpha.
void maskToImage(CImage& image, const CMask& mask)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.set(x, y, Colour{1, 1, 1, mask.at(x, y)});
}
}  // namespace

void drawFont(CRecipeContext& ctx)
{
    CTextRenderer text(fontPath("DejaVuSansMono-Bold.ttf"));
    CMask mask(ctx.image.width(), ctx.image.height());
    if (!text.ok()) {
        ctx.image = CImage();  // reported as an empty asset
        return;
    }
    const int cell = ctx.image.width() / kGridCells;
    const float inkWidth = cell * kInkShare;  // pixels available left to right
    // Largest size at which every printable glyph fits its cell with a pixel to spare on each
    // side; all glyphs share one baseline.
    float em = float(cell);
    int baseline = 0;
    for (; em > 4; em -= 0.5f) {
        text.setSize(em, em);
        int top = -1000, bottom = 1000, widest = 0;
        for (unsigned code = 33; code < 127; ++code) {
            GlyphBox b = text.box(code);
            if (b.empty) continue;
            top = std::max(top, b.top);
            bottom = std::min(bottom, b.bottom);
            widest = std::max(widest, b.right - b.left);
        }
        if (top - bottom <= cell - 2 && widest <= int(inkWidth) - 2) {
            baseline = 1 - bottom + (cell - 2 - (top - bottom)) / 2;
            break;
        }
    }
    for (unsigned code = 33; code < 127; ++code) {
        const int g = int(code) - 32;
        const int cellX = (g % kGridCells) * cell;
        const int cellY = ctx.image.height() - (g / kGridCells + 1) * cell;  // rows count from the top
        GlyphBox b = text.box(code);
        if (b.empty) continue;
        // Centre the character's advance box in the ink area, then nudge it inside if needed.
        float pen = std::round((inkWidth - text.advance(code)) * 0.5f);
        if (pen + b.left < 1) pen = float(1 - b.left);
        if (pen + b.right > inkWidth - 1) pen = std::floor(inkWidth - 1 - b.right);
        CMask glyph(cell, cell);
        text.drawGlyph(glyph, code, pen, float(baseline));
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) mask.ref(cellX + x, cellY + y) = glyph.at(x, y);
    }
    maskToImage(ctx.image, mask);
}

// The game's name over the title screen's sky, drawn 600 × 190 units from a 1024 × 256 image:
// the letters are pre-stretched so they look true on screen. Hot metal letters, a dark rim and
// an orange glow carried in alpha.
void drawTitle(CRecipeContext& ctx)
{
    CImage& img = ctx.image;
    CTextRenderer text(fontPath("DejaVuSans-Bold.ttf"));
    if (!text.ok()) {
        img = CImage();
        return;
    }
    const float unitsPerPixelX = 600.0f / img.width(), unitsPerPixelY = 190.0f / img.height();
    const float emHeight = 150.0f;
    const float emWidth = emHeight * unitsPerPixelY / unitsPerPixelX;
    const std::string name = "VELDRAXIS";
    text.setSize(emWidth, emHeight);
    // Letters spaced so their dark rims stay apart; the name shrinks in width until it fits.
    const float tracking = 22.0f;
    for (float squeeze = 1.0f; text.textWidth(name, tracking) > img.width() * 0.9f; squeeze *= 0.98f) text.setSize(emWidth * squeeze, emHeight);
    GlyphBox cap = text.box('V');
    const float baseline = std::round((img.height() - (cap.top - cap.bottom)) * 0.5f) - cap.bottom;
    CMask letters(img.width(), img.height());
    text.drawText(letters, name, img.width() * 0.5f, baseline, tracking);

    const CMask rim = grown(letters, 5);
    const CMask glow = blurred(grown(letters, 6), 18);
    const CMask relief = blurred(letters, 4);
    const float capBottom = baseline + cap.bottom, capTop = baseline + cap.top;
    img.fill([](float, float) { return Colour{0, 0, 0, 0}; });
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float v = clamp01((y - capBottom) / (capTop - capBottom));  // 0 at the foot of the letters
            // Metal: deep red at the foot, orange, a bright horizon just above the middle, pale gold on top.
            Colour fill = mix(Colour{0.55f, 0.08f, 0.02f, 1}, Colour{1.0f, 0.5f, 0.08f, 1}, smooth(0.0f, 0.5f, v));
            fill = mix(fill, Colour{1.0f, 0.95f, 0.8f, 1}, smooth(0.52f, 0.56f, v));
            fill = mix(fill, Colour{1.0f, 0.78f, 0.35f, 1}, smooth(0.6f, 1.0f, v));
            // Bevel from the blurred letter shapes, lit from the top left.
            float gx = relief.at(x + 1, y) - relief.at(x - 1, y), gy = relief.at(x, y + 1) - relief.at(x, y - 1);
            float bevel = clamp01(1.0f + (-gx + gy) * 2.2f);
            fill = scaled(fill, 0.55f + 0.5f * bevel);
            Colour c{1.0f, 0.45f, 0.1f, 0.75f * glow.at(x, y)};
            float rimA = rim.at(x, y);
            c = {c.r * (1 - rimA) + 0.08f * rimA, c.g * (1 - rimA) + 0.02f * rimA, c.b * (1 - rimA), rimA + c.a * (1 - rimA)};
            float a = letters.at(x, y);
            c = {fill.r * a + c.r * (1 - a), fill.g * a + c.g * (1 - a), fill.b * a + c.b * (1 - a), a + c.a * (1 - a)};
            c.r = clamp01(c.r);
            c.g = clamp01(c.g);
            c.b = clamp01(c.b);
            img.set(x, y, c);
        }
}

namespace {
// Mask pixel coverage of a signed-distance shape.
void stamp(CMask& mask, float (*shape)(float x, float y, float w, float h), float pixel)
{
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            float d = shape(x + 0.5f, y + 0.5f, float(mask.width), float(mask.height));
            mask.ref(x, y) = std::max(mask.ref(x, y), cover(d, pixel));
        }
}

// Korvelund's emblem: a peak inside a hexagon outline, in pixel units of a 512 × 128 image that
// is shown 400 × 94 (so nearly square pixels).
float korvelundEmblem(float x, float y, float, float h)
{
    float cx = 64, cy = h * 0.5f, size = h * 0.4f;
    float px = x - cx, py = y - cy;
    float hex = 1e9f;
    for (int k = 0; k < 6; ++k) {
        float a0 = kPiFloat / 6 + k * kPiFloat / 3, a1 = a0 + kPiFloat / 3;
        hex = std::min(hex, sdSegment(px, py, std::cos(a0) * size, std::sin(a0) * size, std::cos(a1) * size, std::sin(a1) * size, 3.5f));
    }
    float peak = std::min(sdSegment(px, py, -size * 0.55f, -size * 0.35f, -size * 0.05f, size * 0.45f, 4.0f),
                          sdSegment(px, py, -size * 0.05f, size * 0.45f, size * 0.55f, -size * 0.35f, 4.0f));
    float ridge = sdSegment(px, py, size * 0.12f, size * 0.18f, size * 0.3f, size * 0.02f, 3.0f);
    return std::min(hex, std::min(peak, ridge));
}

// Ryn's emblem: an orbit ring tilted across the letters, in pixels of the 256 × 128 image shown
// 154 × 94 (pixels 0.6 wide for 0.73 high), so the ring is drawn in screen proportions.
float rynOrbit(float x, float y, float w, float h)
{
    const float sx = 154.0f / w, sy = 94.0f / h;  // screen units per pixel
    float px = (x - w * 0.5f) * sx, py = (y - h * 0.5f) * sy;
    float a = -0.35f, ca = std::cos(a), sa = std::sin(a);
    float u = px * ca - py * sa, v = px * sa + py * ca;
    float r = length2(u / 70.0f, v / 20.0f);
    return (std::fabs(r - 1.0f) * 20.0f - 1.4f) / sy;
}
}  // namespace

// Credits page 1: "KORVELUND" in spaced serif capitals beside its emblem; silver with a cool edge.
void drawKorvelundLogo(CRecipeContext& ctx)
{
    CImage& img = ctx.image;
    CTextRenderer text(fontPath("DejaVuSerif-Bold.ttf"));
    if (!text.ok()) {
        img = CImage();
        return;
    }
    const float ratio = (94.0f / img.height()) / (400.0f / img.width());  // pixel width per pixel height on screen
    const std::string name = "KORVELUND";
    const float emblemWidth = 128, tracking = 5.0f;
    float em = 58.0f;
    for (text.setSize(em * ratio, em); text.textWidth(name, tracking) > img.width() - emblemWidth - 12; text.setSize(em * ratio, em)) em -= 1;
    CMask letters(img.width(), img.height());
    GlyphBox cap = text.box('K');
    const float baseline = std::round((img.height() - (cap.top - cap.bottom)) * 0.5f) - cap.bottom;
    text.drawText(letters, name, emblemWidth + (img.width() - emblemWidth) * 0.5f - 4, baseline, tracking);
    CMask emblem(img.width(), img.height());
    stamp(emblem, korvelundEmblem, 1.0f);
    const CMask glow = blurred(grown(letters, 2), 6);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float v = float(y) / img.height();
            Colour silver = mix(Colour{0.62f, 0.68f, 0.78f, 1}, Colour{0.97f, 0.98f, 1.0f, 1}, smooth(0.2f, 0.8f, v));
            Colour blue{0.35f, 0.6f, 1.0f, 1};
            float a = std::max(letters.at(x, y), emblem.at(x, y));
            Colour c = emblem.at(x, y) > letters.at(x, y) ? blue : silver;
            float halo = 0.35f * glow.at(x, y) * (1 - a);
            img.set(x, y, Colour{a > 0 ? c.r : blue.r, a > 0 ? c.g : blue.g, a > 0 ? c.b : blue.b, clamp01(a + halo)});
        }
}

// Credits page 2: "RYN" in heavy capitals crossed by an orbit ring; warm white and amber.
void drawRynLogo(CRecipeContext& ctx)
{
    CImage& img = ctx.image;
    CTextRenderer text(fontPath("DejaVuSans-Bold.ttf"));
    if (!text.ok()) {
        img = CImage();
        return;
    }
    const float ratio = (94.0f / img.height()) / (154.0f / img.width());
    text.setSize(64.0f * ratio, 64.0f);
    CMask letters(img.width(), img.height());
    GlyphBox cap = text.box('R');
    const float baseline = std::round((img.height() - (cap.top - cap.bottom)) * 0.5f) - cap.bottom;
    text.drawText(letters, "RYN", img.width() * 0.5f, baseline, 4.0f);
    CMask orbit(img.width(), img.height());
    stamp(orbit, rynOrbit, 1.0f);
    const CMask gap = grown(letters, 3);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float v = float(y) / img.height();
            // The ring passes behind the letters in the upper half and in front in the lower half.
            float ringA = orbit.at(x, y) * (v > 0.5f ? 1 - gap.at(x, y) : 1.0f);
            float letterA = letters.at(x, y);
            Colour letter = mix(Colour{1.0f, 0.62f, 0.2f, 1}, Colour{1.0f, 0.97f, 0.9f, 1}, smooth(0.25f, 0.75f, v));
            Colour ring{1.0f, 0.55f, 0.12f, 1};
            float a = std::max(letterA, ringA);
            Colour c = ringA > letterA ? ring : letter;
            c.a = a;
            img.set(x, y, c);
        }
}

namespace {
// The emblem's mountain ridge: its height in t (0 at the bottom) across s, both 0..1.
float ridgeHeight(float s)
{
    return 0.27f + 0.07f * std::sin(s * 9.0f + 0.6f) + 0.035f * std::sin(s * 23.0f + 2.0f) +
           0.08f * gauss(s - 0.22f, 0.12f) + 0.05f * gauss(s - 0.8f, 0.1f);
}
}  // namespace

// The game's emblem, for the window and the desktop menus: the title's hot-metal "V" with its
// dark rim and orange glow, on a night disc over a dark ridge, ringed in orange; clear outside
// the disc. Everything is measured in parts of the image side, so every size shows the same
// picture; the stars come from the table's seed, the same for every size.
void drawEmblem(CRecipeContext& ctx)
{
    CImage& img = ctx.image;
    CTextRenderer text(fontPath("DejaVuSans-Bold.ttf"));
    if (!text.ok()) {
        img = CImage();
        return;
    }
    const int size = img.width();
    const float pixel = 2.0f / size;  // one pixel in centred units (-1..1 across)
    const float scale = size / 64.0f;  // pixels per pixel of the 64-pixel icon
    auto pixels = [scale](float at64) { return std::max(1, int(std::lround(at64 * scale))); };

    text.setSize(size * 0.74f, size * 0.74f);
    const GlyphBox cap = text.box('V');
    const float baseline = std::round((size - (cap.top - cap.bottom)) * 0.5f) - cap.bottom;
    CMask letter(size, size);
    text.drawText(letter, "V", size * 0.5f, baseline, 0.0f);
    const CMask rim = grown(letter, pixels(2.0f));
    const CMask glow = blurred(grown(letter, pixels(2.5f)), pixels(5.0f));
    const CMask relief = blurred(letter, pixels(1.0f));
    const float capBottom = baseline + cap.bottom, capTop = baseline + cap.top;

    // Stars at fixed places of the disc, the same at every size.
    struct Star { float s, t, brightness; };
    std::vector<Star> stars(14);
    for (Star& star : stars)
        star = {float(ctx.random.uniform()), float(ctx.random.range(0.45, 1.0)), float(ctx.random.range(0.4, 1.0))};

    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float s = (x + 0.5f) / size, t = (y + 0.5f) / size;
            const float r = length2(s * 2 - 1, t * 2 - 1);
            // Night sky: deep blue above, a dull ember glow low down.
            Colour c = mix(Colour{0.32f, 0.09f, 0.05f, 1}, Colour{0.02f, 0.03f, 0.11f, 1}, smooth(0.2f, 0.75f, t));
            for (const Star& star : stars) {
                const float d = length2((s - star.s) * size, (t - star.t) * size) / scale;  // 64-icon pixels
                c = mix(c, Colour{0.9f, 0.92f, 1.0f, 1}, star.brightness * gauss(d, 0.9f));
            }
            c = mix(c, Colour{0.04f, 0.03f, 0.05f, 1}, cover(t - ridgeHeight(s), 1.0f / size));
            // The orange ring and the disc's edge.
            c = mix(c, Colour{1.0f, 0.5f, 0.08f, 1}, cover(std::fabs(r - 0.915f) - 0.045f, pixel));
            const float disc = cover(r - 0.96f, pixel);

            // The letter as the title draws its letters: glow, dark rim, metal lit from the top left.
            c = mix(c, Colour{1.0f, 0.45f, 0.1f, 1}, 0.6f * glow.at(x, y));
            c = mix(c, Colour{0.08f, 0.02f, 0.0f, 1}, rim.at(x, y));
            const float v = clamp01((y - capBottom) / (capTop - capBottom));
            Colour fill = mix(Colour{0.55f, 0.08f, 0.02f, 1}, Colour{1.0f, 0.5f, 0.08f, 1}, smooth(0.0f, 0.5f, v));
            fill = mix(fill, Colour{1.0f, 0.95f, 0.8f, 1}, smooth(0.52f, 0.56f, v));
            fill = mix(fill, Colour{1.0f, 0.78f, 0.35f, 1}, smooth(0.6f, 1.0f, v));
            const float gx = relief.at(x + 1, y) - relief.at(x - 1, y), gy = relief.at(x, y + 1) - relief.at(x, y - 1);
            fill = scaled(fill, 0.55f + 0.5f * clamp01(1.0f + (-gx + gy) * 2.2f));
            c = mix(c, fill, letter.at(x, y));
            img.set(x, y, Colour{clamp01(c.r), clamp01(c.g), clamp01(c.b), disc});
        }
}

}  // namespace MediaGen
