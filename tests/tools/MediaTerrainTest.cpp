// The generated landscape: both maps through the game's terrain reader, and the textures drawn
// from it through the texture reader.
#include "engine/TzGLImageReader.h"
#include "game/terrain/Terrain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using Tz::OpenGL::TgaImage;

namespace {

const float kLevel = 1.0f / 255.0f;  // one step of the 8-bit maps

int level(const CTerrain& t, int c, int r) { return int(std::lround(t.sampleGrid(c, r) * 255.0f)); }

// Pearson correlation of two equally long series.
double correlation(const std::vector<double>& a, const std::vector<double>& b)
{
    const double n = double(a.size());
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) ma += a[i] / n, mb += b[i] / n;
    double sab = 0, saa = 0, sbb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sab += (a[i] - ma) * (b[i] - mb);
        saa += (a[i] - ma) * (a[i] - ma);
        sbb += (b[i] - mb) * (b[i] - mb);
    }
    return sab / std::sqrt(saa * sbb);
}

// How well a texture's brightness follows the ground, when texel (s, t) is taken to show grid
// point (column, row) = place(s, t).
double brightnessFollowsHeight(const TgaImage& image, const CTerrain& map,
                               const std::function<void(float s, float t, int& c, int& r)>& place)
{
    std::vector<double> light, height;
    const int bytes = image.bitsPerPixel / 8;
    for (int y = 4; y < image.height; y += 8)
        for (int x = 4; x < image.width; x += 8) {
            const unsigned char* p = &image.pixels[(std::size_t(y) * image.width + x) * bytes];
            int c, r;
            place((x + 0.5f) / image.width, (y + 0.5f) / image.height, c, r);
            light.push_back(0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2]);
            height.push_back(map.sampleGrid(c, r));
        }
    return correlation(light, height);
}

class MediaTerrain : public ::testing::Test {
protected:
    CTerrain map{"media/terrains/map.bmp"};
    CTerrain half{"media/terrains/map128.bmp"};
};

}  // namespace

TEST_F(MediaTerrain, BothMapsLoadAsSquareGrids)
{
    ASSERT_TRUE(map.hasSamples());
    ASSERT_TRUE(half.hasSamples());
    EXPECT_EQ(map.columns(), 256);
    EXPECT_EQ(map.rows(), 256);
    EXPECT_EQ(half.columns(), 128);
    EXPECT_EQ(half.rows(), 128);
}

// The planet wraps: crossing an edge of the map is no rougher than any step inside it.
TEST_F(MediaTerrain, GroundContinuesSmoothlyAcrossEveryEdge)
{
    for (const CTerrain* t : {&map, &half}) {
        const int n = t->columns();
        int inside = 0, seam = 0;
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k + 1 < n; ++k) {
                inside = std::max(inside, std::abs(level(*t, k + 1, i) - level(*t, k, i)));
                inside = std::max(inside, std::abs(level(*t, i, k + 1) - level(*t, i, k)));
            }
            seam = std::max(seam, std::abs(level(*t, 0, i) - level(*t, n - 1, i)));
            seam = std::max(seam, std::abs(level(*t, i, 0) - level(*t, i, n - 1)));
        }
        EXPECT_LE(seam, inside) << n << " × " << n;
        EXPECT_GT(inside, 0);
    }
}

// The low-detail map is the same landscape: every sample lies within the heights around the
// matching point of the full map, and on average close to it (steep flanks differ most, since
// the half map averages them).
TEST_F(MediaTerrain, HalfMapIsTheFullMapAtHalfResolution)
{
    double totalDifference = 0;
    for (int r = 0; r < 128; ++r)
        for (int c = 0; c < 128; ++c) {
            int lo = 255, hi = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) {
                    lo = std::min(lo, level(map, 2 * c + i, 2 * r + j));
                    hi = std::max(hi, level(map, 2 * c + i, 2 * r + j));
                }
            const int h = level(half, c, r);
            ASSERT_GE(h, lo - 1) << c << ", " << r;
            ASSERT_LE(h, hi + 1) << c << ", " << r;
            totalDifference += std::abs(h - level(map, 2 * c, 2 * r));
        }
    EXPECT_LT(totalDifference / (128 * 128), 5.0);
}

