// The sky backdrop: the box colour around the camera, the stars over it, the cleared depth.
#include "engine/TzGLRenderer.h"
#include "engine/TzGLWindow.h"
#include "game/core/Game.h"
#include "game/world/Sky.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <vector>

namespace {

class SkyDrawTest : public GameTest {
protected:
    // Buffers holding an earlier picture: a colour that is no sky's and depth near the eye.
    // The backdrop must not depend on them.
    void fillWithLeftovers()
    {
        glClearColor(0.9f, 0.1f, 0.6f, 1);
        glClearDepth(0.2);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        glClearDepth(1);
    }
    // One frame with the sky seen from the camera, looking along -z from the origin.
    void drawSky(float r, float g, float b, float starOpacity, bool trimmed)
    {
        renderer().beginFrame();
        window().applyViewport();
        fillWithLeftovers();
        renderer().loadIdentity();
        game().sky->draw(r, g, b, 1, starOpacity, trimmed);
        renderer().endFrame();
    }
    // The window's pixels after one sky drawn by `drawing` over the buffers as `prepare`
    // leaves them, the view turned by (x, y, z) degrees.
    template <class Preparing, class Drawing>
    std::vector<unsigned char> frameOf(double x, double y, double z, bool cullFaces,
                                       Preparing prepare, Drawing drawing)
    {
        renderer().beginFrame();
        window().applyViewport();
        prepare();
        renderer().loadIdentity();
        renderer().rotate(x, y, z);
        if (cullFaces)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        drawing();
        renderer().endFrame();
        std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        glDisable(GL_CULL_FACE);
        return rgb;
    }
    float depthAt(int x, int y)
    {
        float depth = 0;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    }
};

}  // namespace

TEST_F(SkyDrawTest, WithoutStarsTheWholeViewIsTheSkyColourAndDepthIsCleared)
{
    for (bool trimmed : {true, false}) {
        SCOPED_TRACE(trimmed ? "trimmed" : "in full");
        drawSky(1, 0, 0, 0, trimmed);
        for (int x : {5, 400, 795})
            for (int y : {5, 300, 595}) {
                EXPECT_EQ(readPixel(x, y), (Rgb{255, 0, 0})) << x << ", " << y;
                // The scene drawn next is in front everywhere.
                EXPECT_FLOAT_EQ(depthAt(x, y), 1.0f) << x << ", " << y;
            }
    }
}

TEST_F(SkyDrawTest, StarsOnlyBrightenTheSky)
{
    drawSky(0, 0, 0.25f, 1, true);
    EXPECT_FLOAT_EQ(depthAt(400, 300), 1.0f);  // the stars leave the depth cleared
    int brighter = 0;
    for (int x = 0; x < 800; x += 8)
        for (int y = 0; y < 600; y += 8) {
            Rgb c = readPixel(x, y);
            ASSERT_GE(c.b, 63) << x << ", " << y;  // never darker than the sky box
            if (c.r > 0)
                ++brighter;
        }
    EXPECT_GT(brighter, 0);  // some stars are out
}

// Trimmed, the backdrop fills the view with the sky colour, skips the depth test and, at
// opacity 0, the stars: the picture must be the one the two boxes give drawn depth-tested one
// after the other over cleared buffers, edges and corners included, which is also what the
// untrimmed backdrop draws. Both draw over the leftovers of an earlier picture.
TEST_F(SkyDrawTest, TheBackdropIsPixelForPixelTheDepthTestedBoxesWithTheirStars)
{
    struct Case {
        double x, y, z;  // degrees the view is turned
        bool cullFaces;  // the play view culls back faces, the title does not
        float starOpacity;
        float r, g, b;  // sky colour
    };
    const Case cases[] = {
        {0, 0, 0, true, 0, 0.2f, 0.45f, 0.7f},
        {0, 45, 0, true, 0, 0.5f, 1 / 3.0f, 100.5f / 255},
        {35, 45, 0, true, 0.4f, 0.2f, 0.45f, 0.7f},
        {-60, 130, 20, false, 1, 0, 0, 0},
        {90, 0, 0, false, 0, 1, 0.6f, 0.2f},
        {-35, -45, 10, true, 1, 0.2f, 0.45f, 0.7f},
        {10, 200, 0, false, 0.02f, 0.5f, 0.5f, 0.5f},
    };
    CSky& sky = *game().sky;
    auto clearBuffers = [this] {
        renderer().clearColor(0, 0, 0, 1);
        renderer().clearDepth();
    };
    for (const Case& c : cases) {
        const std::vector<unsigned char> composed =
            frameOf(c.x, c.y, c.z, c.cullFaces, clearBuffers, [&] {
                renderer().setDepthTest(true);
                sky.drawSkyBox(c.r, c.g, c.b, 1);
                sky.drawStars(c.starOpacity);
                renderer().clearDepth();
            });
        for (bool trimmed : {true, false}) {
            const std::vector<unsigned char> drawn =
                frameOf(c.x, c.y, c.z, c.cullFaces, [this] { fillWithLeftovers(); },
                        [&] { sky.draw(c.r, c.g, c.b, 1, c.starOpacity, trimmed); });
            int differing = 0;
            for (size_t i = 0; i < drawn.size(); ++i)
                differing += drawn[i] != composed[i];
            EXPECT_EQ(differing, 0) << "view " << c.x << ", " << c.y << ", " << c.z << ", stars "
                                    << c.starOpacity << (trimmed ? ", trimmed" : ", in full");
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));  // as the caller had it
        }
    }
}
