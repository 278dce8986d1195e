// The 2D layout's place on windows of every shape: one uniform scale, centred, the strips
// beside or above it still inside the layout's coordinates.
#include "engine/TzGLLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using Tz::OpenGL::CTzGLLayout;

TEST(Layout, ScalesByTheShorterSideAndCentresWithTheStripsInLayoutUnits)
{
    struct Case {
        int width, height;       // window, pixels
        double scale;            // pixels per layout unit
        double left, right, bottom, top;  // the window's edges in layout units
    };
    const double third = 400.0 / 3;  // 16:9 at 600 units high is 1066 2/3 units wide
    const Case cases[] = {
        {800, 600, 1, 0, 800, 0, 600},
        {1024, 768, 1.28, 0, 800, 0, 600},
        {1600, 1200, 2, 0, 800, 0, 600},
        {1920, 1080, 1.8, -third, 800 + third, 0, 600},   // 16:9
        {1280, 800, 4.0 / 3, -80, 880, 0, 600},           // 16:10
        {1280, 1024, 1.6, 0, 800, -20, 620},              // 5:4, taller
        {600, 1200, 0.75, 0, 800, -500, 1100},            // upright
        {0, 0, 1.0 / 800, 0, 800, -100, 700},             // a collapsed window counts as 1 x 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CTzGLLayout layout;
        layout.fit(c.width, c.height);
        const CTzGLLayout::Range& range = layout.visible();
        EXPECT_NEAR(layout.scale(), c.scale, 1e-12);
        EXPECT_NEAR(range.left, c.left, 1e-9);
        EXPECT_NEAR(range.right, c.right, 1e-9);
        EXPECT_NEAR(range.bottom, c.bottom, 1e-9);
        EXPECT_NEAR(range.top, c.top, 1e-9);

        // The window's edges land on its first and last pixel boundaries, the layout's own
        // corners on a centred rectangle of the layout's shape.
        const int width = std::max(1, c.width), height = std::max(1, c.height);
        EXPECT_NEAR(layout.windowX(range.left), 0, 1e-9);
        EXPECT_NEAR(layout.windowX(range.right), width, 1e-9);
        EXPECT_NEAR(layout.windowY(range.bottom), 0, 1e-9);
        EXPECT_NEAR(layout.windowY(range.top), height, 1e-9);
        const double x0 = layout.windowX(0), x1 = layout.windowX(CTzGLLayout::kWidth);
        const double y0 = layout.windowY(0), y1 = layout.windowY(CTzGLLayout::kHeight);
        EXPECT_NEAR((x1 - x0) / (y1 - y0), 4.0 / 3, 1e-9);
        EXPECT_NEAR(x0, width - x1, 1e-9);
        EXPECT_NEAR(y0, height - y1, 1e-9);

        // Window points map back onto the layout points they came from, the strips too.
        for (double x : {range.left, 0.0, 123.25, 800.0, range.right})
            EXPECT_NEAR(layout.layoutX(layout.windowX(x)), x, 1e-9);
        for (double y : {range.bottom, 0.0, 456.5, 600.0, range.top})
            EXPECT_NEAR(layout.layoutY(layout.windowY(y)), y, 1e-9);
        EXPECT_NEAR(layout.layoutX(width / 2.0), 400, 1e-9);
        EXPECT_NEAR(layout.layoutY(height / 2.0), 300, 1e-9);
    }
}

TEST(Layout, AtTheLayoutsOwnShapeTheRangeIsExactlyTheLayout)
{
    // Not one a rounding away: the 2D layer must draw the very pixels it drew before any
    // window shape was taken into account. 1024 / 800 and 768 / 600 differ in the last bit.
    for (int width : {800, 1024, 1152, 1280, 1400, 1600}) {
        SCOPED_TRACE(width);
        CTzGLLayout layout;
        layout.fit(1920, 1080);
        layout.fit(width, width * 3 / 4);
        const CTzGLLayout::Range& range = layout.visible();
        EXPECT_EQ(range.left, 0.0);
        EXPECT_EQ(range.right, 800.0);
        EXPECT_EQ(range.bottom, 0.0);
        EXPECT_EQ(range.top, 600.0);
    }
}
