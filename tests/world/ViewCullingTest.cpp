// Leaving out what a view cannot reach changes no pixel: fixed views of a busy level drawn
// with each wrap copy cut to its view and drawn whole, compared pixel for pixel on the window
// and in the night-vision image.
#include "engine/TzGLCamera.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/world/World.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <vector>

using namespace Tz::OpenGL;

namespace {

struct View {
    const char* name;
    double x, y, z;           // world units
    float heading, pitch;     // degrees: heading from +x towards +z, nose up
    float sunDegrees;         // 55 full day, 250 night
    bool highDetail;          // the high-detail terrain
    bool nightVision;         // the overlay over the whole view
};

// The centre, near each edge and corner of the playfield, looking along the horizon, down
// and up, by day and by night.
const View kViews[] = {
    {"centre, horizon, day", 0, 35, 0, 45, 0, 55, false, false},
    {"centre, down, night", 0, 35, 0, 200, -60, 250, false, true},
    {"centre, up, day, high detail", 0, 12, 0, 300, 70, 55, true, false},
    {"east edge, across it, day", 96, 25, 3, 0, -15, 55, false, false},
    {"west edge, across it, night", -97, 25, -4, 180, -20, 250, true, false},
    {"north edge, along it, day", 5, 30, 98, 0, -10, 55, true, false},
    {"south edge, straight down, dusk", -6, 40, -99, 90, -89, 165, false, true},
    {"north-east corner, into it, day", 97, 20, 97, 45, -25, 55, false, false},
    {"south-west corner, out of it, night", -98, 20, -96, 45, -5, 250, false, false},
    {"north-west corner, down, day, high detail", -95, 45, 99, 135, -50, 55, true, false},
    {"south-east corner, up, day", 99, 8, -98, 315, 30, 55, false, false},
    {"low in a valley, day", 30, 6, -40, 120, 5, 55, true, false},
};

class ViewCullingTest : public GameTest {
protected:
    struct Frame {
        std::vector<unsigned char> window;       // RGB rows of the whole window
        std::vector<unsigned char> nightVision;  // RGB rows of the render target
        GLuint primitives = 0;                   // primitives sent down the pipeline
    };

    CModeController& state() { return *game().modeController; }
    CWorld& world() { return *game().world; }

    // Level 16 as the game populates it, with dust, and every other kind of object spread
    // over the playfield: saucers (some signalling), bolts, beams, explosions.
    void busyLevel()
    {
        game().random.reseed(12);
        game().options->dust = true;
        state().level = 16;
        state().setMode(Play);
        for (int i = 0; i < 24; ++i) {
            const float x = float(game().random.next() % 200 - 100);
            const float z = float(game().random.next() % 200 - 100);
            const float y = float(10 + game().random.next() % 25);
            world().saucers.append(new CSaucer{x, y, z, 0, 0, 0, Uint8(i % 2), 10, i % 3 ? 1000 : 0});
            world().projectiles.append(new CProjectile{x + 3, y, z - 2, float(i), 0.3f, 0.9f, 0,
                                                       1, 0, 1, 100, 100, 0.275f, 1, nullptr});
            world().beams.append(new CBeam{x, y - 8, z, x - 6, y, z + 9, 1, 0, 0, 1, 6, 1,
                                           nullptr, nullptr});
            world().spawnExplosion(x - 4, y - 3, z + 4, 16, 5);
        }
        state().shake = 0.5f;  // the jolt too, from the drawing's own sequence
        state().blinkPhase = 0.3f;
    }

    void look(const View& v)
    {
        *state().camera = CTzGLCamera();  // heading 270: along -z
        state().camera->position = CTzGLVector3(v.x, v.y, v.z);
        state().camera->rotate(degToRad(-(v.heading + 90)), degToRad(v.pitch), 0);
        state().sunAngle = degToRad(v.sunDegrees);
        state().visualOverlay = v.nightVision;
        game().options->terrainHD = v.highDetail;
    }

    // One frame of the view with the night-vision image redrawn, its random sequences
    // started alike, culled or whole.
    Frame draw(bool culled)
    {
        world().cullToView = culled;
        world().seedDrawing(3);
        state().offscreenTimer = 0;
        GLuint query = 0;
        glGenQueries(1, &query);
        glBeginQuery(GL_PRIMITIVES_GENERATED, query);
        game().frame();
        glEndQuery(GL_PRIMITIVES_GENERATED);
        Frame frame;
        glGetQueryObjectuiv(query, GL_QUERY_RESULT, &frame.primitives);
        glDeleteQueries(1, &query);
        frame.window = pixels(800, 600);
        game().assets->framebuffer->bind();
        frame.nightVision = pixels(256, 256);
        game().assets->framebuffer->unbind();
        return frame;
    }

    // The read buffer's pixels from the lower left corner.
    static std::vector<unsigned char> pixels(int width, int height)
    {
        std::vector<unsigned char> rgb(size_t(width) * height * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }
};

// How many pixels differ, and where the first one is.
::testing::AssertionResult samePixels(const std::vector<unsigned char>& culled,
                                      const std::vector<unsigned char>& whole, int width)
{
    int differing = 0, first = -1;
    for (size_t i = 0; i < whole.size(); i += 3)
        if (culled[i] != whole[i] || culled[i + 1] != whole[i + 1] || culled[i + 2] != whole[i + 2]) {
            if (differing++ == 0)
                first = int(i / 3);
        }
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differing << " pixels differ, the first at ("
                                         << first % width << ", " << first / width << ")";
}

}  // namespace

TEST_F(ViewCullingTest, EveryViewIsDrawnPixelForPixelAsWithEveryCopyWhole)
{
    busyLevel();
    ASSERT_GT(world().dustMotes.size(), 0);
    ASSERT_GT(world().turrets.size(), 0);
    for (const View& v : kViews) {
        look(v);
        const Frame whole = draw(false);
        const Frame culled = draw(true);
        EXPECT_TRUE(samePixels(culled.window, whole.window, 800)) << v.name << ", window";
        EXPECT_TRUE(samePixels(culled.nightVision, whole.nightVision, 256))
            << v.name << ", night-vision image";
        EXPECT_LE(culled.primitives, whole.primitives) << v.name;
    }
}

// The comparison above holds trivially if nothing is left out: from the middle of the
// playfield most of the four copies lies outside the view.
TEST_F(ViewCullingTest, AViewFromTheCentreSendsAFractionOfTheWholeScene)
{
    busyLevel();
    look(kViews[0]);
    const Frame whole = draw(false);
    const Frame culled = draw(true);
    EXPECT_LT(culled.primitives * 4, whole.primitives)
        << culled.primitives << " of " << whole.primitives;
}
