// Horizon of the nearer ground in bands of compass direction around the eye.
#include "game/terrain/TerrainHorizon.h"

#include "engine/TzGLFrustum.h"
#include "game/terrain/Terrain.h"
#include "game/world/WorldView.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Tz::OpenGL;

namespace {

// Directions round the eye are measured by a pseudo-angle: it grows with the true angle, runs
// from -2 behind on the left through 0 straight ahead to 2 behind on the right, and costs one
// division. Opposite directions always lie 2 apart, so a span under 2 is under half a turn.
const int kBands = 2048;  // a ninth to a fifth of a degree each
const double kHalfTurn = 2;
const double kBandWidth = 2 * kHalfTurn / kBands;
const double kClearance = 0.5;   // world units the eye must be over the ground below it
const double kNearestHidden = 1.0;  // world units: blocks nearer than this are always drawn
const double kSlopeMargin = 1e-6;
// Depth margin between the ground that hides and what it hides: four steps of a 24-bit depth
// buffer (a step is about w^2 / (near x 2^24) at distance w) and a twentieth of a unit, over
// the least cosine between a line of sight and the view axis.
const double kDepthSteps = 4.0 / 16777216.0;
const double kFixedMargin = 0.05;
const double kLeastCosine = 0.6;

double depthGap(double distance, double nearDistance)
{
    return (kFixedMargin + kDepthSteps * distance * distance / nearDistance) / kLeastCosine;
}

// Horizontal distances from the eye (the origin) to the nearest and farthest points of a
// rectangle.
void distances(double x0, double z0, double x1, double z1, double& nearest, double& farthest)
{
    const double dx = std::max({x0, -x1, 0.0}), dz = std::max({z0, -z1, 0.0});
    nearest = std::sqrt(dx * dx + dz * dz);
    const double fx = std::max(std::fabs(x0), std::fabs(x1));
    const double fz = std::max(std::fabs(z0), std::fabs(z1));
    farthest = std::sqrt(fx * fx + fz * fz);
}

// The pseudo-angle of a direction given by its components ahead and to the side.
double pseudoAngle(double ahead, double side)
{
    const double sum = std::fabs(ahead) + std::fabs(side);
    if (!(sum > 0))
        return 0;
    const double t = side / sum;  // -1 .. 1
    if (ahead >= 0)
        return t;
    return t >= 0 ? kHalfTurn - t : -kHalfTurn - t;
}

// Bands by pseudo-angle: the one a direction lies in, and the first that starts at or after it.
int bandBelow(double direction) { return int(std::floor((direction + kHalfTurn) / kBandWidth)); }
int bandAbove(double direction) { return int(std::ceil((direction + kHalfTurn) / kBandWidth)); }

// The occluder tiles covering a block: columns t0 up to t1 and rows u0 up to u1, ends
// excluded. The block's edges lie on tile edges but for rounding, a thousandth of a tile at most.
void tilesOf(const CTerrain& terrain, const CTerrain::Block& k, int& t0, int& t1, int& u0,
             int& u1)
{
    const double tile = terrain.occluderTile();
    const double half = terrain.size / 2;
    const double slack = 1e-3;
    t0 = int(std::floor((k.minX + half) / tile + slack));
    t1 = int(std::ceil((k.maxX + half) / tile - slack));
    u0 = int(std::floor((half - k.maxZ) / tile + slack));
    u1 = int(std::ceil((half - k.minZ) / tile - slack));
}

}  // namespace

void CTerrainHorizon::build(const CTerrain& terrain, const CTzGLVector3& eye,
                            const float forward[3], const WrapShift* copies, int count,
                            const CTzGLFrustum& view, double nearDistance)
{
    blocksPerCopy = terrain.blockCount();
    hiddenBlocks.assign(size_t(count) * blocksPerCopy, 0);
    if (view.passesEverything() || blocksPerCopy == 0 ||
        !(eye.y > terrain.heightAt(float(eye.x), float(eye.z)) + kClearance))
        return;
    const double length = std::hypot(forward[0], forward[2]);  // 0 looking straight down
    aheadX = length > 0 ? forward[0] / length : 1;
    aheadZ = length > 0 ? forward[2] / length : 0;
    steepest.assign(kBands, -std::numeric_limits<double>::infinity());

    // The blocks in view and the tiles of each, eye at the origin.
    blocks.clear();
    tiles.clear();
    for (int i = 0; i < count; ++i) {
        const CTzGLFrustum copyView = view.shiftedBy(copies[i].x, 0, copies[i].z);
        const double shiftX = copies[i].x - eye.x, shiftZ = copies[i].z - eye.z;
        for (int b = 0; b < blocksPerCopy; ++b) {
            const CTerrain::Block& k = terrain.block(b);
            if (!copyView.mayShowBox(k.minX, k.minY, k.minZ, k.maxX, k.maxY, k.maxZ))
                continue;
            Candidate c{i, b, 0, 0, k.minX + shiftX, k.minZ + shiftZ, k.maxX + shiftX,
                        k.maxZ + shiftZ, k.maxY - eye.y, tiles.size(), 0};
            distances(c.x0, c.z0, c.x1, c.z1, c.nearest, c.farthest);
            addTiles(terrain, b, shiftX, shiftZ, eye.y);
            c.tilesEnd = tiles.size();
            blocks.push_back(c);
        }
    }

    // Nearest block first; before each, every tile wholly nearer than it by the depth margin
    // joins the horizon.
    std::sort(blocks.begin(), blocks.end(),
              [](const Candidate& a, const Candidate& b) { return a.nearest < b.nearest; });
    byFarthest.resize(tiles.size());
    for (size_t i = 0; i < tiles.size(); ++i)
        byFarthest[i] = i;
    std::sort(byFarthest.begin(), byFarthest.end(),
              [this](size_t a, size_t b) { return tiles[a].farthest < tiles[b].farthest; });
    size_t added = 0;
    for (const Candidate& c : blocks) {
        const double gap = depthGap(c.nearest, nearDistance);
        for (; added < byFarthest.size() && tiles[byFarthest[added]].farthest + gap <= c.nearest;
             ++added)
            raiseHorizon(tiles[byFarthest[added]]);
        if (behindGround(c))
            hiddenBlocks[size_t(c.copy) * blocksPerCopy + c.block] = 1;
    }
}

