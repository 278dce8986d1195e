// The media generator: its file writers read back through the game's readers, its loop and noise
// helpers, and byte-identical output from one run to the next.
#include "engine/TzGLImageReader.h"
#include "game/terrain/Terrain.h"
#include "support/ByteFiles.h"
#include "support/PngFile.h"
#include "support/TestFolder.h"
#include "tools/mediagen/Image.h"
#include "tools/mediagen/Noise.h"
#include "tools/mediagen/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace MediaGen;

namespace {

// Rows with long runs (past the 128-pixel packet limit), lone pixels and a run that stops at the
// end of a row although the next row starts with the same colour.
CImage packetFixture(bool withAlpha)
{
    CImage image(300, 3);
    for (int x = 0; x < 300; ++x) {
        image.set(x, 0, Colour{1, 0, 0, 1});
        image.set(x, 1, x % 2 ? Colour{0, 1, 0, 0.5f} : Colour{0, 0, 1, 1});
        image.set(x, 2, x < 290 ? Colour{1, 0, 0, 1} : Colour{float(x - 290) / 10, 0, 0, withAlpha ? 0.0f : 1.0f});
    }
    return image;
}

}  // namespace

TEST(MediaGenerator, TgaFilesReadBackPixelForPixelRawOrRunLength)
{
    for (bool withAlpha : {false, true}) {
        SCOPED_TRACE(withAlpha ? "32-bit" : "24-bit");
        const CImage image = packetFixture(withAlpha);
        const std::vector<uint8_t> file = encodeTga(image, withAlpha);
        EXPECT_EQ(file[2], 10) << "runs make run-length encoding pay";
        Tz::OpenGL::TgaImage read;
        ASSERT_EQ(Tz::OpenGL::readTga(file.data(), file.size(), read), nullptr);
        ASSERT_EQ(read.width, 300);
        ASSERT_EQ(read.height, 3);
        const int bytes = withAlpha ? 4 : 3;
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 300; ++x) {
                const Colour c = image.get(x, y);
                const unsigned char* p = &read.pixels[(std::size_t(y) * 300 + x) * bytes];
                ASSERT_EQ(p[0], std::lround(c.r * 255)) << x << ", " << y;
                ASSERT_EQ(p[1], std::lround(c.g * 255));
                ASSERT_EQ(p[2], std::lround(c.b * 255));
                if (withAlpha) {
                    ASSERT_EQ(p[3], std::lround(c.a * 255));
                }
            }
    }
    // Noise never repeats a pixel: raw storage is smaller and is chosen.
    CImage noisy(16, 16);
    noisy.fill([](float s, float t) { return Colour{s, t, s * t, 1}; });
    EXPECT_EQ(encodeTga(noisy, false)[2], 2);
}

// Desktops read the icons as PNG: rows top first, straight alpha, every checksum right.
TEST(MediaGenerator, PngFilesReadBackPixelForPixelTopRowFirst)
{
    const CImage image = packetFixture(true);
    TestFiles::PngImage read;
    ASSERT_EQ(TestFiles::readPng(encodePng(image), read), "");
    ASSERT_EQ(read.width, 300);
    ASSERT_EQ(read.height, 3);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 300; ++x) {
            const Colour c = image.get(x, 2 - row);  // the image's row 0 is the picture's bottom
            const unsigned char* p = &read.rgba[(std::size_t(row) * 300 + x) * 4];
            ASSERT_EQ(p[0], std::lround(c.r * 255)) << x << ", " << row;
            ASSERT_EQ(p[1], std::lround(c.g * 255));
            ASSERT_EQ(p[2], std::lround(c.b * 255));
            ASSERT_EQ(p[3], std::lround(c.a * 255));
        }
}

