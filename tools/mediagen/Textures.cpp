// Texture recipes: glows, sky, world surfaces and the cockpit's parts. Each is drawn as a function
// of the texel position in the units it is seen at, so stretched quads look right in the game.
#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Recipes.h"
#include "tools/mediagen/Shapes.h"

namespace MediaGen {

namespace {
const Colour kWhite{1, 1, 1, 1};
const Colour kClear{1, 1, 1, 0};

// Centred coordinates of a texel: x, y in [-1, 1] across the image.
void centred(float s, float t, float& x, float& y)
{
    x = s * 2 - 1;
    y = t * 2 - 1;
}

// A glow for additive drawing, fading to pure black before the edge so no square shows.
float window(float r) { float w = clamp01(1 - r * r); return w * w; }

Colour grey(float v) { return {v, v, v, 1}; }

// Composites a colour of coverage `a` over `base` (straight alpha).
Colour over(const Colour& base, const Colour& top, float a)
{
    float outA = a + base.a * (1 - a);
    if (outA <= 0) return {top.r, top.g, top.b, 0};
    auto ch = [&](float b, float t) { return (t * a + b * base.a * (1 - a)) / outA; };
    return {ch(base.r, top.r), ch(base.g, top.g), ch(base.b, top.b), outA};
}

// Hazard stripes: yellow and near-black diagonal bands; u, v in the same units as period.
Colour hazard(float u, float v, float period, float pixel)
{
    float p = (u + v) / period;
    float d = (std::fabs(p - std::floor(p) - 0.5f) - 0.25f) * period * 0.7071f;  // distance to a band edge
    return mix(Colour{0.92f, 0.70f, 0.08f, 1}, Colour{0.08f, 0.07f, 0.06f, 1}, cover(-d, pixel));
}
}  // namespace

// ---- Glows and sparks (BMP, additive: black is transparent) ----

void drawFlare(CRecipeContext& ctx)
{
    ctx.image.fill([](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float v = (gauss(r, 0.16f) + 0.55f * gauss(r, 0.45f)) * window(r);
        return grey(std::min(1.0f, v));
    });
}

void drawPointFlare(CRecipeContext& ctx)
{
    ctx.image.fill([](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float rays = (gauss(x, 0.025f) + gauss(y, 0.025f)) * gauss(r, 0.7f) * 0.35f;
        float diagonals = (gauss(x - y, 0.03f) + gauss(x + y, 0.03f)) * gauss(r, 0.4f) * 0.15f;
        float v = (gauss(r, 0.07f) + 0.45f * gauss(r, 0.22f) + 0.2f * gauss(r, 0.6f) + rays + diagonals) * window(r);
        return Colour{std::min(1.0f, v), std::min(1.0f, v * 0.97f), std::min(1.0f, v * 0.9f), 1};
    });
}

void drawSparkCross(CRecipeContext& ctx)
{
    ctx.image.fill([](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float v = gauss(r, 0.12f) + (gauss(x, 0.04f) * gauss(y, 0.6f) + gauss(y, 0.04f) * gauss(x, 0.6f)) * 0.9f;
        return grey(std::min(1.0f, v * window(r)));
    });
}

void drawSparkStar(CRecipeContext& ctx)
{
    ctx.image.fill([](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y), a = std::atan2(y, x);
        float rays = std::pow(std::fabs(std::cos(3 * a)), 24.0f) * gauss(r, 0.55f);
        float v = gauss(r, 0.1f) + 0.35f * gauss(r, 0.3f) + 0.8f * rays;
        return grey(std::min(1.0f, v * window(r)));
    });
}

void drawSparkRing(CRecipeContext& ctx)
{
    ctx.image.fill([](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float v = 0.8f * gauss(r - 0.55f, 0.09f) + gauss(r, 0.12f) + 0.2f * gauss(r, 0.4f);
        return grey(std::min(1.0f, v * window(r)));
    });
}