const char* CTerrainHorizon::hiddenBlocksOf(int copy) const
{
    return hiddenBlocks.data() + size_t(copy) * blocksPerCopy;
}

void CTerrainHorizon::addTiles(const CTerrain& terrain, int block, double shiftX, double shiftZ,
                               double eyeY)
{
    const double size = terrain.occluderTile();
    const double half = terrain.size / 2;
    int t0, t1, u0, u1;
    tilesOf(terrain, terrain.block(block), t0, t1, u0, u1);
    for (int u = u0; u < u1; ++u)
        for (int t = t0; t < t1; ++t) {
            const double x0 = t * size - half + shiftX, x1 = x0 + size;
            const double z1 = half - u * size + shiftZ, z0 = z1 - size;
            Tile tile;
            distances(x0, z0, x1, z1, tile.nearest, tile.farthest);
            double low = 0, high = 0;
            tile.measured = spanOf(x0, z0, x1, z1, low, high);
            // As ground: only the bands whose every direction crosses the tile, at its lowest.
            tile.crossFirst = std::max(0, bandAbove(low));
            tile.crossEnd = std::min(kBands, bandBelow(high));
            const double rise = terrain.occluderLow(t, u) - eyeY;
            tile.lowSlope = rise / (rise >= 0 ? tile.farthest : tile.nearest);
            // As something hidden: every band it touches, at its highest.
            tile.touchFirst = std::max(0, bandBelow(low));
            tile.touchLast = std::min(kBands - 1, bandBelow(high));
            const double top = terrain.occluderHigh(t, u) - eyeY;
            tile.highSlope = top / (top >= 0 ? tile.nearest : tile.farthest);
            tiles.push_back(tile);
        }
}

void CTerrainHorizon::raiseHorizon(const Tile& tile)
{
    if (!tile.measured || tile.nearest <= 0)
        return;
    for (int i = tile.crossFirst; i < tile.crossEnd; ++i)
        steepest[i] = std::max(steepest[i], tile.lowSlope);
}

// The whole block at once, judged by its highest point; failing that, tile by tile, each by its
// own highest sample: a peak at the block's far side no longer shows its near side.
bool CTerrainHorizon::behindGround(const Candidate& c) const
{
    double low, high;
    if (c.nearest < kNearestHidden || !spanOf(c.x0, c.z0, c.x1, c.z1, low, high))
        return false;
    const int first = std::max(0, bandBelow(low));
    const int last = std::min(kBands - 1, bandBelow(high));
    if (groundRisesAbove(first, last, c.top / (c.top >= 0 ? c.nearest : c.farthest)))
        return true;
    for (size_t i = c.tilesBegin; i < c.tilesEnd; ++i) {
        const Tile& tile = tiles[i];
        if (!tile.measured || !groundRisesAbove(tile.touchFirst, tile.touchLast, tile.highSlope))
            return false;
    }
    return true;
}

// The directions a rectangle spans, as pseudo-angles from the view's heading: false when it
// reaches round the eye's back (the bands' seam lies behind the view).
bool CTerrainHorizon::spanOf(double x0, double z0, double x1, double z1, double& low,
                             double& high) const
{
    low = std::numeric_limits<double>::infinity();
    high = -low;
    const double xs[2] = {x0, x1}, zs[2] = {z0, z1};
    for (double x : xs)
        for (double z : zs) {
            const double a = pseudoAngle(x * aheadX + z * aheadZ, z * aheadX - x * aheadZ);
            low = std::min(low, a);
            high = std::max(high, a);
        }
    return high - low < kHalfTurn;
}

bool CTerrainHorizon::groundRisesAbove(int firstBand, int lastBand, double slope) const
{
    for (int i = firstBand; i <= lastBand; ++i)
        if (!(steepest[i] > slope + kSlopeMargin))
            return false;
    return true;
}
