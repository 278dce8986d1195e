// Render target and occlusion query, with their extensions and with the extensions hidden.
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLOcclusionQuery.h"
#include "engine/TzGLTexture.h"
#include "game/terrain/Terrain.h"
#include "support/ByteFiles.h"
#include "support/GlExtensions.h"
#include "support/WindowFixture.h"

#include <string>
#include <vector>

using namespace Tz::OpenGL;

namespace {

// Holds storage for one value, so it may be given only state that GL reports as a single integer;
// GL_VIEWPORT, which writes four, is read into an array instead.
GLint integer(GLenum query)
{
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}

// How many of the first names are live textures or framebuffers.
int namedObjects()
{
    int count = 0;
    // Textures and framebuffers are numbered separately, so a number live as both adds two. Only
    // the difference between two calls means anything: names above 64 are not seen, and the
    // context may already hold some objects.
    for (GLuint name = 1; name <= 64; ++name)
        count += (glIsTexture(name) ? 1 : 0) + (glIsFramebufferEXT(name) ? 1 : 0);
    return count;
}

// A flat quad at height y over x, z in [-half, half], seen from above.
void horizontalQuad(double y, double half)
{
    // The corners run counter-clockwise as seen from above, which makes the upper side the front
    // face under GL's default winding.
    glBegin(GL_QUADS);
    glVertex3d(-half, y, half);
    glVertex3d(half, y, half);
    glVertex3d(half, y, -half);
    glVertex3d(-half, y, -half);
    glEnd();
}

}  // namespace

using RenderTargetTest = WindowTest;

