// A terrain of known shape, built from a grid of height samples, for rules that ask the ground.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/terrain/Terrain.h"
#include "support/TestFolder.h"

namespace TestTerrain {

// A terrain over the 200 x 200 playfield from samples (0 lowest, 255 highest), row-major,
// row 0 at z = +100 and column 0 at x = -100, `columns` samples a row; the highest sample
// stands heightScale units high. The samples pass through a raw file in a folder of the
// test's own, removed again. build() needs the GL context current. The caller owns the result.
inline CTerrain* make(const std::vector<unsigned char>& samples, int columns, float heightScale)
{
    CTerrain* terrain = nullptr;
    {
        TestFolder folder;
        const std::string path = folder.file("ground.raw");
        if (FILE* file = std::fopen(path.c_str(), "wb")) {
            std::fwrite(samples.data(), 1, samples.size(), file);
            std::fclose(file);
        }
        terrain = new CTerrain(path.c_str(), columns, int(samples.size()) / columns);
    }
    terrain->size = 200.0f;
    terrain->heightScale = heightScale;
    terrain->build();
    EXPECT_TRUE(terrain->hasSamples());
    return terrain;
}

// Level ground of one sample value everywhere.
inline CTerrain* flat(unsigned char sample, float heightScale = 30.0f)
{
    return make(std::vector<unsigned char>(16, sample), 4, heightScale);
}

}  // namespace TestTerrain