// The height map writer stores the picture bottom row first, as the game's terrain reader expects.
TEST(MediaGenerator, HeightMapRowsKeepThePictureTheRightWayUp)
{
    std::vector<uint8_t> rows(16 * 8, 0);
    rows[0] = 200;            // top-left of the picture
    rows[7 * 16 + 15] = 100;  // bottom-right
    CTerrain terrain(TestFiles::write("heights.bmp", encodeGreyBmp(rows, 16, 8)).c_str());
    ASSERT_FALSE(terrain.hasSamples()) << "not square: refused by the game";
    std::vector<uint8_t> square(16 * 16, 0);
    square[0] = 200;
    square[15 * 16 + 15] = 100;
    CTerrain map(TestFiles::write("square.bmp", encodeGreyBmp(square, 16, 16)).c_str());
    ASSERT_TRUE(map.hasSamples());
    EXPECT_FLOAT_EQ(map.sampleGrid(0, 0), 200 / 255.0f);
    EXPECT_FLOAT_EQ(map.sampleGrid(15, 15), 100 / 255.0f);
}

TEST(MediaGenerator, FoldedLoopJoinsSmoothlyAtItsEnds)
{
    // A ramp has its worst possible jump at the wrap; folding must remove it.
    CSound sound;
    for (int i = 0; i < 1000; ++i) sound.samples.push_back(-1.0f + 2.0f * i / 1000);
    foldLoop(sound, 200);
    ASSERT_EQ(sound.frames(), 800);
    float inside = 0;
    for (int i = 1; i < 800; ++i) inside = std::max(inside, std::fabs(sound.samples[i] - sound.samples[i - 1]));
    EXPECT_LE(std::fabs(sound.samples.front() - sound.samples.back()), inside);
    normalisePeak(sound);
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_FLOAT_EQ(peak, kPeakLevel);
}

TEST(MediaGenerator, NoiseRepeatsExactlyOverItsPeriod)
{
    for (float x : {0.0f, 0.3f, 2.7f})
        for (float y : {0.0f, 1.5f, 3.9f}) {
            EXPECT_NEAR(periodicNoise(x, y, 4, 7), periodicNoise(x + 4, y - 8, 4, 7), 1e-5f);
            EXPECT_NEAR(fractalNoise(x / 4, y / 4, 4, 5, 0.5f, 9), fractalNoise(x / 4 + 1, y / 4 + 1, 4, 5, 0.5f, 9), 1e-5f);
        }
}

// The build's media/ and a fresh run agree byte for byte: no time, no unseeded randomness.
TEST(MediaGenerator, TwoRunsWriteIdenticalFiles)
{
    namespace fs = std::filesystem;
    // A folder of its own: other test runs on this machine share the temporary folder.
    const TestFolder folder;
    ASSERT_FALSE(folder.path().empty());
    const fs::path fresh = folder.path();
    ASSERT_EQ(std::system((std::string(MEDIAGEN_PATH) + " " + fresh.string()).c_str()), 0);
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("media")) {
        if (!entry.is_regular_file()) continue;
        const fs::path other = fresh / fs::relative(entry.path(), "media");
        SCOPED_TRACE(entry.path().string());
        std::vector<unsigned char> a, b;
        ASSERT_TRUE(Tz::OpenGL::readWholeFile(entry.path().c_str(), a));
        ASSERT_TRUE(Tz::OpenGL::readWholeFile(other.c_str(), b));
        EXPECT_TRUE(a == b);
        ++files;
    }
    EXPECT_EQ(files, 34 + 2 + 24 + 1 + 1);  // textures, terrains, sounds, theme, window icon
}

// Every generated file loads through the game's own readers (textures, terrains, the mixer).
TEST(MediaGenerator, EveryFileLoadsThroughTheGameReaders)
{
    namespace fs = std::filesystem;
    std::string arguments;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator("media"))
        if (entry.is_regular_file()) arguments += " " + entry.path().string();
    FILE* pipe = popen(("tools/media-check" + arguments + " 2>/dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    int lines = 0;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        out += line;
        ++lines;
        EXPECT_NE(std::string(line).find(": ok "), std::string::npos) << line;
    }
    EXPECT_EQ(pclose(pipe), 0) << out;
    EXPECT_EQ(lines, 34 + 2 + 24 + 1 + 1);  // textures, terrains, sounds, theme, window icon
}
