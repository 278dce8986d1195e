// Fuzz target: the heightmap's bitmap reader over any bytes, through a file as the game reads it.
#include "fuzz/FuzzSupport.h"
#include "game/terrain/TerrainGrid.h"

namespace {

const std::size_t kPixelOffset = 1078;  // 8-bit bitmap: headers and a 256-entry palette

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder scratch;
    const std::string path = scratch.write("map.bmp", data, size);

    CTerrainGrid* terrain;
    {
        CAllocationBound bound(size);
        terrain = new CTerrainGrid(path.c_str());
    }
    const int columns = terrain->columns();
    const int rows = terrain->rows();
    if (!terrain->hasSamples()) {
        fuzzCheck(columns == 0 && rows == 0, "a terrain without samples kept its sizes");
    } else {
        // A square grid the file's pixels fill, every sample reachable from any grid point.
        fuzzCheck(columns > 0 && columns == rows, "accepted a bitmap that is not square");
        fuzzCheck(size >= kPixelOffset && static_cast<std::size_t>(columns) * rows <= size - kPixelOffset,
                  "more samples than the file holds");
        const int points[][2] = {{0, 0}, {columns - 1, rows - 1}, {-1, -1}, {columns, rows}, {-columns - 3, 2 * rows + 1}};
        for (const auto& p : points) {
            const float sample = terrain->sampleGrid(p[0], p[1]);
            fuzzCheck(sample >= 0.0f && sample <= 1.0f, "sample outside 0..1");
        }
        const float between = terrain->interpolatedHeight(columns - 0.5f, rows - 0.25f);
        fuzzCheck(between >= 0.0f && between <= 1.0f, "interpolated height outside 0..1");
    }
    delete terrain;
    return 0;
}
