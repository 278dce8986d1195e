// The heightmap: bitmap reading and its checks, orientation, wrapping, interpolation, world heights.
#include "game/terrain/TerrainGrid.h"
#include "support/ByteFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using TestFiles::Bytes;

namespace {

// An 8-bit bitmap: headers, a 1024-byte palette, then the given pixels (rows bottom to top).
struct Heightmap {
    std::int32_t width = 4;
    std::int32_t height = 4;
    int bitCount = 8;
    std::int32_t imageSize = 16;
    Bytes pixels = Bytes(16, 0);

    Bytes bytes() const
    {
        Bytes file(1078 + pixels.size(), 0);
        file[0] = 'B';
        file[1] = 'M';
        TestFiles::putLe32(file, 14, 40);
        TestFiles::putLe32(file, 18, width);
        TestFiles::putLe32(file, 22, height);
        TestFiles::putLe16(file, 26, 1);
        TestFiles::putLe16(file, 28, bitCount);
        TestFiles::putLe32(file, 34, imageSize);
        std::copy(pixels.begin(), pixels.end(), file.begin() + 1078);
        return file;
    }
};

// Loads a terrain from the bytes and returns what it printed on standard output.
std::string loadPrinting(const std::string& path, CTerrainGrid*& terrain)
{
    ::testing::internal::CaptureStdout();
    terrain = new CTerrainGrid(path.c_str());
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

// Bitmap of 4 x 4 whose file row i (from the bottom) holds 10*i + column.
CTerrainGrid* loadRamp()
{
    Heightmap map;
    for (int i = 0; i < 16; ++i)
        map.pixels[i] = static_cast<unsigned char>(10 * (i / 4) + i % 4);
    CTerrainGrid* terrain = nullptr;
    EXPECT_EQ(loadPrinting(TestFiles::write("ramp.bmp", map.bytes()), terrain), "");
    return terrain;
}

}  // namespace

TEST(Heightmap, TopRowOfThePictureBecomesGridRowZero)
{
    CTerrainGrid* terrain = loadRamp();
    ASSERT_TRUE(terrain->hasSamples());
    EXPECT_EQ(terrain->columns(), 4);
    EXPECT_EQ(terrain->rows(), 4);
    EXPECT_FLOAT_EQ(terrain->sampleGrid(0, 3), 0 / 255.0f);    // bottom-left pixel
    EXPECT_FLOAT_EQ(terrain->sampleGrid(0, 0), 30 / 255.0f);   // top-left pixel
    EXPECT_FLOAT_EQ(terrain->sampleGrid(3, 0), 33 / 255.0f);   // top-right pixel
    EXPECT_FLOAT_EQ(terrain->sampleGrid(2, 1), 22 / 255.0f);
    delete terrain;
}

TEST(Heightmap, SamplingWrapsAroundBothEdges)
{
    CTerrainGrid* terrain = loadRamp();
    struct Case {
        int column, row, sameColumn, sameRow;
    };
    const Case cases[] = {
        {-1, 0, 3, 0}, {4, 4, 0, 0}, {-5, -6, 3, 2}, {9, 13, 1, 1}, {2, -1, 2, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(terrain->sampleGrid(c.column, c.row), terrain->sampleGrid(c.sameColumn, c.sameRow))
            << c.column << "," << c.row;
    delete terrain;
}

TEST(Heightmap, InterpolationFollowsTheTwoTrianglesOfEachCell)
{
    CTerrainGrid* terrain = loadRamp();
    auto s = [&](int c, int r) { return terrain->sampleGrid(c, r); };
    // Grid points give their sample exactly.
    EXPECT_EQ(terrain->interpolatedHeight(2, 1), s(2, 1));
    EXPECT_EQ(terrain->interpolatedHeight(3, 3), s(3, 3));
    // The cell's centre lies on the shared diagonal from (c+1, r) to (c, r+1).
    EXPECT_FLOAT_EQ(terrain->interpolatedHeight(1.5f, 2.5f), (s(2, 2) + s(1, 3)) / 2);
    // One point in each triangle of cell (1, 1).
    EXPECT_FLOAT_EQ(terrain->interpolatedHeight(1.25f, 1.5f),
                    s(1, 1) + (s(2, 1) - s(1, 1)) * 0.25f + (s(1, 2) - s(1, 1)) * 0.5f);
    EXPECT_FLOAT_EQ(terrain->interpolatedHeight(1.75f, 1.5f),
                    s(2, 2) + 0.25f * (s(1, 2) - s(2, 2)) + 0.5f * (s(2, 1) - s(2, 2)));
    // The last column's cell reaches across the edge to column 0.
    EXPECT_FLOAT_EQ(terrain->interpolatedHeight(3.5f, 0), (s(3, 0) + s(0, 0)) / 2);
    delete terrain;
}

TEST(Heightmap, WorldHeightPutsThePictureTopLeftAtMinusXPlusZAndWraps)
{
    CTerrainGrid* terrain = loadRamp();
    terrain->size = 200.0f;
    terrain->heightScale = 30.0f;
    EXPECT_FLOAT_EQ(terrain->heightAt(-100, 100), terrain->sampleGrid(0, 0) * 30);
    EXPECT_FLOAT_EQ(terrain->heightAt(100, -100), terrain->heightAt(-100, 100));
    // One cell is 50 units: (-50, 100) is column 1 of the top row, (-100, 50) row 1 of column 0.
    EXPECT_FLOAT_EQ(terrain->heightAt(-50, 100), terrain->sampleGrid(1, 0) * 30);
    EXPECT_FLOAT_EQ(terrain->heightAt(-100, 50), terrain->sampleGrid(0, 1) * 30);
    delete terrain;
}

// A line of sight aimed across the edge walks past it: a period further either way, on either
// axis, the ground is the same, below -100 as above 100.
TEST(Heightmap, WorldHeightRepeatsAPeriodPastEitherEdge)
{
    CTerrainGrid* terrain = loadRamp();
    terrain->size = 200.0f;
    terrain->heightScale = 30.0f;
    const float points[][2] = {{-99.3f, 99.6f}, {-60.2f, -20.7f}, {99.9f, -99.9f}, {10, 3}};
    for (const auto& p : points)
        for (int x = -2; x <= 2; ++x)
            for (int z = -2; z <= 2; ++z)
                EXPECT_NEAR(terrain->heightAt(p[0] + 200 * x, p[1] + 200 * z),
                            terrain->heightAt(p[0], p[1]), 1e-3)
                    << p[0] << " + " << 200 * x << ", " << p[1] << " + " << 200 * z;
    delete terrain;
}

TEST(Heightmap, RefusedBitmapPrintsItsCheckAndLeavesNoSamples)
{
    Heightmap wide;
    wide.width = 256;
    wide.height = 128;
    Heightmap colour;
    colour.bitCount = 24;
    Heightmap noSize;
    noSize.imageSize = 0;
    Heightmap topDown;  // equal negative sides, with an image size that matches their product
    topDown.width = topDown.height = -4;
    Heightmap huge;     // 65536 x 65536 wraps to 0 in 32 bits
    huge.width = huge.height = 65536;
    huge.imageSize = 0;
    Heightmap empty;
    empty.width = empty.height = empty.imageSize = 0;
    Bytes notBitmap = Heightmap().bytes();
    notBitmap[1] = 'X';
    Heightmap cut;  // passes every other check but ends inside its pixels
    cut.pixels.resize(15);
    Bytes inPalette = Heightmap().bytes();  // ends inside the palette
    inPalette.resize(600);

    struct Case {
        Bytes file;
        std::string message;  // "%s" stands for the path
    };
    const Case cases[] = {
        {wide.bytes(), "Bitmap is not square (dimensions are 256x128): %s\n"},
        {colour.bytes(), "Bitmap is not 8-bit (bit count is 24): %s\n"},
        {noSize.bytes(), "Bitmap SizeImage does not match calcuated size (SizeImage is 0, calculated is 16): %s\n"},
        {topDown.bytes(), "Bitmap is not square (dimensions are -4x-4): %s\n"},
        {huge.bytes(),
         "Bitmap SizeImage does not match calcuated size (SizeImage is 0, calculated is 4294967296): %s\n"},
        {empty.bytes(), "Bitmap is not square (dimensions are 0x0): %s\n"},
        {notBitmap, "Not a bitmap file: %s\n"},
        {Bytes{'B', 'M', 0, 0}, "Not a bitmap file: %s\n"},
        {cut.bytes(), "Bitmap pixel data is cut short (15 of 16 bytes): %s\n"},
        {inPalette, "Bitmap pixel data is cut short (0 of 16 bytes): %s\n"},
    };
    for (const Case& c : cases) {
        const std::string path = TestFiles::write("refused.bmp", c.file);
        CTerrainGrid* terrain = nullptr;
        std::string expected = c.message;
        expected.replace(expected.find("%s"), 2, path);
        EXPECT_EQ(loadPrinting(path, terrain), expected);
        EXPECT_FALSE(terrain->hasSamples()) << expected;
        EXPECT_EQ(terrain->columns(), 0) << expected;
        delete terrain;
    }
}

TEST(Heightmap, TerrainWithoutSamplesIsFlatAtZero)
{
    Heightmap cut;  // passes every check but ends inside its pixels
    cut.pixels.resize(15);
    struct Case {
        std::string path;
        bool explained;  // a missing file has no line of its own; a cut one has
    };
    const Case cases[] = {{TestFiles::path("missing.bmp"), false},
                          {TestFiles::write("cut.bmp", cut.bytes()), true}};
    for (const Case& c : cases) {
        const std::string& path = c.path;
        CTerrainGrid* terrain = nullptr;
        EXPECT_EQ(loadPrinting(path, terrain).empty(), !c.explained) << path;
        terrain->size = 200.0f;
        terrain->heightScale = 30.0f;
        EXPECT_FALSE(terrain->hasSamples()) << path;
        EXPECT_EQ(terrain->sampleGrid(-3, 7), 0.0f);
        EXPECT_EQ(terrain->interpolatedHeight(1.5f, 2.5f), 0.0f);
        EXPECT_EQ(terrain->heightAt(12.0f, -40.0f), 0.0f);
        delete terrain;
    }
}

TEST(Heightmap, RawFileFillsTheGivenGridAndZerosWhatIsMissing)
{
    const std::string path = TestFiles::write("grid.raw", Bytes{255, 0, 51});
    CTerrainGrid terrain(path.c_str(), 2, 2);
    ASSERT_TRUE(terrain.hasSamples());
    EXPECT_EQ(terrain.sampleGrid(0, 0), 1.0f);
    EXPECT_EQ(terrain.sampleGrid(0, 1), 0.2f);
    EXPECT_EQ(terrain.sampleGrid(1, 1), 0.0f);
}