void drawSparkBurst(CRecipeContext& ctx)
{
    struct Speck { float x, y, size, light; };
    std::vector<Speck> specks;
    for (int i = 0; i < 14; ++i) {
        float angle = float(ctx.random.uniform()) * 2 * kPiFloat;
        float distance = float(ctx.random.range(0.15, 0.7));
        specks.push_back({std::cos(angle) * distance, std::sin(angle) * distance, float(ctx.random.range(0.03, 0.07)),
                          float(ctx.random.range(0.5, 1.0))});
    }
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float v = gauss(r, 0.14f) + 0.25f * gauss(r, 0.4f);
        for (const Speck& p : specks) v += p.light * gauss(length2(x - p.x, y - p.y), p.size);
        return grey(std::min(1.0f, v * window(r)));
    });
}

// A bolt lying along s: white-hot core, warm halo; alpha carries the glow.
void drawLaserBolt(CRecipeContext& ctx)
{
    const float aspect = float(ctx.image.width()) / ctx.image.height();
    ctx.image.fill([&](float s, float t) {
        float x = (s - 0.5f) * aspect, y = t - 0.5f;
        float d = std::max(0.0f, sdSegment(x, y, -aspect * 0.3f, 0, aspect * 0.3f, 0, 0.0f));
        float core = gauss(d, 0.07f), glow = gauss(d, 0.22f) * window(std::fabs(s - 0.5f) * 2);
        float a = clamp01(core + 0.6f * glow);
        Colour c = mix(Colour{1.0f, 0.45f, 0.3f, 1}, kWhite, clamp01(core * 1.2f));
        c.a = a;
        return c;
    });
}

// A beam section, seamless along s; bright line along the middle of t.
void drawLaserBeam(CRecipeContext& ctx)
{
    ctx.image.fill([&](float s, float t) {
        float y = t - 0.5f;
        float shimmer = 0.85f + 0.15f * std::sin(2 * kPiFloat * 3 * s) * std::sin(2 * kPiFloat * 5 * s + 1.0f);
        float core = gauss(y, 0.05f), glow = gauss(y, 0.2f) * shimmer;
        Colour c = mix(Colour{0.75f, 1.0f, 0.75f, 1}, kWhite, clamp01(core));
        c.a = clamp01(core + 0.55f * glow);
        return c;
    });
}

// A soft irregular mote; the game tints it with the fog colour at quarter opacity.
void drawDust(CRecipeContext& ctx)
{
    ctx.image.fill([](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float lumps = 0.75f + 0.25f * fractalNoise(s, t, 4, 3, 0.5f, 901);
        return Colour{1, 1, 1, clamp01(gauss(r, 0.55f) * lumps * window(r))};
    });
}

// One face of the star box, additive on the sky: faint stars in plenty, a few bright ones.
void drawStars(CRecipeContext& ctx)
{
    CImage& img = ctx.image;
    img.fill([](float, float) { return Colour{0, 0, 0, 1}; });
    const int count = img.width() * img.height() / 140;
    for (int i = 0; i < count; ++i) {
        float x = float(ctx.random.range(0, img.width())), y = float(ctx.random.range(0, img.height()));
        float u = float(ctx.random.uniform());
        float light = 0.18f + 0.82f * u * u * u * u * u;
        float warmth = float(ctx.random.uniform());
        Colour tint = warmth < 0.3f ? Colour{0.75f, 0.85f, 1.0f, 1} : (warmth > 0.8f ? Colour{1.0f, 0.88f, 0.7f, 1} : kWhite);
        float radius = light > 0.6f ? 0.9f + light : 0.6f;  // pixels
        int reach = int(std::ceil(radius * 2.5f));
        for (int j = -reach; j <= reach; ++j)
            for (int k = -reach; k <= reach; ++k) {
                int px = int(std::floor(x)) + k, py = int(std::floor(y)) + j;
                float d = length2(px + 0.5f - x, py + 0.5f - y);
                float v = light * gauss(d, radius);
                if (v < 0.004f) continue;
                img.addLight(px, py, Colour{tint.r, tint.g, tint.b, v});
            }
    }
}

