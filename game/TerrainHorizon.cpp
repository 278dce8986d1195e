// Horizon of the nearer ground in bands of compass direction around the eye.
#include "game/TerrainHorizon.h"

#include "engine/TzGLFrustum.h"
#include "game/Terrain.h"
#include "game/WorldView.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Tz::OpenGL;

namespace {

const int kBands = 2048;                  // around the eye: about a fifth of a degree each
const double kPi = 3.14159265358979323846;
const double kBandWidth = 2 * kPi / kBands;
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

// The directions a rectangle spans, radians from the heading: false when it reaches round the
// eye's back (the bands' seam lies behind the view).
bool spanOf(double x0, double z0, double x1, double z1, double heading, double& low, double& high)
{
    low = std::numeric_limits<double>::infinity();
    high = -low;
    const double xs[2] = {x0, x1}, zs[2] = {z0, z1};
    for (double x : xs)
        for (double z : zs) {
            double a = std::atan2(z, x) - heading;
            while (a < -kPi)
                a += 2 * kPi;
            while (a >= kPi)
                a -= 2 * kPi;
            low = std::min(low, a);
            high = std::max(high, a);
        }
    return high - low < kPi;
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
    heading = std::atan2(forward[2], forward[0]);
    steepest.assign(kBands, -std::numeric_limits<double>::infinity());

    byNearest.clear();
    for (int i = 0; i < count; ++i) {
        const CTzGLFrustum copyView = view.shiftedBy(copies[i].x, 0, copies[i].z);
        for (int b = 0; b < blocksPerCopy; ++b) {
            const CTerrain::Block& k = terrain.block(b);
            if (!copyView.mayShowBox(k.minX, k.minY, k.minZ, k.maxX, k.maxY, k.maxZ))
                continue;
            Candidate c{i, b, 0, 0,
                        k.minX + copies[i].x - eye.x, k.minZ + copies[i].z - eye.z,
                        k.maxX + copies[i].x - eye.x, k.maxZ + copies[i].z - eye.z,
                        k.maxY - eye.y};
            distances(c.x0, c.z0, c.x1, c.z1, c.nearest, c.farthest);
            byNearest.push_back(c);
        }
    }
    byFarthest.assign(byNearest.begin(), byNearest.end());
    std::sort(byNearest.begin(), byNearest.end(),
              [](const Candidate& a, const Candidate& b) { return a.nearest < b.nearest; });
    std::sort(byFarthest.begin(), byFarthest.end(),
              [](const Candidate& a, const Candidate& b) { return a.farthest < b.farthest; });
    size_t added = 0;
    for (const Candidate& c : byNearest) {
        const double gap = depthGap(c.nearest, nearDistance);
        for (; added < byFarthest.size() && byFarthest[added].farthest + gap <= c.nearest; ++added)
            addGround(terrain, byFarthest[added], copies[byFarthest[added].copy].x - eye.x,
                      copies[byFarthest[added].copy].z - eye.z, eye.y);
        if (behindGround(c))
            hiddenBlocks[size_t(c.copy) * blocksPerCopy + c.block] = 1;
    }
}

const char* CTerrainHorizon::hiddenBlocksOf(int copy) const
{
    return hiddenBlocks.data() + size_t(copy) * blocksPerCopy;
}

void CTerrainHorizon::addGround(const CTerrain& terrain, const Candidate& c, double shiftX,
                                double shiftZ, double eyeY)
{
    const CTerrain::Block& k = terrain.block(c.block);
    const double tile = terrain.occluderTile();
    const double half = terrain.size / 2;
    // The tiles wholly inside the block, so none reaches farther than the block does.
    const double slack = 1e-3;  // of a tile: the block's edges lie on tile edges but for rounding
    const int t0 = int(std::ceil((k.minX + half) / tile - slack));
    const int t1 = int(std::floor((k.maxX + half) / tile + slack));
    const int u0 = int(std::ceil((half - k.maxZ) / tile - slack));
    const int u1 = int(std::floor((half - k.minZ) / tile + slack));
    for (int u = u0; u < u1; ++u)
        for (int t = t0; t < t1; ++t) {
            const double x0 = t * tile - half + shiftX, x1 = x0 + tile;
            const double z1 = half - u * tile + shiftZ, z0 = z1 - tile;
            double nearest, farthest, low, high;
            distances(x0, z0, x1, z1, nearest, farthest);
            if (nearest <= 0 || !spanOf(x0, z0, x1, z1, heading, low, high))
                continue;
            const double rise = terrain.occluderLow(t, u) - eyeY;
            const double slope = rise / (rise >= 0 ? farthest : nearest);
            // Only the bands whose every direction crosses the tile.
            const int first = int(std::ceil((low + kPi) / kBandWidth));
            const int last = std::min(kBands, int(std::floor((high + kPi) / kBandWidth)));
            for (int i = std::max(0, first); i < last; ++i)
                steepest[i] = std::max(steepest[i], slope);
        }
}

bool CTerrainHorizon::behindGround(const Candidate& c) const
{
    double low, high;
    if (c.nearest < kNearestHidden || !spanOf(c.x0, c.z0, c.x1, c.z1, heading, low, high))
        return false;
    const double slope = c.top / (c.top >= 0 ? c.nearest : c.farthest);
    const int first = std::max(0, int(std::floor((low + kPi) / kBandWidth)));
    const int last = std::min(kBands - 1, int(std::floor((high + kPi) / kBandWidth)));
    for (int i = first; i <= last; ++i)
        if (!(steepest[i] > slope + kSlopeMargin))
            return false;
    return true;
}
