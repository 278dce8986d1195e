// Camera: view matrix, rotation about its own axes, movement; materials on front faces.
#include "support/WindowFixture.h"

#include "engine/TzGLCamera.h"
#include "engine/TzGLMaterial.h"

#include <array>
#include <cmath>

using namespace Tz::OpenGL;

namespace {

struct Vec {
    double x, y, z;
};

Vec axis(const float a[3]) { return {a[0], a[1], a[2]}; }
Vec sum(Vec a, double s, Vec b, double t) { return {s * a.x + t * b.x, s * a.y + t * b.y, s * a.z + t * b.z}; }

void expectNear(Vec actual, Vec expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// World point to eye space through the camera's view matrix (column-major).
Vec toEye(const CTzGLCamera& camera, Vec p)
{
    float m[16];
    camera.viewMatrix(m);
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// A basis that is not the default one: the rotation rules must hold for any basis.
CTzGLCamera turnedCamera()
{
    CTzGLCamera camera;
    camera.rotate(0.6, -0.3, 1.1);
    return camera;
}
}  // namespace

TEST(Camera, DefaultCameraHasTheIdentityView)
{
    float m[16];
    CTzGLCamera().viewMatrix(m);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << "element " << i;
}

TEST(Camera, ViewMatrixPutsTheWorldInFrontOfTheEye)
{
    CTzGLCamera back;
    back.position = CTzGLVector3(0, 0, 5);
    expectNear(toEye(back, {0, 0, 0}), {0, 0, -5});

    // Any camera sees its own position at the eye and a point ahead of it on -z.
    CTzGLCamera camera = turnedCamera();
    camera.position = CTzGLVector3(12, -3, 40);
    expectNear(toEye(camera, {12, -3, 40}), {0, 0, 0}, 1e-5);
    const CTzGLVector3 ahead = camera.offsetPoint(4, 1, 2);
    expectNear(toEye(camera, {ahead.x, ahead.y, ahead.z}), {1, 2, -4}, 1e-5);
}

TEST(Camera, YawTurnsForwardTowardsLeft)
{
    CTzGLCamera camera;
    camera.rotate(kPi / 2, 0, 0);
    expectNear(axis(camera.forward), {-1, 0, 0});
    expectNear(axis(camera.right), {0, 0, -1});
    expectNear(axis(camera.up), {0, 1, 0});
}

TEST(Camera, EachRotationTurnsTheAxesAboutTheCameraItself)
{
    struct Case {
        const char* name;
        double yaw, pitch, roll;
    };
    const Case cases[] = {
        {"yaw", 0.4, 0, 0}, {"yaw back", -1.3, 0, 0}, {"pitch", 0, 0.7, 0},
        {"pitch down", 0, -0.25, 0}, {"roll", 0, 0, 0.9}, {"roll left", 0, 0, -2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CTzGLCamera before = turnedCamera();
        CTzGLCamera after = before;
        after.rotate(c.yaw, c.pitch, c.roll);
        const Vec r = axis(before.right), u = axis(before.up), f = axis(before.forward);
        if (c.yaw != 0) {  // about up: forward goes towards -right
            const double s = std::sin(c.yaw), k = std::cos(c.yaw);
            expectNear(axis(after.forward), sum(r, -s, f, k));
            expectNear(axis(after.right), sum(r, k, f, s));
            expectNear(axis(after.up), u);
        } else if (c.pitch != 0) {  // about right: forward goes towards up
            const double s = std::sin(c.pitch), k = std::cos(c.pitch);
            expectNear(axis(after.forward), sum(u, s, f, k));
            expectNear(axis(after.up), sum(u, k, f, -s));
            expectNear(axis(after.right), r);
        } else {  // about forward: right goes towards up
            const double s = std::sin(c.roll), k = std::cos(c.roll);
            expectNear(axis(after.right), sum(r, k, u, s));
            expectNear(axis(after.up), sum(u, k, r, -s));
            expectNear(axis(after.forward), f);
        }
        EXPECT_EQ(after.position.x, before.position.x);
    }
}

TEST(Camera, CombinedRotationIsYawThenPitchThenRoll)
{
    CTzGLCamera combined = turnedCamera(), stepwise = turnedCamera();
    combined.rotate(0.3, 0.5, -0.8);
    stepwise.rotate(0.3, 0, 0);
    stepwise.rotate(0, 0.5, 0);
    stepwise.rotate(0, 0, -0.8);
    expectNear(axis(combined.right), axis(stepwise.right));
    expectNear(axis(combined.up), axis(stepwise.up));
    expectNear(axis(combined.forward), axis(stepwise.forward));
}

TEST(Camera, OffsetPointAndMoveFollowTheAxes)
{
    struct Case {
        float f, r, u;
        Vec expected;  // from a default camera at (1, 2, 3)
    };
    const Case cases[] = {
        {1, 0, 0, {1, 2, 2}}, {0, 1, 0, {2, 2, 3}}, {0, 0, 1, {1, 3, 3}}, {-2, 3, -4, {4, -2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.f << ", " << c.r << ", " << c.u);
        CTzGLCamera camera;
        camera.position = CTzGLVector3(1, 2, 3);
        const CTzGLVector3 p = camera.offsetPoint(c.f, c.r, c.u);
        expectNear({p.x, p.y, p.z}, c.expected);
        camera.move(c.f, c.r, c.u);
        expectNear({camera.position.x, camera.position.y, camera.position.z}, c.expected);
    }
    const CTzGLVector3 ahead = CTzGLCamera().offsetPoint(1, 0, 0);
    expectNear({ahead.x, ahead.y, ahead.z}, {0, 0, -1});
}

TEST(Camera, ExplicitAxesAreStoredInTheirOrder)
{
    const CTzGLCamera camera(CTzGLVector3(1, 2, 3), CTzGLVector3(1, 0, 0), CTzGLVector3(0, 0, 1),
                             CTzGLVector3(0, 1, 0));
    expectNear(axis(camera.forward), {1, 0, 0});
    expectNear(axis(camera.up), {0, 0, 1});
    expectNear(axis(camera.right), {0, 1, 0});
}

class CameraDrawTest : public WindowTest {};

// End to end: a marker placed ahead of a turned camera shows at the window centre, one placed
// to its right shows right of centre.
TEST_F(CameraDrawTest, LoadedViewShowsWhatIsAheadAtTheCentre)
{
    CTzGLCamera camera = turnedCamera();
    camera.position = CTzGLVector3(30, 5, -20);
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    struct Case {
        float right;     // units to the camera's right, 10 units ahead
        int pixelX;      // where the marker must show
        int emptyX;      // where it must not
    };
    // 3 units right at 10 ahead: 0.3 / tan(35 degrees) / (4 / 3) of the half-width, 128 pixels.
    const Case cases[] = {{0, kWidth / 2, kWidth / 2 + 128}, {3, kWidth / 2 + 128, kWidth / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        renderer().clearColor(0, 0, 0, 1);
        window().applyViewport();
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(std::array<float, 16>{}.data());  // garbage that loadViewMatrix must replace
        camera.loadViewMatrix();
        renderer().setColor(1, 1, 1, 1);
        renderer().drawSphereAt(camera.offsetPoint(10, c.right, 0), 0.5, 12, 8);
        EXPECT_EQ(readPixel(c.pixelX, kHeight / 2), white);
        EXPECT_EQ(readPixel(c.emptyX, kHeight / 2), black);
    }
}

TEST_F(CameraDrawTest, MaterialsSetFrontFacesOnly)
{
    CTzGLMaterial grey(0, 0.75, 1, 127);
    grey.apply();
    float value[4] = {};
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, value);
    EXPECT_EQ(value[0], 0.75f);
    EXPECT_EQ(value[3], 0.75f);  // the intensity fills alpha too
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, value);
    EXPECT_EQ(value[3], 1.0f);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value);
    EXPECT_EQ(value[0], 127.0f);
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, value);
    EXPECT_FLOAT_EQ(value[0], 0.8f);  // GL's default back material is untouched

    CTzGLMaterial(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f, 0.9f, 1.0f, 0.0f, 0.5f, 12).apply();
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, value);
    EXPECT_FLOAT_EQ(value[3], 0.4f);
    glGetMaterialfv(GL_FRONT, GL_SPECULAR, value);
    EXPECT_FLOAT_EQ(value[1], 1.0f);

    applyDefaultMaterial();
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, value);
    EXPECT_EQ(value[0], 0.0f);
    EXPECT_EQ(value[3], 1.0f);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, value);
    EXPECT_EQ(value[1], 1.0f);
    glGetMaterialfv(GL_FRONT, GL_SHININESS, value);
    EXPECT_EQ(value[0], 0.0f);
}
