// Renderer: frame counting, projection, box normals, billboards, lights and GL error lines.
#include "support/WindowFixture.h"

#include "engine/TzGLColor.h"
#include "engine/TzGLTexture.h"

#include <string>
#include <utility>
#include <vector>

using namespace Tz::OpenGL;

class RendererTest : public WindowTest {};

TEST_F(RendererTest, FpsIsSampledOnlyAfterMoreThanASecond)
{
    // Second start just below the 32-bit wrap: the sample still falls due by difference.
    for (Uint32 start : {5000u, 0xFFFFFD00u}) {
        SCOPED_TRACE(start);
        freezeClock(start);
        CTzGLRenderer counter;  // samples from the frozen start
        EXPECT_EQ(counter.framesPerSecond(), -1);
        for (int i = 0; i < 3; ++i) {
            counter.beginFrame();
            counter.endFrame();
        }
        advanceClock(1000);  // exactly one second: no sample yet
        counter.beginFrame();
        counter.endFrame();
        EXPECT_EQ(counter.framesPerSecond(), -1);

        advanceClock(1);  // 1001 ms: the four frames so far make the sample
        counter.beginFrame();
        counter.endFrame();
        EXPECT_EQ(counter.framesPerSecond(), 4);

        advanceClock(1001);  // the frame that took the sample opens the next one
        counter.beginFrame();
        counter.endFrame();
        EXPECT_EQ(counter.framesPerSecond(), 1);
    }
}

TEST_F(RendererTest, BeginFrameSetsDepthAndTexturingAndPairsWithEndFrame)
{
    // A screen switches matrices while it draws: the frame's level is the model-view one
    // whichever matrix is current at either end, and the projection stack is never touched.
    struct Case {
        GLenum atBegin, atEnd;  // matrix current when beginFrame and endFrame are called
    };
    const Case cases[] = {{GL_MODELVIEW, GL_MODELVIEW},
                          {GL_MODELVIEW, GL_PROJECTION},
                          {GL_PROJECTION, GL_MODELVIEW},
                          {GL_PROJECTION, GL_PROJECTION}};
    auto integer = [](GLenum name) {
        GLint value = 0;
        glGetIntegerv(name, &value);
        return value;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "begin on " << std::hex << c.atBegin << ", end on "
                                        << c.atEnd);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        const GLint modelView = integer(GL_MODELVIEW_STACK_DEPTH);
        const GLint projection = integer(GL_PROJECTION_STACK_DEPTH);
        glMatrixMode(c.atBegin);
        renderer().beginFrame();
        EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), modelView + 1);
        EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), projection);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LESS);
        glMatrixMode(c.atEnd);
        renderer().endFrame();
        EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), modelView);
        EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), projection);
        EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(RendererTest, LayoutProjectionIsTheLayoutsOrthoAtFourThreeAndFollowsTheWindowsSize)
{
    auto projection = [] {
        std::vector<GLfloat> m(16);
        glGetFloatv(GL_PROJECTION_MATRIX, m.data());
        return m;
    };
    renderer().setOrtho(800, 600);
    const std::vector<GLfloat> ortho = projection();
    renderer().setLayoutOrtho();
    EXPECT_EQ(projection(), ortho);  // bit for bit: every 2D pixel as before on a 4:3 window

    // A resized window: the layout keeps its shape, 600 units high, centred across 1066 2/3.
    resizeWindow(1920, 1080);
    renderer().setLayoutOrtho();
    const std::vector<GLfloat> wide = projection();
    EXPECT_NEAR(wide[0], 2 / (1920 / 1.8), 1e-6);  // x: 2 / visible width
    EXPECT_NEAR(wide[5], ortho[5], 1e-6);          // y as before
    EXPECT_NEAR(wide[0] * 400 + wide[12], 0, 1e-6);  // the layout's middle in the window's
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);
}

TEST_F(RendererTest, OrthoOriginIsTheLowerLeftCorner)
{
    renderer().clearColor(0, 0, 0, 1);
    renderer().setOrtho(800, 600);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_PROJECTION);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    renderer().setColor(1, 1, 1, 1);
    renderer().drawQuad(CTzGLVector3(0, 0, 0), CTzGLVector3(10, 0, 0), CTzGLVector3(10, 10, 0),
                        CTzGLVector3(0, 10, 0));

    const Rgb white{255, 255, 255}, black{0, 0, 0};
    EXPECT_EQ(readPixel(1, 1), white);
    EXPECT_EQ(readPixel(8, 8), white);
    EXPECT_EQ(readPixel(20, 20), black);
    EXPECT_EQ(readPixel(1, kHeight - 2), black);  // not the upper-left corner
}

