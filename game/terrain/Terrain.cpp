// The planet's ground: a periodic grid of 8-bit height samples read from a bitmap, and its mesh.
#include "game/terrain/Terrain.h"

#include "engine/TzGLDisplayList.h"
#include "engine/TzGLFrustum.h"
#include "engine/TzGLImageReader.h"
#include "engine/TzGLTexture.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

using Tz::OpenGL::CTzGLDisplayList;
using Tz::OpenGL::CTzGLVector3;

namespace {

const float kProbeFactor = 0.1f;  // mode-3 probe distance per grid sample per world unit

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

CTerrain::CTerrain(const char* path) : displayList(new CTzGLDisplayList())
{
    load(path);
}

CTerrain::CTerrain(const char* path, int columns, int rows)
    : gridColumns(columns), gridRows(rows), displayList(new CTzGLDisplayList())
{
    load(path);
}

CTerrain::~CTerrain()
{
    for (Block& b : blocks)
        delete b.list;
    delete displayList;
}

void CTerrain::load(const char* path)
{
    if (Tz::OpenGL::hasExtension(path, ".bmp"))
        readBitmap(path);
    else
        readRaw(path);
}

void CTerrain::readBitmap(const char* path)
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

void CTerrain::readRaw(const char* path)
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

float CTerrain::sampleGrid(int column, int row) const
{
    if (heights.empty())
        return 0.0f;
    column = wrap(column, gridColumns);
    row = wrap(row, gridRows);
    return heights[static_cast<std::size_t>(row) * gridColumns + column] / 255.0f;
}

float CTerrain::interpolatedHeight(float u, float v) const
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

float CTerrain::heightAt(float x, float z) const
{
    if (heights.empty())
        return 0.0f;
    const float u = (x + size * 0.5f) * cellsPerUnit;
    const float v = (size * 0.5f - z) * cellsPerUnit;
    return interpolatedHeight(u, v) * heightScale;
}

void CTerrain::build()
{
    displayList->beginRecording();
    cellsPerUnit = gridColumns / size;
    // Without samples the list stays empty: drawing it changes nothing.
    if (heights.empty()) {
        displayList->endRecording();
        return;
    }

    bindUnits();
    std::vector<MeshVertex> strip;
    for (int c = 0; c < gridColumns; ++c) {
        meshStrip(c, strip);
        emitStrip(strip.data(), int(strip.size()));
    }
    releaseUnits();
    displayList->endRecording();
    buildBlocks();
    buildOccluderTiles();
}

void CTerrain::draw()
{
    displayList->draw();
}

void CTerrain::drawVisible(const Tz::OpenGL::CTzGLFrustum& view, const char* leaveOut)
{
    if (view.passesEverything() || blocks.empty()) {
        draw();
        return;
    }
    bindUnits();
    for (size_t i = 0; i < blocks.size(); ++i) {
        const Block& b = blocks[i];
        if (!(leaveOut && leaveOut[i]) &&
            view.mayShowBox(b.minX, b.minY, b.minZ, b.maxX, b.maxY, b.maxZ))
            b.list->draw();
    }
    releaseUnits();
}

// Unit 0: colour texture; unit 1: detail texture; both modulate the lit colour.
void CTerrain::bindUnits() const
{
    Tz::OpenGL::selectUnit(0);
    if (colorTexture)
        colorTexture->bindTexture(0);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    Tz::OpenGL::selectUnit(1);
    if (detailTexture)
        detailTexture->bindTexture(1);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_MODULATE);
}

