// The sky backdrop: the box colour around the camera, the stars over it, the cleared depth.
#include "engine/TzGLRenderer.h"
#include "engine/TzGLWindow.h"
#include "game/Game.h"
#include "game/Sky.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <vector>

namespace {

class SkyDrawTest : public GameTest {
protected:
    // One frame with the sky seen from the camera, looking along -z from the origin.
    void drawSky(float r, float g, float b, float starOpacity)
    {
        renderer().beginFrame();
        window().applyViewport();
        renderer().clearColor(0, 0, 0, 1);
        renderer().clearDepth();
        renderer().loadIdentity();
        game().sky->draw(r, g, b, 1, starOpacity);
        renderer().endFrame();
    }
    // The window's pixels after one sky drawn by `drawing`, the view turned by (x, y, z) degrees.
    template <class Drawing>
    std::vector<unsigned char> frameOf(double x, double y, double z, bool cullFaces, Drawing drawing)
    {
        renderer().beginFrame();
        window().applyViewport();
        renderer().clearColor(0, 0, 0, 1);
        renderer().clearDepth();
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
    drawSky(1, 0, 0, 0);
    for (int x : {5, 400, 795})
        for (int y : {5, 300, 595})
            EXPECT_EQ(readPixel(x, y), (Rgb{255, 0, 0})) << x << ", " << y;
    EXPECT_FLOAT_EQ(depthAt(400, 300), 1.0f);  // the scene drawn next is in front everywhere
}

TEST_F(SkyDrawTest, StarsOnlyBrightenTheSky)
{
    drawSky(0, 0, 0.25f, 1);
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

// Trimmed, the backdrop skips the depth test and, at opacity 0, the stars: the picture must be
// the one the two boxes give drawn depth-tested one after the other, edges and corners
// included, which is also what the untrimmed backdrop draws.
TEST_F(SkyDrawTest, TheBackdropIsPixelForPixelTheDepthTestedBoxesWithTheirStars)
{
    struct Case {
        double x, y, z;  // degrees the view is turned
        bool cullFaces;  // the play view culls back faces, the title does not
        float starOpacity;
    };
    const Case cases[] = {
        {0, 0, 0, true, 0},       {0, 45, 0, true, 0},     {35, 45, 0, true, 0.4f},
        {-60, 130, 20, false, 1}, {90, 0, 0, false, 0},    {-35, -45, 10, true, 1},
        {10, 200, 0, false, 0.02f},
    };
    CSky& sky = *game().sky;
    for (const Case& c : cases) {
        const std::vector<unsigned char> composed = frameOf(c.x, c.y, c.z, c.cullFaces, [&] {
            renderer().setDepthTest(true);
            sky.drawSkyBox(0.2f, 0.45f, 0.7f, 1);
            sky.drawStars(c.starOpacity);
            renderer().clearDepth();
        });
        for (bool trimmed : {true, false}) {
            const std::vector<unsigned char> drawn = frameOf(c.x, c.y, c.z, c.cullFaces, [&] {
                sky.draw(0.2f, 0.45f, 0.7f, 1, c.starOpacity, trimmed);
            });
            int differing = 0;
            for (size_t i = 0; i < drawn.size(); ++i)
                differing += drawn[i] != composed[i];
            EXPECT_EQ(differing, 0) << "view " << c.x << ", " << c.y << ", " << c.z << ", stars "
                                    << c.starOpacity << (trimmed ? ", trimmed" : ", in full");
            EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));  // as the caller had it
        }
    }
}