// Lit by one light straight behind the eye, a face is bright when its normal points at the
// viewer and dark when it points away. Each case turns one face of the box to the eye.
TEST_F(RendererTest, BoxNormalsPointOutwardsOrInwardsWithCornerOrder)
{
    struct Case {
        const char* face;
        double rx, ry;  // degrees that bring the face to the eye
    };
    const Case cases[] = {
        {"-z", 0, 180}, {"+z", 0, 0}, {"-x", 0, 90}, {"+x", 0, -90}, {"+y", 90, 0}, {"-y", -90, 0},
    };
    const float noAmbient[4] = {0, 0, 0, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
    for (const Case& c : cases) {
        for (bool minFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.face << (minFirst ? " outward" : " inward"));
            renderer().clearColor(0, 0, 0, 1);
            renderer().clearDepth();
            glMatrixMode(GL_MODELVIEW);
            renderer().loadIdentity();
            renderer().setDepthTest(true);
            renderer().setLighting(true);
            renderer().setPointLight(0, 0, 0, 100, 0, 1, 0, 0);
            renderer().enableLight(0);
            renderer().translate(0, 0, -5);
            renderer().rotate(c.rx, c.ry, 0);
            if (minFirst)
                renderer().drawBox(-1, -1, -1, 1, 1, 1);
            else
                renderer().drawBox(1, 1, 1, -1, -1, -1);
            const Rgb centre = readPixel(kWidth / 2, kHeight / 2);
            if (minFirst)
                EXPECT_GT(centre.r, 150);
            else
                EXPECT_LT(centre.r, 20);
        }
    }
}

// Under an orthographic 1:1 projection a billboard of side 100 at the screen centre covers
// exactly the axis-aligned square 350..450 x 250..350, however the model-view is turned.
TEST_F(RendererTest, BillboardFacesTheEyeUnderAnyRotation)
{
    struct Case {
        double rx, ry, rz;  // degrees
    };
    const Case cases[] = {{0, 0, 0}, {30, 45, 60}, {90, 0, 0}, {0, 180, 0}, {-70, 10, 135}};
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << ", " << c.ry << ", " << c.rz);
        renderer().clearColor(0, 0, 0, 1);
        renderer().setOrtho(kWidth, kHeight);
        glMatrixMode(GL_MODELVIEW);
        renderer().loadIdentity();
        renderer().translate(400, 300, 0);
        renderer().rotate(c.rx, c.ry, c.rz);
        renderer().setColor(1, 1, 1, 1);
        renderer().drawBillboard(100);
        EXPECT_EQ(readPixel(352, 252), white);
        EXPECT_EQ(readPixel(447, 347), white);
        EXPECT_EQ(readPixel(352, 347), white);
        EXPECT_EQ(readPixel(447, 252), white);
        EXPECT_EQ(readPixel(346, 300), black);
        EXPECT_EQ(readPixel(454, 300), black);
        EXPECT_EQ(readPixel(400, 354), black);
        EXPECT_EQ(readPixel(400, 246), black);
    }
}

TEST_F(RendererTest, SpotLightAimsAtTargetAndDropsColourAlpha)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.9f};
    const float diffuse[4] = {0.4f, 0.5f, 0.6f, 0.9f};
    const float specular[4] = {0.7f, 0.8f, 0.9f, 0.9f};
    renderer().setSpotLight(2, CTzGLVector3(1, 2, 3), CTzGLVector3(1, -8, 3), 25.0f, ambient,
                            diffuse, specular, 64.0);

    float value[4] = {};
    glGetLightfv(GL_LIGHT2, GL_DIFFUSE, value);
    EXPECT_FLOAT_EQ(value[1], 0.5f);
    EXPECT_EQ(value[3], 0.0f);
    glGetLightfv(GL_LIGHT2, GL_POSITION, value);
    EXPECT_FLOAT_EQ(value[2], 3.0f);
    EXPECT_EQ(value[3], 1.0f);  // positional
    glGetLightfv(GL_LIGHT2, GL_SPOT_DIRECTION, value);
    EXPECT_FLOAT_EQ(value[0], 0.0f);
    EXPECT_FLOAT_EQ(value[1], -10.0f);  // target minus position
    EXPECT_FLOAT_EQ(value[2], 0.0f);
    glGetLightfv(GL_LIGHT2, GL_SPOT_CUTOFF, value);
    EXPECT_EQ(value[0], 25.0f);
}

