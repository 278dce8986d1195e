// The planet's height samples: a periodic grid read from an 8-bit bitmap or a raw file.
#pragma once

#include <vector>

// CTerrainGrid holds one square grid of height samples (0 lowest, 255 highest) that wraps
// around both edges, so the ground repeats every `size` world units in x and z. It is read when
// constructed and answers heightAt() from then on: what the craft, the entities and the cockpit
// ask. It never touches GL, so rules that stand on the ground run in tests without a context. A
// file that cannot be opened or fails a check leaves it without samples: 0 × 0, every height 0.
//
// Grid orientation: row 0 is the top row of the bitmap as a picture is viewed, column 0 its left
// column. Column c lies at world x = c × cell − size/2, row r at z = size/2 − r × cell.
class CTerrainGrid {
public:
    explicit CTerrainGrid(const char* path);                 // columns and rows from the bitmap
    CTerrainGrid(const char* path, int columns, int rows);   // raw file of columns × rows bytes

    // Grid
    void load(const char* path);          // ".bmp" any case: bitmap reader; else raw reader
    int columns() const { return gridColumns; }
    int rows() const { return gridRows; }
    bool hasSamples() const { return !heights.empty(); }

    // Sampling
    float sampleGrid(int column, int row) const;          // 0..1; any integers, wrapped
    float interpolatedHeight(float u, float v) const;      // 0..1; u along columns, v along rows,
                                                          // grid units; triangles split (c+1,r)-(c,r+1)
    float heightAt(float x, float z) const;               // world units, any x and z; 0 without samples
    float cellsPerUnit() const { return gridColumns / size; }  // grid columns per world unit

    // Scale, set by the asset store after reading
    float size = 1.0f;         // side of the square, world units
    float heightScale = 1.0f;  // world height of sample 255

private:
    void readBitmap(const char* path);
    void readRaw(const char* path);

    int gridColumns = 0;                  // samples per row (x)
    int gridRows = 0;                     // rows (z)
    std::vector<unsigned char> heights;   // row-major: sample (c, r) at r × columns + c
};
