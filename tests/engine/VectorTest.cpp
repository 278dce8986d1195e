// Vector helpers: headings, movement, normals, distances and angle conversion.
#include "engine/TzGLColor.h"
#include "engine/TzGLVector3.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tz::OpenGL;

namespace {
}

TEST(Vector, HeadingToCoversEveryQuadrantWithoutWrapping)
{
    struct Case {
        float x1, y1, x2, y2;
        float expected;  // radians
    };
    // Headings run from -pi/2 up to 3pi/2, not from 0 to 2pi: points to the left get pi added to
    // the arctangent of the slope. For (0, 0) to (-1, -1) the slope is 1, giving pi/4 + pi =
    // 1.25pi, where atan2 would give -0.75pi. Equal points have no direction and count as straight
    // up.
    const Case cases[] = {
        {0, 0, 1, 0, 0.0f},
        {0, 0, 0, 1, float(kPi / 2)},
        {0, 0, -1, 0, float(kPi)},
        {0, 0, 0, -1, float(kPi * 1.5)},   // straight down: 3pi/2, not -pi/2
        {0, 0, 1, -1, float(-kPi / 4)},    // right and down: negative, not wrapped
        {0, 0, -1, -1, float(kPi * 1.25)},
        {5, 5, 5, 5, float(kPi / 2)},      // equal points
        {10, -3, 9, -2, float(kPi * 0.75)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", "
                                        << c.y2 << ")");
        EXPECT_FLOAT_EQ(headingTo(c.x1, c.y1, c.x2, c.y2), c.expected);
    }
}

TEST(Vector, AdvanceMovesAlongHeadingAndPitch)
{
    struct Case {
        double heading, pitch, distance;
        double dx, dy, dz;
    };
    // The expected moves are x = cos(heading) cos(pitch) distance, y = sin(pitch) distance and z =
    // sin(heading) cos(pitch) distance. In the last row y is sin(pi/6) * 2 = 1, while x and z are
    // each about 0.7071 * 0.8660 * 2 = 1.2247.
    const Case cases[] = {
        {0, 0, 2, 2, 0, 0},                    // along +x
        {kPi / 2, 0, 2, 0, 0, 2},              // heading turns from +x towards +z
        {kPi, 0, 3, -3, 0, 0},
        {0, kPi / 2, 4, 0, 4, 0},              // straight up changes only y
        {kPi / 4, kPi / 6, 2, std::cos(kPi / 4) * std::cos(kPi / 6) * 2, 1,
         std::sin(kPi / 4) * std::cos(kPi / 6) * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading << " pitch " << c.pitch);
        // Three different non-zero starting values show that the move is added to the position and
        // that no axes are swapped.
        double x = 1, y = 2, z = 3;
        advance3DDouble(x, y, z, c.heading, c.pitch, c.distance);
        // cos(kPi / 2) is a tiny number rather than 0, so the results are compared within a
        // tolerance; the float form below needs a wider one.
        EXPECT_NEAR(x, 1 + c.dx, 1e-12);
        EXPECT_NEAR(y, 2 + c.dy, 1e-12);
        EXPECT_NEAR(z, 3 + c.dz, 1e-12);

        float fx = 1, fy = 2, fz = 3;
        advance3D(fx, fy, fz, float(c.heading), float(c.pitch), float(c.distance));
        EXPECT_NEAR(fx, 1 + c.dx, 1e-5);
        EXPECT_NEAR(fy, 2 + c.dy, 1e-5);
        EXPECT_NEAR(fz, 3 + c.dz, 1e-5);

        // At pitch 0 the cosine factor is 1 and y does not change, so moving x and z alone must
        // give the same place.
        if (c.pitch == 0) {  // the ground-plane form agrees with a level 3D move
            float gx = 1, gz = 3;
            advance2D(gx, gz, float(c.heading), float(c.distance));
            EXPECT_NEAR(gx, 1 + c.dx, 1e-5);
            EXPECT_NEAR(gz, 3 + c.dz, 1e-5);
        }
    }
}

TEST(Vector, TriangleNormalPointsTowardsTheCounterClockwiseSide)
{
    const CTzGLVector3 o(0, 0, 0), ex(1, 0, 0), ey(0, 1, 0);
    // The results match the cross product of the edges from the first point to the second and
    // third: x cross y is +z. Swapping the last two points reverses the sign, so vertex order
    // decides which side the normal faces.
    const CTzGLVector3 front = triangleNormal(o, ex, ey);
    EXPECT_EQ(front.x, 0.0);
    EXPECT_EQ(front.y, 0.0);
    EXPECT_EQ(front.z, 1.0);
    const CTzGLVector3 back = triangleNormal(o, ey, ex);
    EXPECT_EQ(back.z, -1.0);

    // Not normalised: the length is twice the triangle's area.
    const CTzGLVector3 big = triangleNormal(o, CTzGLVector3(2, 0, 0), CTzGLVector3(0, 3, 0));
    EXPECT_EQ(big.z, 6.0);
}

TEST(Vector, NormalizeGivesUnitLengthFromAFloatLength)
{
    // The length is 5, which single precision holds exactly, so only the division rounds: 3 / 5
    // and 4 / 5.
    const CTzGLVector3 n = normalize(CTzGLVector3(3, 0, 4));
    EXPECT_DOUBLE_EQ(n.x, 0.6);
    EXPECT_EQ(n.y, 0.0);
    EXPECT_DOUBLE_EQ(n.z, 0.8);

    // The length goes through single precision: 0.1 / float(0.1), not exactly 1.
    const CTzGLVector3 tiny = normalize(CTzGLVector3(0.1, 0, 0));
    // The exact comparison pins that rounding: the result is about 0.999999985, so code using
    // normalize() cannot count on a length of exactly 1.
    EXPECT_EQ(tiny.x, 0.1 / double(0.1f));
}

TEST(Vector, DistancesAreEuclidean)
{
    // The differences are 3 and 4, giving 5 in either direction; in 3D they are 2, 3 and 6, giving
    // the root of 49.
    EXPECT_FLOAT_EQ(distance2D(1, 1, 4, 5), 5.0f);
    EXPECT_FLOAT_EQ(distance2D(4, 5, 1, 1), 5.0f);
    EXPECT_FLOAT_EQ(distance3D(1, 2, 3, 3, 5, 9), 7.0f);
    EXPECT_EQ(distance3D(2, 2, 2, 2, 2, 2), 0.0f);
    EXPECT_EQ(square(-3.0f), 9.0f);
}

TEST(Vector, AngleConversionRoundTrips)
{
    EXPECT_EQ(degToRad(180.0f), float(kPi));
    // The factor is pi / 180 in double precision. The product is rounded to float once, at the
    // end, and the exact comparison holds degToRad() to that.
    EXPECT_EQ(degToRad(90.0f), float(90.0 * 0.017453292519943295));
    EXPECT_FLOAT_EQ(radToDeg(float(kPi / 2)), 90.0f);
    // Each conversion rounds, so the round trip is only expected to come back within a few float
    // steps.
    EXPECT_FLOAT_EQ(radToDeg(degToRad(-37.5f)), -37.5f);
}

TEST(Vector, ColourFromThreeComponentsIsOpaque)
{
    const CTzGLColor c(0.3, 1, 0);
    // This exact match needs components kept in double precision; 0.3 stored as a float would
    // differ from the literal.
    EXPECT_EQ(c.r, 0.3);
    EXPECT_EQ(c.a, 1.0);
    EXPECT_EQ(CTzGLColor(0.3, 1, 0, 0.25).a, 0.25);
}