// ---- World surfaces ----

void drawGround(CRecipeContext& ctx)
{
    ctx.image.fill([](float s, float t) {
        float broad = fractalNoise(s, t, 4, 4, 0.5f, 1101) * 0.5f + 0.5f;
        float pebbles = periodicValueNoise(s * 48, t * 48, 48, 1102);
        float stones = smooth(0.72f, 0.8f, periodicValueNoise(s * 16, t * 16, 16, 1103));
        Colour c = mix(Colour{0.42f, 0.30f, 0.22f, 1}, Colour{0.58f, 0.47f, 0.37f, 1}, broad);
        c = mix(c, Colour{0.62f, 0.58f, 0.54f, 1}, stones * 0.6f);
        return scaled(c, 0.85f + 0.3f * pebbles);
    });
}

// Door plates seen 6 units wide and 2 high (t = 0 at the top of the upper door, 1 at its lower
// edge; the lower door the same way down). The black level number is printed on the plate's
// middle, so that stays light.
void drawLaunchDoor(CRecipeContext& ctx)
{
    const float W = 6, H = 2;
    const float pixel = W / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float u = s * W, v = t * H;
        float brushed = periodicValueNoise(s * 4, t * 160, 4, 1201) * 0.5f + periodicValueNoise(s * 16, t * 320, 16, 1202) * 0.5f;
        Colour c = scaled(Colour{0.58f, 0.60f, 0.62f, 1}, 0.9f + 0.12f * brushed);
        // The middle plate, a shade lighter, framed by a recessed groove.
        float plate = sdBox(u - 3, v - 1, 2.1f, 0.62f, 0.08f);
        c = mix(c, Colour{0.70f, 0.71f, 0.72f, 1}, cover(plate, pixel) * 0.8f);
        float groove = std::fabs(plate) - 0.025f;
        c = mix(c, Colour{0.22f, 0.23f, 0.25f, 1}, cover(groove, pixel));
        float lip = std::fabs(plate + 0.045f) - 0.012f;  // lit lip inside the groove
        c = mix(c, Colour{0.85f, 0.86f, 0.88f, 1}, cover(lip, pixel) * 0.7f);
        // Seams between the side plates.
        for (float seam : {0.85f, 5.15f}) c = mix(c, Colour{0.2f, 0.21f, 0.23f, 1}, cover(std::fabs(u - seam) - 0.02f, pixel));
        // Rivets along the seams and the edges.
        float rivet = 1e9f;
        for (float line : {0.5f, 1.5f}) {
            float cu = std::round((u - 0.125f) / 0.25f) * 0.25f + 0.125f;
            rivet = std::min(rivet, length2(u - cu, v - line));
        }
        for (float col : {0.6f, 5.4f}) {
            float cv = std::round((v - 0.125f) / 0.25f) * 0.25f + 0.125f;
            if (cv > 0.3f && cv < 1.7f) rivet = std::min(rivet, length2(u - col, v - cv));
        }
        if (rivet < 0.06f) {
            float shade = 0.75f + 0.6f * clamp01(0.5f - (rivet / 0.045f) * 0.5f);
            c = mix(c, grey(shade * 0.7f), cover(rivet - 0.035f, pixel));
        }
        // Hazard bands along both long edges (the doors' meeting edge and their outer edge).
        float edge = std::min(v, H - v);
        if (edge < 0.2f) c = mix(c, hazard(u, v, 0.32f, pixel), cover(edge - 0.16f, pixel));
        // Grime gathering towards the edges.
        float grime = fractalNoise(s, t, 6, 4, 0.55f, 1203) * 0.5f + 0.5f;
        c = scaled(c, 1.0f - 0.25f * grime * smooth(0.5f, 0.0f, edge) - 0.08f * grime);
        return c;
    });
}

