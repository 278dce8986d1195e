// The planet's ground: a periodic grid of 8-bit height samples read from a bitmap, and its mesh.
#include "game/terrain/Terrain.h"

#include "engine/TzGLDisplayList.h"
#include "engine/TzGLFrustum.h"
#include "engine/TzGLTexture.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

using Tz::OpenGL::CTzGLDisplayList;
using Tz::OpenGL::CTzGLVector3;

namespace {

const float kProbeFactor = 0.1f;  // mode-3 probe distance per grid sample per world unit

}  // namespace

CTerrain::CTerrain(const char* path) : CTerrainGrid(path), displayList(new CTzGLDisplayList()) {}

CTerrain::CTerrain(const char* path, int columns, int rows)
    : CTerrainGrid(path, columns, rows), displayList(new CTzGLDisplayList())
{
}

CTerrain::~CTerrain()
{
    for (Block& b : blocks)
        delete b.list;
    delete displayList;
}

void CTerrain::build()
{
    built = true;
    recordLists();
    if (hasSamples())
        buildOccluderTiles();
}

void CTerrain::recordLists()
{
    displayList->beginRecording();
    // Without samples the list stays empty: drawing it changes nothing.
    if (!hasSamples()) {
        displayList->endRecording();
        return;
    }

    bindUnits();
    std::vector<MeshVertex> strip;
    for (int c = 0; c < columns(); ++c) {
        meshStrip(c, strip);
        emitStrip(strip.data(), int(strip.size()));
    }
    releaseUnits();
    displayList->endRecording();
    buildBlocks();
}

void CTerrain::releaseNames()
{
    displayList->release();
    for (Block& b : blocks)
        delete b.list;  // and its GL list with it
    blocks.clear();
}

void CTerrain::recreateNames()
{
    if (built)
        recordLists();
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

// Unit 0: colour texture; unit 1: detail texture (left off for the lighter textures); both
// modulate the lit colour.
void CTerrain::bindUnits() const
{
    const GLint minFilter = lighterTextures ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    Tz::OpenGL::selectUnit(0);
    if (colorTexture) {
        colorTexture->bindTexture(0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    }
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    if (lighterTextures)
        return;
    Tz::OpenGL::selectUnit(1);
    if (detailTexture) {
        detailTexture->bindTexture(1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    }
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
    const int blockColumns = (columns() + kBlocksPerSide - 1) / kBlocksPerSide;  // cells
    const int blockRows = (rows() + kBlocksPerSide - 1) / kBlocksPerSide;
    std::vector<std::vector<MeshVertex>> strips(blockColumns);
    for (int c0 = 0; c0 < columns(); c0 += blockColumns) {
        const int width = std::min(blockColumns, columns() - c0);  // this block column's cells
        for (int i = 0; i < width; ++i)
            meshStrip(c0 + i, strips[i]);
        for (int r0 = 0; r0 < rows(); r0 += blockRows) {
            const int depth = std::min(blockRows, rows() - r0);  // this block's cells along z
            // Strip vertices 2r and 2r + 1 lie on grid row r.
            const int first = 2 * r0, count = 2 * (depth + 1);
            Block b{strips[0][first].x, strips[0][first].y, strips[0][first].z,
                    strips[0][first].x, strips[0][first].y, strips[0][first].z,
                    new CTzGLDisplayList()};
            b.list->beginRecording();
            for (int i = 0; i < width; ++i) {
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
    tileCells = std::max(1, columns() / kOccluderTilesPerSide);
    const int tilesPerSide = columns() / tileCells;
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
    for (int r = 0; r < rows(); ++r) {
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
    // Column columns() and row rows() sample column 0 and row 0: neighbouring copies meet.
    const float cell = size / columns();
    return CTzGLVector3(c * cell - size / 2, sampleGrid(c, r) * heightScale, size / 2 - r * cell);
}

CTzGLVector3 CTerrain::smoothNormal(int c, int r) const
{
    // Raw samples (0..1) around (c, r), probed at e, in a frame whose third axis runs with the
    // row index. The slope seen is not the mesh's: this calculation defines the shading.
    const float e = kProbeFactor * columns() / size;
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
    const float textureStep = 1.0f / columns();  // the colour texture spans all columns, also in t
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