// Unit 1 off and empty, unit 0 active and modulating; the colour texture stays bound.
void CTerrain::releaseUnits() const
{
    Tz::OpenGL::selectUnit(1);
    glDisable(GL_TEXTURE_2D);
    Tz::OpenGL::unbindUnit(1);
    Tz::OpenGL::selectUnit(0);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

// Each block records the part of every column strip of its columns between its first and
// last row, so its quads are the whole mesh's, vertex for vertex.
void CTerrain::buildBlocks()
{
    const int blockColumns = (gridColumns + kBlocksPerSide - 1) / kBlocksPerSide;  // cells
    const int blockRows = (gridRows + kBlocksPerSide - 1) / kBlocksPerSide;
    std::vector<std::vector<MeshVertex>> strips(blockColumns);
    for (int c0 = 0; c0 < gridColumns; c0 += blockColumns) {
        const int columns = std::min(blockColumns, gridColumns - c0);
        for (int i = 0; i < columns; ++i)
            meshStrip(c0 + i, strips[i]);
        for (int r0 = 0; r0 < gridRows; r0 += blockRows) {
            const int rows = std::min(blockRows, gridRows - r0);
            // Strip vertices 2r and 2r + 1 lie on grid row r.
            const int first = 2 * r0, count = 2 * (rows + 1);
            Block b{strips[0][first].x, strips[0][first].y, strips[0][first].z,
                    strips[0][first].x, strips[0][first].y, strips[0][first].z,
                    new CTzGLDisplayList()};
            b.list->beginRecording();
            for (int i = 0; i < columns; ++i) {
                const MeshVertex* part = &strips[i][first];
                for (int k = 0; k < count; ++k) {
                    b.minX = std::min(b.minX, part[k].x);
                    b.minY = std::min(b.minY, part[k].y);
                    b.minZ = std::min(b.minZ, part[k].z);
                    b.maxX = std::max(b.maxX, part[k].x);
                    b.maxY = std::max(b.maxY, part[k].y);
                    b.maxZ = std::max(b.maxZ, part[k].z);
                }
                emitStrip(part, count);
            }
            b.list->endRecording();
            blocks.push_back(b);
        }
    }
}

void CTerrain::buildOccluderTiles()
{
    tileCells = std::max(1, gridColumns / kOccluderTilesPerSide);
    const int tilesPerSide = gridColumns / tileCells;
    tileLow.assign(size_t(tilesPerSide) * tilesPerSide, 0.0f);
    tileHigh.assign(size_t(tilesPerSide) * tilesPerSide, 0.0f);
    for (int u = 0; u < tilesPerSide; ++u)
        for (int t = 0; t < tilesPerSide; ++t) {
            float low = 1.0f, high = 0.0f;
            for (int r = u * tileCells; r <= (u + 1) * tileCells; ++r)
                for (int c = t * tileCells; c <= (t + 1) * tileCells; ++c) {
                    low = std::min(low, sampleGrid(c, r));
                    high = std::max(high, sampleGrid(c, r));
                }
            tileLow[size_t(u) * tilesPerSide + t] = low * heightScale;
            tileHigh[size_t(u) * tilesPerSide + t] = high * heightScale;
        }
}

void CTerrain::emitStrip(const MeshVertex* vertices, int count)
{
    glBegin(GL_QUAD_STRIP);
    for (int k = 0; k < count; ++k) {
        const MeshVertex& v = vertices[k];
        glMultiTexCoord2f(GL_TEXTURE0, v.colorS, v.colorT);
        glMultiTexCoord2f(GL_TEXTURE1, v.detailS, v.detailT);
        glNormal3f(v.nx, v.ny, v.nz);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
}

void CTerrain::meshStrip(int column, std::vector<MeshVertex>& strip) const
{
    // Quads (c, r), (c+1, r), (c+1, r+1), (c, r+1) are counter-clockwise seen from above, so
    // front faces point up. Mode 2 gives every vertex emitted for a cell that cell's face normal.
    strip.clear();
    CTzGLVector3 normal(0, 1, 0);
    for (int r = 0; r < gridRows; ++r) {
        if (normalMode == 2)
            normal = normalize(triangleNormal(position(column, r), position(column + 1, r), position(column, r + 1)));
        if (r == 0) {
            strip.push_back(meshVertex(column, 0, normal));
            strip.push_back(meshVertex(column + 1, 0, normal));
        }
        strip.push_back(meshVertex(column, r + 1, normal));
        strip.push_back(meshVertex(column + 1, r + 1, normal));
    }
}

CTzGLVector3 CTerrain::position(int c, int r) const
{
    // Column gridColumns and row gridRows sample column 0 and row 0: neighbouring copies meet.
    const float cell = size / gridColumns;
    return CTzGLVector3(c * cell - size / 2, sampleGrid(c, r) * heightScale, size / 2 - r * cell);
}

CTzGLVector3 CTerrain::smoothNormal(int c, int r) const
{
    // Raw samples (0..1) around (c, r), probed at e, in a frame whose third axis runs with the
    // row index. The slope seen is not the mesh's: this calculation defines the shading.
    const float e = kProbeFactor * gridColumns / size;
    const CTzGLVector3 centre(0, sampleGrid(c, r), 0);
    const CTzGLVector3 up(0, sampleGrid(c, r + 1), e);
    const CTzGLVector3 right(e, sampleGrid(c + 1, r), 0);
    const CTzGLVector3 down(0, sampleGrid(c, r - 1), -e);
    const CTzGLVector3 left(-e, sampleGrid(c - 1, r), 0);
    const CTzGLVector3 normals[] = {
        normalize(triangleNormal(centre, up, right)),
        normalize(triangleNormal(centre, right, down)),
        normalize(triangleNormal(centre, down, left)),
        normalize(triangleNormal(centre, left, up)),
    };
    CTzGLVector3 sum;
    for (const CTzGLVector3& n : normals) {
        sum.x += n.x;
        sum.y += n.y;
        sum.z += n.z;
    }
    // Back to world axes: rows run towards -z.
    CTzGLVector3 normal = normalize(sum);
    normal.z = -normal.z;
    return normal;
}

CTerrain::MeshVertex CTerrain::meshVertex(int c, int r, CTzGLVector3 normal) const
{
    if (normalMode == 3)
        normal = smoothNormal(c, r);
    const CTzGLVector3 at = position(c, r);
    const float textureStep = 1.0f / gridColumns;  // the colour texture spans all columns, also in t
    return MeshVertex{c * textureStep,
                      r * textureStep,
                      static_cast<float>(c),
                      static_cast<float>(r),
                      static_cast<float>(normal.x),
                      static_cast<float>(normal.y),
                      static_cast<float>(normal.z),
                      static_cast<float>(at.x),
                      static_cast<float>(at.y),
                      static_cast<float>(at.z)};
}