// Tunnel wall panels: a 2 × 2 grid of bevelled plates with vents and a light strip.
void drawLaunchTunnel(CRecipeContext& ctx)
{
    const float pixel = 1.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float grime = fractalNoise(s, t, 4, 4, 0.5f, 1301) * 0.5f + 0.5f;
        Colour c = scaled(Colour{0.36f, 0.39f, 0.43f, 1}, 0.9f + 0.15f * grime);
        float cs = s - std::floor(s * 2) * 0.5f - 0.25f, ct = t - std::floor(t * 2) * 0.5f - 0.25f;
        float panel = sdBox(cs, ct, 0.225f, 0.225f, 0.02f);
        // Bevel: lit from above-left on the panel rim, shadowed below-right.
        float rim = clamp01(-panel / 0.02f);
        float light = (ct - cs) > 0 ? 1.18f : 0.82f;
        c = scaled(c, rim < 1 ? light : 1.0f);
        c = mix(c, Colour{0.12f, 0.13f, 0.15f, 1}, 1 - cover(panel, pixel));  // seams between plates
        // Vent slots in the lower plates.
        if (t < 0.5f) {
            float slots = sdBox(cs, ct, 0.14f, 0.1f);
            float rows = std::fabs(std::fmod(ct + 1.0f, 0.04f) - 0.02f) - 0.008f;
            if (slots < 0) c = mix(c, Colour{0.06f, 0.06f, 0.07f, 1}, cover(rows, pixel));
        }
        // A glowing strip across the top plates.
        if (t > 0.5f) {
            float strip = sdBox(cs, ct, 0.16f, 0.018f, 0.01f);
            c = mix(c, Colour{1.0f, 0.93f, 0.75f, 1}, cover(strip, pixel));
            c.r += 0.25f * gauss(std::max(0.0f, strip), 0.03f);
            c.g += 0.22f * gauss(std::max(0.0f, strip), 0.03f);
            c.b += 0.15f * gauss(std::max(0.0f, strip), 0.03f);
        }
        // Bolts in the panel corners.
        float bolt = length2(std::fabs(cs) - 0.19f, std::fabs(ct) - 0.19f);
        c = mix(c, Colour{0.55f, 0.57f, 0.6f, 1}, cover(bolt - 0.012f, pixel));
        return c;
    });
}

// Hull of a saucer, wrapped on a sphere: s around it, t from the lower pole (0) to the upper (1).
// The rim at t = 0.5 carries a band of lit ports.
void drawSaucerHull(CRecipeContext& ctx)
{
    const float pixel = 1.0f / ctx.image.height();
    ctx.image.fill([&](float s, float t) {
        float band = std::fabs(t - 0.5f);
        float sheen = 0.8f + 0.25f * std::cos(t * kPiFloat * 2);
        Colour c = scaled(Colour{0.55f, 0.57f, 0.66f, 1}, sheen);
        float plates = std::fabs(std::fmod(s * 16 + 16, 1.0f) - 0.5f);
        c = scaled(c, 1.0f - 0.35f * cover(0.47f - plates, 0.02f * 16) * smooth(0.06f, 0.12f, band));
        for (float ring : {0.18f, 0.3f, 0.42f}) c = scaled(c, 1.0f - 0.4f * cover(std::fabs(band - ring) - 0.004f, pixel));
        if (band < 0.06f) {
            c = mix(c, Colour{0.18f, 0.17f, 0.24f, 1}, cover(band - 0.045f, pixel));
            float port = length2((std::fmod(s * 24 + 24, 1.0f) - 0.5f) / 24 * 2, t - 0.5f);
            float glow = cover(port - 0.012f, pixel) + 0.5f * gauss(port, 0.02f);
            c = mix(c, Colour{0.6f, 1.0f, 0.9f, 1}, clamp01(glow));
        }
        float pole = std::min(t, 1 - t);
        c = mix(c, Colour{0.2f, 0.2f, 0.26f, 1}, smooth(0.08f, 0.03f, pole));
        float wear = fractalNoise(s, t, 8, 4, 0.5f, 1401) * 0.5f + 0.5f;
        return scaled(c, 0.9f + 0.15f * wear);
    });
}

