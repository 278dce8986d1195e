// Which terrain blocks nearer ground hides: a ridge across a flat playfield, seen from in front
// of it, over it and from inside it.
#include "engine/TzGLFrustum.h"
#include "engine/TzGLVector3.h"
#include "game/terrain/Terrain.h"
#include "game/terrain/TerrainHorizon.h"
#include "game/world/WorldView.h"
#include "support/TerrainFixture.h"
#include "support/WindowFixture.h"

#include <GL/glu.h>

#include <memory>
#include <vector>

using namespace Tz::OpenGL;

namespace {

const int kColumns = 64;  // samples a row: cells of 3.125 units

// Flat ground at height 0 with a ridge 30 units high from x = -6.25 to x = 3.125, along z.
std::unique_ptr<CTerrain> ridge()
{
    std::vector<unsigned char> samples(kColumns * kColumns, 0);
    for (int r = 0; r < kColumns; ++r)
        for (int c = 30; c <= 33; ++c)
            samples[r * kColumns + c] = 255;
    return std::unique_ptr<CTerrain>(TestTerrain::make(samples, kColumns, 30.0f));
}

struct Sight {
    const char* name;
    CTzGLVector3 eye;
    float forward[3];
    bool hidesBeyond;  // blocks beyond the ridge are hidden
};

}  // namespace

class TerrainHorizonTest : public WindowTest {};

TEST_F(TerrainHorizonTest, GroundHidesWhatLiesLowBehindARidgeOnlyForAnEyeAboveTheGround)
{
    const std::unique_ptr<CTerrain> terrain = ridge();
    const Sight sights[] = {
        {"low, in front of the ridge", CTzGLVector3(-50, 5, 0), {1, 0, 0}, true},
        {"over the ridge, looking down past it", CTzGLVector3(-1, 45, 0), {0.87f, -0.5f, 0}, false},
        {"inside the ridge", CTzGLVector3(-1, 10, 0), {1, 0, 0}, false},
    };
    const WrapShift copy{0, 0};
    for (const Sight& s : sights) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(75, 4.0 / 3.0, 0.01, 100);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(s.eye.x, s.eye.y, s.eye.z, s.eye.x + s.forward[0], s.eye.y + s.forward[1],
                  s.eye.z + s.forward[2], 0, 1, 0);
        CTerrainHorizon horizon;
        horizon.build(*terrain, s.eye, s.forward, &copy, 1, CTzGLFrustum::fromCurrentMatrices(),
                      0.01);
        const char* hidden = horizon.hiddenBlocksOf(0);
        int hiddenBeyond = 0, hiddenRidgeTop = 0;
        for (int i = 0; i < terrain->blockCount(); ++i) {
            const CTerrain::Block& b = terrain->block(i);
            if (hidden[i]) {
                // The ridge's far half, as high as its crest: behind the near half's tiles.
                hiddenRidgeTop += b.minX > -0.1f && b.minX < 0.1f;
                // Only ground behind the ridge's near crest (x = -6.25) may be hidden: seen
                // from below it, the ridge's flat top faces away.
                EXPECT_GT(b.minX, -6.3f) << s.name << ": block " << i;
                ++hiddenBeyond;
            }
        }
        if (s.hidesBeyond) {
            EXPECT_GT(hiddenBeyond, 10) << s.name;
            EXPECT_GT(hiddenRidgeTop, 0) << s.name;
        }
        else
            EXPECT_EQ(hiddenBeyond, 0) << s.name;
    }
}
