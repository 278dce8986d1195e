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
    for (GLuint name = 1; name <= 64; ++name)
        count += (glIsTexture(name) ? 1 : 0) + (glIsFramebufferEXT(name) ? 1 : 0);
    return count;
}

// A flat quad at height y over x, z in [-half, half], seen from above.
void horizontalQuad(double y, double half)
{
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

    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target.bind();
    EXPECT_NE(integer(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT), GLenum(GL_FRAMEBUFFER_COMPLETE_EXT));
    EXPECT_EQ(integer(GL_DEPTH_BITS), 24);
    glViewport(0, 0, target.width(), target.height());
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    target.unbind();
    EXPECT_EQ(integer(GL_FRAMEBUFFER_BINDING_EXT), 0);
    EXPECT_EQ(integer(GL_RENDERBUFFER_BINDING_EXT), 0);
    glViewport(0, 0, kWidth, kHeight);

    EXPECT_EQ(readPixel(10, 10), (Rgb{0, 0, 255}));
    target.texture()->bind();
    std::vector<unsigned char> pixels(256 * 256 * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_EQ(pixels[0], 255);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[(256 * 256 - 1) * 4], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RenderTargetTest, WithoutTheExtensionTheTargetHasNoTextureAndTouchesNoGl)
{
    ExtensionHidden hidden(__GLEW_EXT_framebuffer_object);
    EXPECT_FALSE(CTzGLFramebuffer::isSupported());
    const int objects = namedObjects();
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
    terrain.size = 200.0f;
    terrain.heightScale = 30.0f;
    terrain.build();
    lookDownOnPlayfield();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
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
    glDisable(GL_DEPTH_TEST);
    struct Case {
        const char* what;
        void (*calls)(CTzGLOcclusionQuery& query);  // on a fresh query, before result()
        bool counted;
    };
    const Case cases[] = {
        {"end without begin", [](CTzGLOcclusionQuery& q) { q.end(); }, false},
        {"begun, not ended",
         [](CTzGLOcclusionQuery& q) {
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
             q.begin();
         },
         false},
        {"a second end",
         [](CTzGLOcclusionQuery& q) {
             q.begin();
             horizontalQuad(0, 10);
             q.end();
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
    GLint current = 0;
    glGetQueryivARB(GL_SAMPLES_PASSED_ARB, GL_CURRENT_QUERY_ARB, &current);
    EXPECT_EQ(current, 0);  // no query was begun
    horizontalQuad(0, 10);
    query.end();
    EXPECT_EQ(query.result(), 65535u);
    EXPECT_FALSE(query.hasCounter(GL_QUERY_COUNTER_BITS_ARB));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