// ---- Cockpit ----

// Gun sight, drawn additively in green: broken ring, ticks, centre dot (white on black).
void drawReticle(CRecipeContext& ctx)
{
    const float pixel = 2.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float ring = std::fabs(r - 0.62f) - 0.025f;
        if (std::fabs(x) < 0.16f || std::fabs(y) < 0.16f) ring = 1;  // gaps on the axes
        float d = ring;
        d = std::min(d, sdSegment(x, y, 0.2f, 0, 0.48f, 0, 0.022f));
        d = std::min(d, sdSegment(x, y, -0.2f, 0, -0.48f, 0, 0.022f));
        d = std::min(d, sdSegment(x, y, 0, 0.2f, 0, 0.48f, 0.022f));
        d = std::min(d, sdSegment(x, y, 0, -0.2f, 0, -0.38f, 0.022f));
        d = std::min(d, r - 0.035f);
        for (int k = 0; k < 4; ++k) {  // outer chevrons on the diagonals
            float a = kPiFloat * 0.25f + k * kPiFloat * 0.5f, ca = std::cos(a), sa = std::sin(a);
            float px = x * ca + y * sa, py = -x * sa + y * ca;
            d = std::min(d, sdSegment(std::fabs(py), px, 0, 0.8f, 0.06f, 0.74f, 0.018f));
        }
        float v = cover(d, pixel) + 0.25f * gauss(std::max(0.0f, d), 0.03f);
        return grey(clamp01(v) * window(r * 0.95f));
    });
}

// Cockpit panel: opaque at t = 0 (the screen edge), clear at t = 1 (towards the view).
void drawHudFade(CRecipeContext& ctx)
{
    ctx.image.fill([](float s, float t) {
        float brushed = periodicValueNoise(s * 2, t * 96, 2, 1601) * 0.5f + periodicValueNoise(s * 8, t * 128, 8, 1602) * 0.5f;
        Colour c = scaled(Colour{0.15f, 0.17f, 0.20f, 1}, 0.85f + 0.2f * brushed + 0.25f * t);
        c = mix(c, Colour{0.45f, 0.5f, 0.56f, 1}, gauss(t - 0.52f, 0.012f) * 0.6f);  // rolled edge highlight
        c.a = 0.95f * (1.0f - smooth(0.5f, 1.0f, t));
        return c;
    });
}

// Backing of the small screens: a dark recess in a bevelled, round-cornered bezel.
void drawHudVisualBg(CRecipeContext& ctx)
{
    const float pixel = 2.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float outer = sdBox(x, y, 0.98f, 0.98f, 0.16f);
        float inner = sdBox(x, y, 0.84f, 0.84f, 0.08f);
        float rim = clamp01(-outer / 0.14f);
        Colour bezel = scaled(Colour{0.28f, 0.31f, 0.35f, 1}, 0.75f + 0.5f * clamp01(0.5f + (y - x) * 0.35f) * (1 - rim * 0.3f));
        Colour screen = scaled(Colour{0.02f, 0.05f, 0.05f, 1}, 1.0f + 0.6f * clamp01(-inner * 2));
        Colour c = mix(bezel, screen, cover(inner, pixel));
        c = mix(c, Colour{0, 0, 0, 1}, cover(std::fabs(inner) - 0.015f, pixel) * 0.8f);
        c.a = cover(outer, pixel);
        return c;
    });
}

// Glass over the small screen: scan lines, a glare and dark corners; mostly clear.
void drawHudVisualFg(CRecipeContext& ctx)
{
    const int h = ctx.image.height();
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        int row = int(t * h);
        float scan = (row % 4 == 0) ? 0.28f : 0.0f;
        float corner = 0.7f * smooth(0.55f, 1.05f, length2(x * 0.9f, y));
        float dark = std::max(scan, corner);
        float glare = 0.16f * gauss(x + y * 0.6f - 0.55f, 0.18f) * smooth(-0.2f, 0.6f, y) + 0.08f * gauss(y - 0.85f, 0.08f);
        return over(Colour{0, 0, 0, dark}, kWhite, glare);
    });
}