TEST_F(RenderTargetTest, DrawingWhileBoundLandsInTheColourTextureNotTheWindow)
{
    ASSERT_TRUE(CTzGLFramebuffer::isSupported());
    CTzGLFramebuffer target(&renderer(), 256, 256);
    ASSERT_NE(target.texture(), nullptr);
    EXPECT_EQ(target.width(), 256);
    EXPECT_EQ(target.height(), 256);
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(target.texture()->name()));  // left bound

    // The window is cleared blue and the target red, so a clear that went to the wrong buffer
    // shows up in either readback below.
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target.bind();
    EXPECT_NE(integer(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
    // GL answers this for the framebuffer bound at the moment, so 24 is the target's own depth
    // buffer and not the window's.
    EXPECT_EQ(integer(GL_DEPTH_BITS), 24);
    glViewport(0, 0, target.width(), target.height());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target.unbind();
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(integer(GL_RENDERBUFFER_BINDING_EXT), 0);
    // The viewport is context state and does not follow the framebuffer binding, so it has to be
    // set back by hand.
    glViewport(0, 0, kWidth, kHeight);

    EXPECT_EQ(readPixel(10, 10), (Rgb{0, 0, 255}));
    target.texture()->bind();
    std::vector<unsigned char> pixels(256 * 256 * 4);
    // Reads from whatever texture is bound, hence the bind above. The rows are tightly packed
    // RGBA: index 0 is the first texel's red, 2 its blue, and (65536 - 1) * 4 = 262140 the last
    // texel's red.
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[(256 * 256 - 1) * 4], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A 4 x 3 target in four colours by quadrant, stretched over the window: each target pixel
// covers a 200 x 200 block (nearest, no blending of neighbours, whatever the state the frame
// had), and every state the stretch needs is put back as it was.
TEST_F(RenderTargetTest, StretchCoversTheWindowPixelForPixelAndLeavesEveryStateAsItWas)
{
    ASSERT_TRUE(CTzGLFramebuffer::isSupported());
    CTzGLFramebuffer target(&renderer(), 4, 3);
    target.bind();
    glViewport(0, 0, 4, 3);
    struct Quadrant { int x, y, width, height; float r, g, b; };
    glEnable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but obeys the scissor box, so each pass paints one quadrant.
    // The lower two rows are red and green, the top row blue and white; at 200 window pixels per
    // texel the colours change at x = 400 and y = 400.
    for (const Quadrant& q : {Quadrant{0, 0, 2, 2, 1, 0, 0}, Quadrant{2, 0, 2, 2, 0, 1, 0},
                              Quadrant{0, 2, 2, 1, 0, 0, 1}, Quadrant{2, 2, 2, 1, 1, 1, 1}}) {
        glScissor(q.x, q.y, q.width, q.height);
        glClearColor(q.r, q.g, q.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    target.unbind();

    // A frame's state that would spoil a plain copy: blending, lighting, depth (a nearer
    // depth already in the buffer), fog, a second texture unit, a modulating unit 0 with
    // another texture bound, a matrix of its own and a small viewport.
    glClearDepth(0);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    // Additive blending would mix the window's old colours into the copy.
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_LIGHTING);
    glEnable(GL_FOG);
    glEnable(GL_CULL_FACE);
    // Culling both sides drops every polygon, so a quad drawn with culling still on would leave
    // nothing.
    glCullFace(GL_FRONT_AND_BACK);
    glDisable(GL_SCISSOR_TEST);
    GLuint other = 0;
    glGenTextures(1, &other);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, other);
    glEnable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    // The same foreign texture sits on both units, so the binding check after the stretch can tell
    // it from the target's own texture.
    glBindTexture(GL_TEXTURE_2D, other);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 0.5 differs from the identity's 1, so the projection[0] check tells a restored matrix from a
    // merely reset one.
    glScaled(0.5, 0.5, 0.5);
    glViewport(10, 20, 30, 40);

    target.stretchOntoWindow(kWidth, kHeight);

    struct Probe { int x, y; Rgb colour; };
    // The probes sit on both sides of each colour border as well as at the window's corners.
    // Linear filtering would fail at x = 399: its centre, 399.5 / 200 = 1.9975 texels, lies almost
    // midway between the texel centres 1.5 and 2.5, giving a red and green mix.
    for (const Probe& p : {Probe{0, 0, {255, 0, 0}}, Probe{399, 399, {255, 0, 0}},
                           Probe{400, 0, {0, 255, 0}}, Probe{799, 399, {0, 255, 0}},
                           Probe{0, 400, {0, 0, 255}}, Probe{399, 599, {0, 0, 255}},
                           Probe{400, 400, {255, 255, 255}}, Probe{799, 599, {255, 255, 255}}}) {
        SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
        EXPECT_EQ(readPixel(p.x, p.y), p.colour);
    }
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), 0);
    for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_LIGHTING, GL_FOG, GL_CULL_FACE})
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
    EXPECT_EQ(integer(GL_MATRIX_MODE), GL_PROJECTION);
    GLdouble projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(projection[0], 0.5);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4), (std::vector<GLint>{10, 20, 30, 40}));
    // Checked before the binding and the environment mode, because both of those belong to the
    // active unit.
    EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(integer(GL_TEXTURE_BINDING_2D), GLint(other));
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(envMode, GL_MODULATE);
    glActiveTexture(GL_TEXTURE1);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
    glActiveTexture(GL_TEXTURE0);
    // The filter is stored in the texture object, so the target's texture must be bound to read
    // it. That replaces the binding on unit 0, which is why it comes after the check of that
    // binding.
    target.texture()->bind();
    GLint magnify = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnify);
    EXPECT_EQ(magnify, GL_LINEAR);  // as the cockpit's screen shows it
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    glDeleteTextures(1, &other);
    // The matrix mode is still projection here, so this clears the halved projection before the
    // switch to model-view.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    for (GLenum cap : {GL_DEPTH_TEST, GL_BLEND, GL_LIGHTING, GL_FOG, GL_CULL_FACE})
        glDisable(cap);
    glViewport(0, 0, kWidth, kHeight);
}

