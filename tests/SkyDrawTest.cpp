// The sky backdrop: the box colour around the camera, the stars over it, the cleared depth.
#include "engine/TzGLRenderer.h"
#include "engine/TzGLWindow.h"
#include "game/Game.h"
#include "game/Sky.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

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