// Gauge back, seen 20 wide and 100 high: dark, with scale ticks every tenth.
void drawHudGaugeBg(CRecipeContext& ctx)
{
    const float pixelT = 1.0f / ctx.image.height(), pixelS = 1.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        Colour c = scaled(Colour{0.05f, 0.06f, 0.075f, 1}, 0.9f + 0.25f * s);
        float tick = std::fabs(t * 10 - std::round(t * 10)) / 10;
        bool major = int(std::lround(t * 10)) % 5 == 0;
        float tickLength = major ? 0.35f : 0.22f;
        float side = std::min(s, 1 - s);
        float d = std::max(tick - pixelT * 0.8f, side - tickLength);
        c = mix(c, Colour{0.4f, 0.45f, 0.5f, 1}, cover(d, pixelS) * 0.8f);
        c = mix(c, Colour{0.25f, 0.28f, 0.32f, 1}, cover(side - pixelS, pixelS));
        return c;
    });
}

// Gauge frame with a clear middle. s runs across the gauge (its 10-unit width, or down the
// loading bar's end), t along it (90 units, or the bar's 200).
void drawHudGaugeFg(CRecipeContext& ctx)
{
    const float pixelS = 1.0f / ctx.image.width(), pixelT = 1.0f / ctx.image.height();
    ctx.image.fill([&](float s, float t) {
        float ds = std::min(s, 1 - s) / 0.17f, dt = std::min(t, 1 - t) / 0.028f;  // 1 at the inner edge
        float edge = std::min(ds, dt);
        float frameCover = clamp01((1 - edge) / std::max(pixelS / 0.17f, pixelT / 0.028f) + 0.5f);
        // Rounded metal: bright along the outer rim, darker towards the inner lip.
        float shade = 0.45f + 0.45f * (1 - std::fabs(edge - 0.4f) * 1.4f);
        Colour metal = grey(clamp01(shade));
        metal.b += 0.05f;
        Colour c = over(Colour{1, 1, 1, 0}, metal, frameCover);
        float lip = std::fabs(edge - 1.0f) * std::min(0.17f / pixelS, 0.028f / pixelT);
        c = over(c, Colour{0, 0, 0, 1}, clamp01(1.2f - lip) * 0.7f);
        float sheen = 0.14f * gauss(s - 0.35f, 0.06f) * (edge >= 1 ? 1.0f : 0.0f);
        return over(c, kWhite, sheen);
    });
}

// Lamp socket: drawn in black, so only its alpha shape matters.
void drawHudDotBg(CRecipeContext& ctx)
{
    const float pixel = 2.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float a = cover(r - 0.86f, pixel) * 0.75f + cover(std::fabs(r - 0.8f) - 0.06f, pixel) * 0.25f;
        return Colour{1, 1, 1, clamp01(a)};
    });
}

// Glowing round lamp, tinted by the game: white-hot centre, soft halo, a glint.
void drawHudDot(CRecipeContext& ctx)
{
    const float pixel = 2.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        float body = cover(r - 0.62f, pixel);
        float glow = 0.45f * gauss(std::max(0.0f, r - 0.62f), 0.18f);
        float light = 0.75f + 0.25f * gauss(r, 0.35f);
        Colour c = grey(light);
        c = mix(c, kWhite, gauss(length2(x + 0.22f, y - 0.25f), 0.14f) * 0.9f);
        c.a = clamp01(body + glow);
        return c;
    });
}

