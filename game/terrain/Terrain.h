// The planet's ground: its height grid and the GL mesh drawn from it.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/TzGLContextObject.h"
#include "engine/TzGLVector3.h"
#include "game/terrain/TerrainGrid.h"

namespace Tz::OpenGL {
class CTzGLDisplayList;
class CTzGLFrustum;
class CTzGLTexture;
}

// CTerrain is the height grid (CTerrainGrid) with its GL mesh. The asset store builds two of
// them (high and low detail) while loading, sets the rendering fields and calls build();
// afterwards they are read-only. Constructing one needs no GL context (the grid is read at once
// and heightAt() answers from then on); build() and draw() need it current. A file that cannot be
// opened or fails a check leaves the terrain without samples and with an empty mesh.
// A new GL context gets the built mesh's lists recorded again from the grid.
class CTerrain : public CTerrainGrid, public Tz::OpenGL::CTzGLContextObject {
public:
    explicit CTerrain(const char* path);                 // columns and rows from the bitmap
    CTerrain(const char* path, int columns, int rows);   // raw file of columns × rows bytes
    ~CTerrain() override;                                // deletes the mesh and its GL lists
    CTerrain(const CTerrain&) = delete;
    CTerrain& operator=(const CTerrain&) = delete;

    // Mesh
    struct MeshVertex {
        float colorS, colorT;    // unit 0: the colour texture, stretched once over the terrain
        float detailS, detailT;  // unit 1: the detail texture, once per cell
        float nx, ny, nz;        // normal, world axes
        float x, y, z;           // world units
    };
    void meshStrip(int column, std::vector<MeshVertex>& strip) const;  // the quad strip of one column
                                                                        // in emission order; uses size,
                                                                        // heightScale, normalMode
    void build();       // compiles the display list from the strips, and each block's (once)
    void draw();        // calls the list; leaves unit 0 active and modulating, unit 1 off
    // The fast picture: the colour texture sampled from its nearest mipmap level only (half the
    // texture reads of the trilinear filtering the full picture uses) and no detail texture,
    // whose fine grain a view drawn at a fraction of the window's resolution loses anyway.
    // Set before drawing.
    bool lighterTextures = false;

    // Blocks: the same strips cut into squares of cells, each compiled on its own, so a view
    // draws only the blocks that can reach it. Column strips are cut at block rows; every
    // quad is drawn exactly as the whole mesh draws it.
    // 32 a side: blocks of 4 x 4 cells (6.25 units) on the normal terrain, 8 x 8 on the high-
    // detail one. Measured against 8 and 16: the high-detail frame sends fewer vertices the
    // view cannot use, and the extra list calls cost less than that.
    static constexpr int kBlocksPerSide = 32;  // at most; fewer on a grid under 32 cells
    static constexpr int kOccluderTilesPerSide = 128;  // at most: a normal cell, 2 x 2 high-detail
    struct Block {
        float minX, minY, minZ, maxX, maxY, maxZ;  // world units: the box holding its quads
        Tz::OpenGL::CTzGLDisplayList* list;        // owned: its strips, texture units untouched
    };
    int blockCount() const { return int(blocks.size()); }  // after build()
    const Block& block(int index) const { return blocks[index]; }
    // The blocks the view may see, but those flagged in leaveOut (one flag per block, when
    // given), in the same texture state as draw(); a view that passes everything draws the
    // whole list.
    void drawVisible(const Tz::OpenGL::CTzGLFrustum& view, const char* leaveOut = nullptr);
    // Occluder tiles: squares of cells, the surface over each no lower than its lowest sample
    // and no higher than its highest. Columns run with x, rows against z from the far edge.
    float occluderTile() const { return size / float(columns() / tileCells); }  // world units
    float occluderLow(int column, int row) const  // world units; tile column and row
    {
        return tileLow[std::size_t(row) * (columns() / tileCells) + column];
    }
    float occluderHigh(int column, int row) const  // world units; tile column and row
    {
        return tileHigh[std::size_t(row) * (columns() / tileCells) + column];
    }

    // Rendering fields, set by the asset store before build()
    Tz::OpenGL::CTzGLTexture* colorTexture = nullptr;     // unit 0, stretched once; owner: asset store, not owned
    Tz::OpenGL::CTzGLTexture* detailTexture = nullptr;    // unit 1, once per cell; owner: asset store, not owned
    int normalMode = 1;                                   // 1 flat up, 2 per-cell face, 3 smoothed

private:
    Tz::OpenGL::CTzGLVector3 position(int c, int r) const;      // world units
    Tz::OpenGL::CTzGLVector3 smoothNormal(int c, int r) const;  // mode 3
    MeshVertex meshVertex(int c, int r, Tz::OpenGL::CTzGLVector3 normal) const;
    void bindUnits() const;     // colour texture on unit 0, detail on unit 1, both modulating
    void releaseUnits() const;  // unit 1 off and empty, unit 0 active and modulating
    void recordLists();  // the whole mesh's list and the blocks with theirs
    void buildBlocks();
    void buildOccluderTiles();  // tileCells, tileLow and tileHigh from the samples
    void releaseNames() override;    // every list; the blocks go with theirs
    void recreateNames() override;   // recordLists again, once built
    static void emitStrip(const MeshVertex* vertices, int count);  // one GL quad strip

    Tz::OpenGL::CTzGLDisplayList* displayList;  // owned: the compiled mesh
    bool built = false;                         // build() has run
    std::vector<Block> blocks;                  // by block column, then block row; lists owned
    int tileCells = 1;                          // cells a side of an occluder tile
    std::vector<float> tileLow;                 // by tile row, then column: lowest height, world units
    std::vector<float> tileHigh;                // the same for the highest
};
