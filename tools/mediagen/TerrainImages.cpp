// The two height maps and the textures drawn from the same landscape.
#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Recipes.h"
#include "tools/mediagen/Shapes.h"

namespace MediaGen {

namespace {
const float kHeightScale = 30.0f;  // world units of a full-height sample
const float kPlanetSize = 200.0f;  // world units across the map, both ways

void drawField(CImage& image, const CHeightField& field)
{
    const int n = field.size();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            float v = field.at(c, r);
            image.set(c, n - 1 - r, {v, v, v, 1});  // image row 0 is the picture's bottom row
        }
}

// Light falling on the ground at grid point (c, r), for shading baked into the textures: the
// game's own vertex normals are soft, so the relief has to show in the colour. 1 on flat ground.
float hillShade(const CHeightField& field, float c, float r)
{
    const float cell = kPlanetSize / field.size();
    float dhdx = (field.sample(c + 0.5f, r) - field.sample(c - 0.5f, r)) * kHeightScale / cell;
    float dhdz = -(field.sample(c, r + 0.5f) - field.sample(c, r - 0.5f)) * kHeightScale / cell;
    // Surface normal (−dh/dx, 1, −dh/dz); light from high in the sky, a little towards +x and −z.
    float nx = -dhdx, ny = 1, nz = -dhdz;
    float len = std::sqrt(nx * nx + ny * ny + nz * nz);
    const float lx = 0.45f, ly = 0.85f, lz = -0.28f;
    float ndl = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / len);
    return (0.5f + 0.5f * ndl) / (0.5f + 0.5f * ly);
}

float slopeAt(const CHeightField& field, float c, float r)  // world rise per world unit
{
    const float cell = kPlanetSize / field.size();
    float gx = (field.sample(c + 0.5f, r) - field.sample(c - 0.5f, r));
    float gz = (field.sample(c, r + 0.5f) - field.sample(c, r - 0.5f));
    return std::sqrt(gx * gx + gz * gz) * kHeightScale / cell;
}
}  // namespace

void drawMap(CRecipeContext& ctx) { drawField(ctx.image, ctx.landscape()); }

void drawMapHalf(CRecipeContext& ctx) { drawField(ctx.image, ctx.landscape().halved()); }

// Stretched once over the terrain: s along world +x, t from the picture's top row (world z = +100)
// towards −z, so texel row j covers grid row j × 256 / height.
void drawTerrainColour(CRecipeContext& ctx)
{
    const CHeightField& field = ctx.landscape();
    // Darker dusty valley floors, lighter rock with height: the relief reads even in flat light.
    const Colour soil{0.40f, 0.27f, 0.18f, 1}, scrub{0.29f, 0.28f, 0.17f, 1}, rock{0.48f, 0.41f, 0.36f, 1};
    const Colour highland{0.64f, 0.55f, 0.45f, 1}, peak{0.88f, 0.85f, 0.82f, 1}, cliff{0.40f, 0.34f, 0.30f, 1};
    ctx.image.fill([&](float s, float t) {
        float c = s * field.size(), r = t * field.size();  // mesh vertex (c, r) has s = c / W, t = r / W
        float u = s, v = t;
        float jitter = fractalNoise(u, v, 16, 4, 0.55f, 301) * 0.05f;
        float h = field.sample(c, r) + jitter;
        float patch = fractalNoise(u, v, 24, 3, 0.5f, 302) * 0.5f + 0.5f;
        Colour base = mix(soil, scrub, smooth(0.45f, 0.7f, patch));
        base = mix(base, rock, smooth(0.16f, 0.32f, h));
        base = mix(base, highland, smooth(0.45f, 0.62f, h));
        base = mix(base, peak, smooth(0.80f, 0.92f, h));
        float slope = slopeAt(field, c, r);
        base = mix(base, cliff, smooth(0.7f, 1.6f, slope) * 0.6f);
        float strata = 1.0f + 0.06f * std::sin(h * 140.0f) * smooth(0.3f, 0.8f, slope);
        float grain = 0.88f + 0.24f * (fractalNoise(u, v, 128, 3, 0.5f, 303) * 0.5f + 0.5f);
        return scaled(base, hillShade(field, c, r) * strata * grain);
    });
}

// The cockpit map: s along world +x, t along world +z (opposite to the colour texture's t).
void drawTerrainOverview(CRecipeContext& ctx)
{
    const CHeightField& field = ctx.landscape();
    const int n = field.size();
    const Colour low{0.10f, 0.30f, 0.28f, 1}, mid{0.38f, 0.52f, 0.26f, 1}, high{0.70f, 0.60f, 0.38f, 1}, top{0.97f, 0.95f, 0.90f, 1};
    ctx.image.fill([&](float s, float t) {
        float c = s * n, r = (1.0f - t) * n;
        float h = field.sample(c, r);
        Colour base = mix(low, mid, smooth(0.1f, 0.4f, h));
        base = mix(base, high, smooth(0.4f, 0.7f, h));
        base = mix(base, top, smooth(0.75f, 0.95f, h));
        // Contour every tenth of full height, about one texel wide whatever the slope.
        float gradient = std::max(1e-4f, slopeAt(field, c, r) * (kPlanetSize / n) / kHeightScale * n / ctx.image.width());
        float band = h * 10.0f;
        float distance = std::fabs(band - std::round(band)) / 10.0f / gradient;  // texels
        float line = 1.0f - 0.35f * cover(distance - 0.5f, 1.0f);
        return scaled(base, (0.55f + 0.45f * hillShade(field, c, r)) * line);
    });
}

// Repeated once per terrain cell and multiplied into the colour: bright, tileable grain.
void drawTerrainDetail(CRecipeContext& ctx)
{
    ctx.image.fill([&](float s, float t) {
        float coarse = fractalNoise(s, t, 4, 3, 0.5f, 401) * 0.5f + 0.5f;
        float fine = periodicValueNoise(s * 64, t * 64, 64, 402);
        float cracks = 1.0f - std::fabs(periodicNoise(s * 8, t * 8, 8, 403));
        float v = 0.82f + 0.10f * coarse + 0.08f * fine - 0.05f * smooth(0.93f, 0.99f, cracks);
        return Colour{v, v * 0.98f, v * 0.95f, 1};
    });
}

}  // namespace MediaGen