// Map scope glass: rings, cross hairs and a fine grid, the craft's chevron in the middle, clear in
// between; dark beyond the outer ring so the scope reads round.
void drawScannerFg(CRecipeContext& ctx)
{
    const float pixel = 2.0f / ctx.image.width();
    const Colour line{0.75f, 1.0f, 0.75f, 1};
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float r = length2(x, y);
        Colour c{0, 0, 0, 0.85f * smooth(0.9f, 1.0f, r)};
        float gridX = std::fabs(x * 4 - std::round(x * 4)) / 4, gridY = std::fabs(y * 4 - std::round(y * 4)) / 4;
        c = over(c, line, cover(std::min(gridX, gridY) - pixel * 0.3f, pixel) * 0.12f * (r < 0.9f));
        c = over(c, line, cover(std::min(std::fabs(x), std::fabs(y)) - pixel * 0.4f, pixel) * 0.3f * (r < 0.9f));
        for (float ring : {0.3f, 0.6f}) c = over(c, line, cover(std::fabs(r - ring) - pixel * 0.4f, pixel) * 0.35f);
        c = over(c, line, cover(std::fabs(r - 0.9f) - pixel * 0.8f, pixel) * 0.8f);
        float chevron = std::min(sdSegment(x, y, 0, 0.07f, -0.05f, -0.05f, 0.012f), sdSegment(x, y, 0, 0.07f, 0.05f, -0.05f, 0.012f));
        c = over(c, kWhite, cover(chevron, pixel) * 0.9f);
        return c;
    });
}

// Map marker: a white cross with a dark rim, tinted red or yellow by the game.
void drawMapSymbolCross(CRecipeContext& ctx)
{
    const float pixel = 2.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float d = std::min(sdSegment(x, y, -0.6f, -0.6f, 0.6f, 0.6f, 0.16f), sdSegment(x, y, -0.6f, 0.6f, 0.6f, -0.6f, 0.16f));
        Colour c = over(Colour{0, 0, 0, 0}, Colour{0, 0, 0, 1}, cover(d - 0.14f, pixel) * 0.8f);
        return over(c, kWhite, cover(d, pixel));
    });
}

namespace {
// A person: round head over rounded shoulders; signed distance in centred units.
float pilotShape(float x, float y)
{
    float head = length2(x, y - 0.38f) - 0.26f;
    float body = sdBox(x, y + 0.42f, 0.5f, 0.34f, 0.3f);
    return std::min(head, body);
}
}  // namespace

void drawPilotSymbol(CRecipeContext& ctx)
{
    const float pixel = 2.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float d = std::fabs(pilotShape(x, y) + 0.05f) - 0.07f;
        Colour c{1, 1, 1, 0.25f * gauss(std::max(0.0f, d), 0.12f)};
        return over(c, kWhite, cover(d, pixel));
    });
}

void drawPilotSymbolSolid(CRecipeContext& ctx)
{
    const float pixel = 2.0f / ctx.image.width();
    ctx.image.fill([&](float s, float t) {
        float x, y;
        centred(s, t, x, y);
        float d = pilotShape(x, y);
        Colour c{1, 1, 1, 0.25f * gauss(std::max(0.0f, d), 0.12f)};
        return over(c, kWhite, cover(d, pixel));
    });
}

// Seamless TV noise: grains, rolling bands and a few streaks; alpha follows the brightness so
// the picture beneath shows through.
void drawStatic(CRecipeContext& ctx)
{
    CImage& img = ctx.image;
    std::vector<float> rowLevel(size_t(img.height())), rowStreak(size_t(img.height()));
    for (int y = 0; y < img.height(); ++y) {
        rowLevel[size_t(y)] = float(ctx.random.range(0.8, 1.1)) + 0.15f * std::sin(2 * kPiFloat * 3 * y / img.height());
        rowStreak[size_t(y)] = ctx.random.uniform() < 0.04 ? float(ctx.random.range(0.3, 0.6)) : 0.0f;
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float grain = float(ctx.random.uniform());
            float v = clamp01(grain * grain * 0.8f * rowLevel[size_t(y)] + rowStreak[size_t(y)] * float(ctx.random.uniform()));
            img.set(x, y, Colour{v, v, v, 0.2f + 0.6f * v});
        }
}

}  // namespace MediaGen
