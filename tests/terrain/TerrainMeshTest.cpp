// The terrain mesh: vertex order, positions, texture coordinates, seams and the three normal modes.
#include "game/terrain/Terrain.h"
#include "support/ByteFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using TestFiles::Bytes;
using Vertex = CTerrain::MeshVertex;

namespace {

// A raw grid of columns × rows samples given by height(c, r), 200 units wide and 30 high.
CTerrain* grid(int columns, int rows, const std::function<int(int, int)>& height, int normalMode)
{
    Bytes samples(columns * rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            samples[r * columns + c] = static_cast<unsigned char>(height(c, r));
    CTerrain* terrain = new CTerrain(TestFiles::write("grid.raw", samples).c_str(), columns, rows);
    terrain->size = 200.0f;
    terrain->heightScale = 30.0f;
    terrain->normalMode = normalMode;
    return terrain;
}

std::vector<Vertex> strip(const CTerrain& terrain, int column)
{
    std::vector<Vertex> vertices;
    terrain.meshStrip(column, vertices);
    return vertices;
}

}  // namespace

TEST(TerrainMesh, StripRunsDownOneColumnPairByPair)
{
    CTerrain* terrain = grid(2, 2, [](int c, int r) { return 51 * (c + 2 * r); }, 1);
    const std::vector<Vertex> vertices = strip(*terrain, 1);
    // Column 1 pairs grid columns 1 and 2 (= column 0 again); 100-unit cells from x, z = -100, +100.
    struct Expected {
        int c, r;
        float x, y, z;
    };
    const Expected expected[] = {
        {1, 0, 0, 6, 100}, {2, 0, 100, 0, 100}, {1, 1, 0, 18, 0},
        {2, 1, 100, 12, 0}, {1, 2, 0, 6, -100}, {2, 2, 100, 0, -100},
    };
    ASSERT_EQ(vertices.size(), std::size(expected));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        const Expected& e = expected[i];
        EXPECT_FLOAT_EQ(v.x, e.x) << i;
        EXPECT_FLOAT_EQ(v.y, e.y) << i;
        EXPECT_FLOAT_EQ(v.z, e.z) << i;
        EXPECT_FLOAT_EQ(v.colorS, e.c / 2.0f) << i;
        EXPECT_FLOAT_EQ(v.colorT, e.r / 2.0f) << i;
        EXPECT_EQ(v.detailS, e.c) << i;
        EXPECT_EQ(v.detailT, e.r) << i;
    }
    delete terrain;
}

TEST(TerrainMesh, FarEdgesTakeTheHeightsOfTheNearEdges)
{
    CTerrain* terrain = grid(4, 4, [](int c, int r) { return 17 * c + 40 * r + 3; }, 3);
    // Vertex (4, r) is the second of each pair in the last strip, vertex (0, r) the first in strip 0.
    const std::vector<Vertex> last = strip(*terrain, 3);
    const std::vector<Vertex> first = strip(*terrain, 0);
    for (int r = 0; r <= 4; ++r) {
        EXPECT_EQ(last[2 * r + 1].y, first[2 * r].y) << "row " << r;
        EXPECT_EQ(last[2 * r + 1].ny, first[2 * r].ny) << "row " << r;
    }
    // Vertex (c, 4) against vertex (c, 0).
    EXPECT_EQ(first[8].y, first[0].y);
    EXPECT_EQ(first[9].y, first[1].y);
    delete terrain;
}

TEST(TerrainMesh, FlatGroundFacesStraightUpInEveryNormalMode)
{
    for (int mode = 1; mode <= 3; ++mode) {
        CTerrain* terrain = grid(4, 4, [](int, int) { return 120; }, mode);
        for (int c = 0; c < 4; ++c)
            for (const Vertex& v : strip(*terrain, c)) {
                EXPECT_FLOAT_EQ(v.nx, 0.0f) << "mode " << mode;
                EXPECT_FLOAT_EQ(v.ny, 1.0f) << "mode " << mode;
                EXPECT_FLOAT_EQ(v.nz, 0.0f) << "mode " << mode;
            }
        delete terrain;
    }
}

TEST(TerrainMesh, SlopedNormalsLeanDownhill)
{
    // Heights rise with the column (towards +x) or with the row (towards -z in the world).
    const auto risingWithColumn = [](int c, int) { return 20 * c; };
    const auto risingWithRow = [](int, int r) { return 20 * r; };
    struct Case {
        const char* what;
        std::function<int(int, int)> height;
        int mode;
        float nxSign, nzSign;
    };
    const Case cases[] = {
        {"column slope, face normals", risingWithColumn, 2, -1, 0},
        {"column slope, smoothed normals", risingWithColumn, 3, -1, 0},
        {"row slope, face normals", risingWithRow, 2, 0, +1},
        {"row slope, smoothed normals", risingWithRow, 3, 0, +1},
    };
    for (const Case& k : cases) {
        CTerrain* terrain = grid(8, 8, k.height, k.mode);
        // An interior vertex, away from the wrap where the slope breaks: (3, 3), the 7th of strip 3.
        const Vertex v = strip(*terrain, 3)[6];
        EXPECT_GT(v.ny, 0.0f) << k.what;
        EXPECT_EQ(v.nx > 0 ? 1.0f : v.nx < 0 ? -1.0f : 0.0f, k.nxSign) << k.what << " nx " << v.nx;
        EXPECT_EQ(v.nz > 0 ? 1.0f : v.nz < 0 ? -1.0f : 0.0f, k.nzSign) << k.what << " nz " << v.nz;
        delete terrain;
    }
}

TEST(TerrainMesh, SmoothedNormalsSeeTheSlopeThroughTheProbeDistance)
{
    // W = 8, S = 200: e = 0.004; samples rise 20/255 per column. The smoothed normal sees a
    // slope of (20/255) / e, the face normal the true slope (20/255 × 30) / 25.
    CTerrain* smooth = grid(8, 8, [](int c, int) { return 20 * c; }, 3);
    CTerrain* faces = grid(8, 8, [](int c, int) { return 20 * c; }, 2);
    const Vertex s = strip(*smooth, 3)[6];
    const Vertex f = strip(*faces, 3)[6];
    EXPECT_NEAR(-s.nx / s.ny, (20.0f / 255) / 0.004f, 1e-3);
    EXPECT_NEAR(-f.nx / f.ny, (20.0f / 255 * 30) / 25, 1e-5);
    delete smooth;
    delete faces;
}
