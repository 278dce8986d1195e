// The view volume's tests, from matrices built by hand: no window.
#include "engine/TzGLFrustum.h"

#include <gtest/gtest.h>

#include <cmath>

using Tz::OpenGL::CTzGLFrustum;

namespace {

// gluPerspective's matrix: vertical field of view in degrees, aspect width / height.
void perspective(double fovDegrees, double aspect, double nearDistance, double farDistance,
                 double (&m)[16])
{
    const double f = 1 / std::tan(fovDegrees * M_PI / 360);
    for (double& v : m)
        v = 0;
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (farDistance + nearDistance) / (nearDistance - farDistance);
    m[11] = -1;
    m[14] = 2 * farDistance * nearDistance / (nearDistance - farDistance);
}

// The eye at (x, y, z) looking along -z, as the model-view a camera there loads.
void eyeAt(double x, double y, double z, double (&m)[16])
{
    for (int i = 0; i < 16; ++i)
        m[i] = i % 5 == 0 ? 1 : 0;
    m[12] = -x;
    m[13] = -y;
    m[14] = -z;
}

// A 90-degree square view, near 1, far 100, from the origin: its side planes run at 45
// degrees, so x = ±|z| and y = ±|z| are its edges.
CTzGLFrustum squareView(double x = 0, double y = 0, double z = 0)
{
    double projection[16], modelView[16];
    perspective(90, 1, 1, 100, projection);
    eyeAt(x, y, z, modelView);
    return CTzGLFrustum(projection, modelView);
}

}  // namespace

TEST(FrustumTest, SpheresOutsideAnyPlaneAreLeftOutAndThoseTouchingItAreKept)
{
    struct Case {
        const char* what;
        double x, y, z, radius;
        bool shows;
    };
    const double d = std::sqrt(2.0);  // distance to a 45-degree plane grows by 1 / sqrt 2 per unit
    const Case cases[] = {
        {"ahead", 0, 0, -50, 1, true},
        {"behind the eye", 0, 0, 5, 1, false},
        {"behind, but its edge reaches the near plane", 0, 0, 1, 2.1, true},
        {"past the far plane", 0, 0, -102, 1, false},
        {"reaching back over the far plane", 0, 0, -100.5, 1, true},
        {"left of the view, clear of it", -12, 0, -10, 2 / d - 0.05, false},
        {"left of the view, its edge over the plane", -12, 0, -10, 2 / d + 0.05, true},
        {"above the view", 0, 30, -10, 5, false},
        {"below the view, at the corner's height", 0, -10.5, -10, 0.2, false},
        {"a point on the lower plane", 0, -10, -10, 0, true},
    };
    const CTzGLFrustum view = squareView();
    for (const Case& c : cases)
        EXPECT_EQ(view.mayShowSphere(c.x, c.y, c.z, c.radius), c.shows) << c.what;
}

TEST(FrustumTest, BoxesShowWhenAnyPartCanReachTheView)
{
    struct Case {
        const char* what;
        double minX, minY, minZ, maxX, maxY, maxZ;
        bool shows;
    };
    const Case cases[] = {
        {"inside", -1, -1, -20, 1, 1, -10, true},
        {"around the eye", -5, -5, -5, 5, 5, 5, true},
        {"wider than the view, across it", -500, -1, -50, 500, 1, -49, true},
        {"behind the eye", -5, -5, 2, 5, 5, 10, false},
        {"right of the view", 30, -1, -20, 40, 1, -10, false},
        {"one corner over the right plane", 19, -1, -20, 40, 1, -10, true},
        {"a flat ground block under the view", -10, -30, -20, 10, -25, -10, false},
        {"a ridge of the same block rising into it", -10, -30, -20, 10, -19, -10, true},
    };
    const CTzGLFrustum view = squareView();
    for (const Case& c : cases)
        EXPECT_EQ(view.mayShowBox(c.minX, c.minY, c.minZ, c.maxX, c.maxY, c.maxZ), c.shows)
            << c.what;
}

TEST(FrustumTest, FollowsTheEyeAndTheShiftOfAWorldCopy)
{
    // From (10, 0, 0) the view is the origin's moved along x.
    const CTzGLFrustum moved = squareView(10, 0, 0);
    EXPECT_TRUE(moved.mayShowSphere(10, 0, -5, 0.1));
    EXPECT_FALSE(moved.mayShowSphere(-10, 0, -5, 0.1));

    // A copy drawn shifted by -200 in x shows its object at x = 200 where the world's would
    // be at 0, straight ahead; the unshifted world's object at 200 is far off to the right.
    const CTzGLFrustum view = squareView();
    EXPECT_FALSE(view.mayShowSphere(200, 0, -50, 1));
    EXPECT_TRUE(view.shiftedBy(-200, 0, 0).mayShowSphere(200, 0, -50, 1));
    EXPECT_TRUE(view.shiftedBy(-200, 0, 0).mayShowBox(190, -1, -60, 210, 1, -40));
    EXPECT_FALSE(view.shiftedBy(200, 0, 0).mayShowSphere(200, 0, -50, 1));
}

TEST(FrustumTest, DefaultFrustumPassesEverything)
{
    const CTzGLFrustum all;
    EXPECT_TRUE(all.passesEverything());
    EXPECT_TRUE(all.mayShowSphere(0, 0, 1e6, 0));
    EXPECT_TRUE(all.shiftedBy(-200, 0, 0).mayShowBox(1e6, 1e6, 1e6, 2e6, 2e6, 2e6));
    EXPECT_FALSE(squareView().passesEverything());
}
