// The planet's height samples: a periodic grid read from an 8-bit bitmap or a raw file.
#include "game/terrain/TerrainGrid.h"

#include "engine/TzGLImageReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// 8-bit bitmap layout: file header, 40-byte information header, 256-entry palette, pixels.
const std::size_t kHeaderSize = 54;
const std::size_t kWidthOffset = 18;       // signed 32-bit
const std::size_t kHeightOffset = 22;      // signed 32-bit
const std::size_t kBitCountOffset = 28;    // 16-bit
const std::size_t kImageSizeOffset = 34;   // signed 32-bit
const std::size_t kPixelOffset = 1078;     // after the palette; the header's offset field is ignored

std::int32_t readLe32(const unsigned char* p)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                     (static_cast<std::uint32_t>(p[2]) << 16) |
                                     (static_cast<std::uint32_t>(p[3]) << 24));
}

int wrap(int value, int period)
{
    const int wrapped = value % period;
    return wrapped < 0 ? wrapped + period : wrapped;
}

}  // namespace

CTerrainGrid::CTerrainGrid(const char* path) { load(path); }

CTerrainGrid::CTerrainGrid(const char* path, int columns, int rows)
    : gridColumns(columns), gridRows(rows)
{
    load(path);
}

void CTerrainGrid::load(const char* path)
{
    if (Tz::OpenGL::hasExtension(path, ".bmp"))
        readBitmap(path);
    else
        readRaw(path);
}

void CTerrainGrid::readBitmap(const char* path)
{
    gridColumns = 0;
    gridRows = 0;
    heights.clear();

    std::vector<unsigned char> file;
    if (!Tz::OpenGL::readWholeFile(path, file))
        return;  // silently: a missing heightmap has no message of its own

    // A file too short for the headers is no bitmap either.
    if (file.size() < kHeaderSize || file[0] != 'B' || file[1] != 'M') {
        std::printf("Not a bitmap file: %s\n", path);
        return;
    }
    const std::int32_t width = readLe32(&file[kWidthOffset]);
    const std::int32_t height = readLe32(&file[kHeightOffset]);
    // A square has positive sides: equal negative sizes (a top-down bitmap) and 0 × 0 fail here.
    if (width != height || width <= 0) {
        std::printf("Bitmap is not square (dimensions are %dx%d): %s\n", width, height, path);
        return;
    }
    const int bitCount = file[kBitCountOffset] | (file[kBitCountOffset + 1] << 8);
    if (bitCount != 8) {
        std::printf("Bitmap is not 8-bit (bit count is %d): %s\n", bitCount, path);
        return;
    }
    // In 64 bits, so a product past 32 bits can never match a stored size by wrapping around.
    const std::int32_t storedSize = readLe32(&file[kImageSizeOffset]);
    const long long calculatedSize = static_cast<long long>(width) * height;
    if (storedSize != calculatedSize) {
        std::printf("Bitmap SizeImage does not match calcuated size (SizeImage is %d, calculated is %lld): %s\n",
                    storedSize, calculatedSize, path);
        return;
    }
    // A file that ends inside its palette or pixels gives no samples rather than a half-read
    // grid, and says so: a flat planet would otherwise be the only sign.
    const long long pixelBytes =
        file.size() > kPixelOffset ? static_cast<long long>(file.size() - kPixelOffset) : 0;
    if (pixelBytes < calculatedSize) {
        std::printf("Bitmap pixel data is cut short (%lld of %lld bytes): %s\n", pixelBytes,
                    calculatedSize, path);
        return;
    }

    // File rows run bottom to top; grid row 0 is the top of the picture.
    heights.assign(static_cast<std::size_t>(calculatedSize), 0);
    for (int fileRow = 0; fileRow < height; ++fileRow)
        std::memcpy(&heights[static_cast<std::size_t>(height - 1 - fileRow) * width],
                    &file[kPixelOffset + static_cast<std::size_t>(fileRow) * width], width);
    gridColumns = width;
    gridRows = height;
}

void CTerrainGrid::readRaw(const char* path)
{
    heights.clear();
    const long long count = static_cast<long long>(gridColumns) * gridRows;
    if (gridColumns <= 0 || gridRows <= 0 || count > INT32_MAX) {
        gridColumns = 0;
        gridRows = 0;
        return;
    }
    // Samples the file does not hold stay 0, as does the whole grid when it cannot be opened.
    heights.assign(static_cast<std::size_t>(count), 0);
    std::vector<unsigned char> file;
    if (Tz::OpenGL::readWholeFile(path, file))
        std::memcpy(heights.data(), file.data(), std::min(file.size(), heights.size()));
}

float CTerrainGrid::sampleGrid(int column, int row) const
{
    if (heights.empty())
        return 0.0f;
    column = wrap(column, gridColumns);
    row = wrap(row, gridRows);
    return heights[static_cast<std::size_t>(row) * gridColumns + column] / 255.0f;
}

float CTerrainGrid::interpolatedHeight(float u, float v) const
{
    // The cell below, also for negative coordinates past the grid's edge (a sight line
    // walking beyond the playfield): truncation would pick the cell on the wrong side.
    const int c = static_cast<int>(std::floor(u));
    const int r = static_cast<int>(std::floor(v));
    const float fu = u - c;
    const float fv = v - r;
    const float h10 = sampleGrid(c + 1, r);
    const float h01 = sampleGrid(c, r + 1);
    if (fu + fv <= 1.0f) {
        // Triangle holding (c, r).
        const float h00 = sampleGrid(c, r);
        return h00 + (h10 - h00) * fu + (h01 - h00) * fv;
    }
    // Triangle holding (c + 1, r + 1).
    const float h11 = sampleGrid(c + 1, r + 1);
    return h11 + (1.0f - fu) * (h01 - h11) + (1.0f - fv) * (h10 - h11);
}

float CTerrainGrid::heightAt(float x, float z) const
{
    if (heights.empty())
        return 0.0f;
    const float scale = cellsPerUnit();
    const float u = (x + size * 0.5f) * scale;
    const float v = (size * 0.5f - z) * scale;
    return interpolatedHeight(u, v) * heightScale;
}