// Level population draws random points until the ground suits: turrets need ground at half
// height or more, pilots ground below 0.7 of it (and a place flat enough to walk and land).
// Every 50 × 50-unit window, wherever it lies, must offer both.
TEST_F(MediaTerrain, EveryRegionHasTurretAndPilotSites)
{
    const int n = map.columns(), window = n / 4;  // 200 units across the map
    std::vector<char> turret(std::size_t(n) * n), pilot(std::size_t(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const float h = map.sampleGrid(c, r);
            float around = 0, steepest = 0;
            for (int j = -2; j <= 2; ++j)
                for (int i = -2; i <= 2; ++i) around += map.sampleGrid(c + i, r + j) / 25.0f;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) steepest = std::max(steepest, std::fabs(map.sampleGrid(c + i, r + j) - h));
            // Turret: high ground on a ridge or plateau (not below its surroundings).
            turret[std::size_t(r) * n + c] = h >= 0.5f && h >= around - kLevel;
            // Pilot: low enough, and no step to a neighbour above a slope of about 0.75.
            pilot[std::size_t(r) * n + c] = h < 0.7f && steepest <= 5 * kLevel;
        }
    for (int r0 = 0; r0 < n; r0 += window / 2)
        for (int c0 = 0; c0 < n; c0 += window / 2) {
            int turrets = 0, pilots = 0;
            for (int r = r0; r < r0 + window; ++r)
                for (int c = c0; c < c0 + window; ++c) {
                    turrets += turret[std::size_t(r % n) * n + c % n];
                    pilots += pilot[std::size_t(r % n) * n + c % n];
                }
            const int enough = window * window / 100;  // 1 % of the window
            EXPECT_GE(turrets, enough) << "window at column " << c0 << ", row " << r0;
            EXPECT_GE(pilots, enough) << "window at column " << c0 << ", row " << r0;
        }
}

// The colour texture is stretched with s = column / 256 and t = row / 256 (t from the map's top
// row); the cockpit overview with s = (x + 100) / 200 and t = (z + 100) / 200, so its t runs the
// other way. Each must follow the relief in its own orientation and not in the other.
TEST_F(MediaTerrain, TerrainTexturesFollowTheReliefInTheirOwnOrientation)
{
    TgaImage colour, overview;
    ASSERT_EQ(Tz::OpenGL::readTextureFile("media/textures/terrain.tga", colour), nullptr);
    ASSERT_EQ(Tz::OpenGL::readTextureFile("media/textures/terrainheight.tga", overview), nullptr);
    auto colourPlace = [](float s, float t, int& c, int& r) { c = int(s * 256), r = int(t * 256); };
    auto overviewPlace = [](float s, float t, int& c, int& r) { c = int(s * 256), r = int((1 - t) * 256); };
    EXPECT_GT(brightnessFollowsHeight(colour, map, colourPlace), 0.5);
    EXPECT_LT(brightnessFollowsHeight(colour, map, overviewPlace), 0.2);
    EXPECT_GT(brightnessFollowsHeight(overview, map, overviewPlace), 0.5);
    EXPECT_LT(brightnessFollowsHeight(overview, map, colourPlace), 0.2);
}

// The detail texture multiplies the terrain's colour: it must stay bright and tile seamlessly.
TEST(MediaTerrainDetail, DetailGrainIsBrightAndTiles)
{
    TgaImage detail;
    ASSERT_EQ(Tz::OpenGL::readTextureFile("media/textures/terraindetail.tga", detail), nullptr);
    const int w = detail.width, h = detail.height;
    auto grey = [&](int x, int y) { return int(detail.pixels[(std::size_t(y) * w + x) * 3 + 1]); };
    double mean = 0;
    int inside = 0, seam = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            mean += grey(x, y) / double(w * h);
            if (x + 1 < w) inside = std::max(inside, std::abs(grey(x + 1, y) - grey(x, y)));
            if (y + 1 < h) inside = std::max(inside, std::abs(grey(x, y + 1) - grey(x, y)));
        }
    for (int i = 0; i < w; ++i) seam = std::max({seam, std::abs(grey(0, i) - grey(w - 1, i)), std::abs(grey(i, 0) - grey(i, h - 1))});
    EXPECT_GT(mean, 190.0);
    EXPECT_LE(seam, inside);
}