TEST_F(RenderTargetTest, WithoutTheExtensionTheTargetHasNoTextureAndTouchesNoGl)
{
    ExtensionHidden hidden(__GLEW_EXT_framebuffer_object);
    EXPECT_FALSE(CTzGLFramebuffer::isSupported());
    const int objects = namedObjects();
    // Made on the heap so that its destructor runs before the object count and the error check,
    // which then cover destruction too.
    CTzGLFramebuffer* target = new CTzGLFramebuffer(&renderer(), 256, 256);
    EXPECT_EQ(target->texture(), nullptr);
    EXPECT_EQ(target->width(), 256);
    target->bind();
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), 0);
    target->unbind();
    delete target;
    EXPECT_EQ(namedObjects(), objects);  // no texture or framebuffer was made
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RenderTargetTest, QueryCountsOnlySamplesThatPassTheDepthTest)
{
    ASSERT_TRUE(CTzGLOcclusionQuery::isSupported());
    CTzGLOcclusionQuery query(&renderer());
    EXPECT_TRUE(query.hasCounter(GL_QUERY_COUNTER_BITS_ARB));
    EXPECT_EQ(query.result(), 0u);  // nothing counted yet, and no wait

    // A flat terrain at height 15 seen from above, filling the window.
    const std::string path = TestFiles::write("flat.raw", TestFiles::Bytes(16 * 16, 128));
    CTerrain terrain(path.c_str(), 16, 16);
    // The raw byte 128 is about half its range, so a height scale of 30 puts the ground near 15,
    // between the two quads at 5 and 25.
    terrain.size = 200.0f;
    terrain.heightScale = 30.0f;
    terrain.build();
    lookDownOnPlayfield();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Must come before the queries: the ground's depth values are what hides the lower quad.
    terrain.draw();
    selectUnit(0);
    glDisable(GL_TEXTURE_2D);

    struct Case {
        const char* what;
        double y;
        bool seen;
    };
    const Case cases[] = {{"below the ground", 5, false}, {"above the ground", 25, true}};
    for (const Case& c : cases) {
        query.begin();
        horizontalQuad(c.y, 10);
        query.end();
        const GLuint samples = query.result();
        // Only zero or not zero is checked, as the exact count depends on the projection and on
        // the samples per pixel.
        if (c.seen)
            EXPECT_GT(samples, 0u) << c.what;
        else
            EXPECT_EQ(samples, 0u) << c.what;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RenderTargetTest, OnlyABegunAndEndedQueryIsWaitedForAnyOtherAnswersZero)
{
    ASSERT_TRUE(CTzGLOcclusionQuery::isSupported());
    lookDownOnPlayfield();
    // With no depth test the quad is counted whenever a query is open, so a zero below comes from
    // the order of calls and not from hidden samples.
    glDisable(GL_DEPTH_TEST);
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas cannot capture and the query is handed in.
        void (*calls)(CTzGLOcclusionQuery& query);  // on a fresh query, before result()
        bool counted;
    };
    const Case cases[] = {
        {"end without begin", [](CTzGLOcclusionQuery& q) { q.end(); }, false},
        {"begun, not ended",
         [](CTzGLOcclusionQuery& q) {
             // Samples are drawn while the query is open, yet the answer must be 0. Asking GL for
             // the result of an active query is an error, which the check at the end of the loop
             // would report.
             q.begin();
             horizontalQuad(0, 10);
         },
         false},
        {"begun again after a count",
         [](CTzGLOcclusionQuery& q) {
             q.begin();
             horizontalQuad(0, 10);
             q.end();
             q.result();
             // The new begin must drop the earlier count, which was above zero.
             q.begin();
         },
         false},
        {"a second end",
         [](CTzGLOcclusionQuery& q) {
             q.begin();
             horizontalQuad(0, 10);
             q.end();
             // GL raises an error when a query is ended with none active, so the second end must
             // not reach it, and the count must survive.
             q.end();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTzGLOcclusionQuery query(&renderer());
        c.calls(query);
        const GLuint samples = query.result();  // before the mend, "end without begin" hung here
        if (c.counted)
            EXPECT_GT(samples, 0u);
        else
            EXPECT_EQ(samples, 0u);
        // GL allows one active query per target, so one left open would make the next case's begin
        // fail. In the other cases this is one more end that must raise no error.
        query.end();  // closes a query left open
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(RenderTargetTest, WithoutTheExtensionTheQueryAlwaysAnswers65535)
{
    ExtensionHidden hidden(__GLEW_ARB_occlusion_query);
    EXPECT_FALSE(CTzGLOcclusionQuery::isSupported());
    CTzGLOcclusionQuery query(&renderer());
    query.begin();
    // GL gives 0 here when no query is active on the target.
    GLint current = 0;
    glGetQueryivARB(GL_SAMPLES_PASSED_ARB, GL_CURRENT_QUERY_ARB, &current);
    EXPECT_EQ(current, 0);  // no query was begun
    horizontalQuad(0, 10);
    query.end();
    // Far from the 0 of a supported query that has counted nothing: a caller that asks whether any
    // samples passed gets yes.
    EXPECT_EQ(query.result(), 65535u);
    EXPECT_FALSE(query.hasCounter(GL_QUERY_COUNTER_BITS_ARB));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