// A fill must give exactly the pixels of an opaque, unlit, untextured quad over the viewport:
// the colours run over exact 8-bit steps, the halfway points between them and values between.
TEST_F(RendererTest, FillViewportGivesTheDrawnFillsPixels)
{
    renderer().setOrtho(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    for (int k = 0; k < 256; k += 3) {
        const float r = k / 255.0f, g = (k + 0.5f) / 255.0f, b = (k * 37 % 256 + 0.3f) / 255.0f;
        SCOPED_TRACE(testing::Message() << r << ", " << g << ", " << b);
        renderer().setColor(r, g, b, 1);
        renderer().drawQuad(CTzGLVector3(0, 0, 0), CTzGLVector3(kWidth, 0, 0),
                            CTzGLVector3(kWidth, kHeight, 0), CTzGLVector3(0, kHeight, 0));
        const Rgb drawn = readPixel(kWidth / 2, kHeight / 2);
        renderer().fillViewport(0, 0, 0, 1);  // another colour between the two
        renderer().fillViewport(r, g, b, 1);
        ASSERT_EQ(readPixel(kWidth / 2, kHeight / 2), drawn);
    }
}

// Inside the viewport (and the scissor box, when the test is on): the colour, depth at the far
// plane, stencil 0. Outside it nothing changes, and the clear colour and the scissor stay as
// the caller set them.
TEST_F(RendererTest, FillViewportStaysInsideTheViewportAndLeavesTheClearStateAlone)
{
    glClearColor(0, 0, 0, 1);
    glClearDepth(0.5);
    glClearStencil(7);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearDepth(1);
    glClearStencil(0);
    glClearColor(0, 0, 1, 1);
    glScissor(1, 2, 3, 4);
    glDisable(GL_SCISSOR_TEST);

    renderer().setViewport(100, 100, 200, 150);
    renderer().fillViewport(1, 0, 0, 1);
    auto depthAt = [](int x, int y) {
        float depth = 0;
        glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
        return depth;
    };
    auto stencilAt = [](int x, int y) {
        GLubyte stencil = 0;
        glReadPixels(x, y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
        return int(stencil);
    };
    const std::pair<int, int> inside[] = {{100, 100}, {299, 249}, {200, 180}};
    const std::pair<int, int> outside[] = {{99, 100}, {300, 249}, {200, 250}, {5, 5}};
    for (const auto& [x, y] : inside) {
        SCOPED_TRACE(testing::Message() << "inside " << x << ", " << y);
        EXPECT_EQ(readPixel(x, y), (Rgb{255, 0, 0}));
        EXPECT_EQ(depthAt(x, y), 1.0f);
        EXPECT_EQ(stencilAt(x, y), 0);
    }
    for (const auto& [x, y] : outside) {
        SCOPED_TRACE(testing::Message() << "outside " << x << ", " << y);
        EXPECT_EQ(readPixel(x, y), (Rgb{0, 0, 0}));
        EXPECT_NEAR(depthAt(x, y), 0.5f, 1e-6);  // 24-bit depth
        EXPECT_EQ(stencilAt(x, y), 7);
    }
    GLfloat clearColour[4] = {};
    GLint scissor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(clearColour[2], 1.0f);
    EXPECT_EQ(clearColour[0], 0.0f);
    EXPECT_EQ(scissor[0], 1);
    EXPECT_EQ(scissor[3], 4);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));

    // With the scissor test on, only where the box and the viewport meet; the box stays.
    glScissor(280, 240, 40, 40);
    glEnable(GL_SCISSOR_TEST);
    renderer().fillViewport(0, 1, 0, 1);
    EXPECT_EQ(readPixel(290, 245), (Rgb{0, 255, 0}));
    EXPECT_EQ(readPixel(279, 245), (Rgb{255, 0, 0}));  // the viewport, outside the box
    EXPECT_EQ(readPixel(305, 245), (Rgb{0, 0, 0}));    // the box, outside the viewport
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(std::vector<GLint>(scissor, scissor + 4), (std::vector<GLint>{280, 240, 40, 40}));
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    glDisable(GL_SCISSOR_TEST);
    window().applyViewport();
}

TEST_F(RendererTest, BindTextureOrNoneBindsOnUnitZeroOrUnbindsTheActiveUnit)
{
    CTzGLTexture texture;
    GLint unit = 0, bound = 0;

    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, texture.name());
    renderer().bindTextureOrNone(nullptr);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unit, GL_TEXTURE1);  // the active unit stays
    EXPECT_EQ(bound, 0);

    renderer().bindTextureOrNone(&texture);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unit, GL_TEXTURE0);
    EXPECT_EQ(bound, GLint(texture.name()));
}

TEST_F(RendererTest, ColourApplySetsTheCurrentColour)
{
    CTzGLColor(0.25, 0.5, 0.75).apply();
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 0.25f);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);
    EXPECT_EQ(colour[3], 1.0f);
}

TEST_F(RendererTest, CheckGLErrorPrintsOneLinePerKnownError)
{
    struct Case {
        void (*provoke)();
        const char* line;
    };
    const Case cases[] = {
        {[] {}, ""},
        {[] { glEnable(GL_LINE); }, "Error from 'hud': INVALID ENUM\n"},
        {[] { glLineWidth(-1.0f); }, "Error from 'hud': INVALID VALUE\n"},
        {[] { glEnd(); }, "Error from 'hud': INVALID OPERATION\n"},
        {[] {
             glMatrixMode(GL_MODELVIEW);
             glPopMatrix();  // nothing pushed
         },
         "Error from 'hud': STACK UNDERFLOW\n"},
        {[] {
             glMatrixMode(GL_PROJECTION);
             GLint depth = 0, maxDepth = 0;
             glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth);
             glGetIntegerv(GL_MAX_PROJECTION_STACK_DEPTH, &maxDepth);
             for (int i = depth; i <= maxDepth; ++i)
                 glPushMatrix();
             for (int i = depth; i < maxDepth; ++i)
                 glPopMatrix();
         },
         "Error from 'hud': STACK OVERFLOW\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        while (glGetError() != GL_NO_ERROR) {
        }
        c.provoke();
        testing::internal::CaptureStdout();
        renderer().checkGLError("hud");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.line);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));  // the error was consumed
    }
}
