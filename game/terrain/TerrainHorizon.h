// Which terrain blocks lie wholly behind nearer ground, as seen from the eye.
#pragma once

#include "engine/TzGLVector3.h"

#include <cstddef>
#include <vector>

class CTerrain;

struct WrapShift;
namespace Tz::OpenGL {
class CTzGLFrustum;
}

// CTerrainHorizon: remade for every frame of the main view by the world. Seen from an eye
// above the ground, a point lies behind the ground when, in the vertical plane through the eye
// and the point, nearer ground rises above the line of sight: that line then meets the surface
// first. The horizon keeps, for narrow bands of compass direction around the eye, the steepest
// rise (height over horizontal distance) that nearer ground is known to reach in every
// direction of the band: each tile of cells is at least as high as its lowest sample. A block
// is hidden when, in every band its box can touch, the ground nearer than it by a depth margin
// rises more steeply than any corner of the box, or failing that when the same holds for each
// of its tiles at its highest sample: no fragment of it could pass the depth test, and leaving
// it out changes no pixel. Blocks next to the eye and an eye too close to the
// ground (the near plane could cut the surface in front of it) are never hidden.
class CTerrainHorizon {
public:
    // The blocks of each wrap copy (copy i drawn shifted by copies[i]) that `view` may show;
    // eye and forward in world coordinates, nearDistance the view's near plane, world units.
    void build(const CTerrain& terrain, const Tz::OpenGL::CTzGLVector3& eye,
               const float forward[3], const WrapShift* copies, int count,
               const Tz::OpenGL::CTzGLFrustum& view, double nearDistance);
    // After build(), for that frame: one flag per block of the copy, non-zero when hidden.
    const char* hiddenBlocksOf(int copy) const;

private:
    struct Candidate {  // a block in view
        int copy, block;
        double nearest, farthest;  // horizontal distance from the eye, world units
        double x0, z0, x1, z1;     // the block's footprint, world units, eye at the origin
        double top;                // highest point over the eye, world units
        std::size_t tilesBegin, tilesEnd;  // its tiles in `tiles`
    };
    struct Tile {  // an occluder tile of a block in view
        double nearest, farthest;  // horizontal distance from the eye, world units
        bool measured;             // false when it reaches round the eye's back
        int crossFirst, crossEnd;  // bands every direction of which crosses it, end excluded
        int touchFirst, touchLast; // bands it touches, both included
        double lowSlope;           // rise to its lowest sample over distance: as ground
        double highSlope;          // rise to its highest sample over distance: as hidden
    };
    void addTiles(const CTerrain& terrain, int block, double shiftX, double shiftZ, double eyeY);
    void raiseHorizon(const Tile& tile);
    bool behindGround(const Candidate& c) const;
    bool groundRisesAbove(int firstBand, int lastBand, double slope) const;
    bool spanOf(double x0, double z0, double x1, double z1, double& low, double& high) const;

    double aheadX = 1, aheadZ = 0;    // the view's heading on the ground: bands count from it
    std::vector<double> steepest;     // by band: rise of the nearer ground known so far
    std::vector<char> hiddenBlocks;   // by copy, then block
    int blocksPerCopy = 0;
    // The frame's blocks in view (nearest first), their tiles, and the tiles in order of their
    // farthest point from the eye, nearest first; kept so their storage is reused.
    std::vector<Candidate> blocks;
    std::vector<Tile> tiles;
    std::vector<std::size_t> byFarthest;
};
