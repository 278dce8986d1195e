// Scene-graph entities, display lists and point sprites.
#include "support/WindowFixture.h"

#include "engine/TzGLDisplayList.h"
#include "engine/TzGLGroup.h"
#include "engine/TzGLParticle.h"
#include "engine/TzGLPointSprites.h"
#include "engine/TzGLQuad.h"

#include <string>

using namespace Tz::OpenGL;

namespace {
// Logs its draws (with the model-view stack depth at the time) and its destruction.
class ProbeEntity : public CTzGLEntity {
public:
    // The log is held by reference and written to again in the destructor, so it must outlive the
    // probe; the tests declare it first for that reason.
    ProbeEntity(std::string& log, char id) : log(log), id(id) {}
    ~ProbeEntity() override { log += std::string("~") + id; }
    void draw() override
    {
        GLint depth = 0;
        glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
        log += std::string(1, id) + std::to_string(depth);
        glTranslatef(1, 0, 0);  // must not reach the group's caller
    }

private:
    std::string& log;
    char id;
};

// Element 12 of the column-major matrix is its x translation, the part that a probe's glTranslatef
// changes.
float modelViewX()
{
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    return m[12];
}
}  // namespace

TEST(Group, IndexOfFindsChildrenAndDestroyDeletesThemSkippingNull)
{
    std::string log;
    // The group is on the heap so that the test can delete it itself, and the children are because
    // the group deletes them.
    auto* group = new CTzGLGroup();
    auto* first = new ProbeEntity(log, 'a');
    auto* second = new ProbeEntity(log, 'b');
    group->add(first);
    // The null keeps a place of its own, which is why second is found at 2 and not at 1.
    group->add(nullptr);
    group->add(second);
    // Never added, so the group must not delete it. Its own "~z" is logged only at the end of the
    // test, after the log has been compared.
    ProbeEntity stranger(log, 'z');
    EXPECT_EQ(group->indexOf(first), 0);
    EXPECT_EQ(group->indexOf(second), 2);
    EXPECT_EQ(group->indexOf(&stranger), -1);

    CTzGLEntity* asEntity = group;
    delete asEntity;  // through the base: the group's own destructor must run
    EXPECT_EQ(log, "~a~b");
}

class EntityTest : public WindowTest {};

TEST_F(EntityTest, GroupDrawsChildrenInOrderUnderOnePushedMatrix)
{
    std::string log;
    glMatrixMode(GL_MODELVIEW);
    // Starts from a known matrix, so that an x of 0 after the draw proves the translations are
    // gone.
    glLoadIdentity();
    {
        CTzGLGroup empty;
        empty.draw();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    CTzGLGroup group;
    group.add(new ProbeEntity(log, 'a'));
    group.add(nullptr);
    group.add(new ProbeEntity(log, 'b'));
    group.draw();
    // The stack starts at depth 1, so one push gives 2. Equal numbers for both children show that
    // they share that push, and the null between them logs nothing.
    EXPECT_EQ(log, "a2b2");  // one level deeper than the caller's stack
    EXPECT_EQ(modelViewX(), 0.0f);  // the children's translations were popped
}

TEST_F(EntityTest, QuadAndParticleDrawWhereTheirGeometrySays)
{
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    renderer().clearColor(0, 0, 0, 1);
    // One unit is one pixel from here on, so the coordinates drawn can be read back directly as
    // pixels.
    renderer().setOrtho(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    renderer().setColor(1, 1, 1, 1);

    CTzGLQuad quad(100, 100, 0, 200, 100, 0, 200, 150, 0, 100, 150, 0);
    quad.repeatS = 3;
    quad.repeatT = 2;
    quad.draw();
    EXPECT_EQ(readPixel(105, 105), white);
    EXPECT_EQ(readPixel(195, 145), white);
    EXPECT_EQ(readPixel(205, 125), black);
    float normal[3], texCoord[4];
    // GL's current normal and texture coordinates keep the last values sent, so after the draw
    // they tell what the quad's final corner was given.
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    glGetFloatv(GL_CURRENT_TEXTURE_COORDS, texCoord);
    EXPECT_FLOAT_EQ(normal[2], 1.0f);  // counter-clockwise corners face the viewer
    EXPECT_FLOAT_EQ(texCoord[0], 0.0f);  // corner 3 carries (0, repeatT)
    EXPECT_FLOAT_EQ(texCoord[1], 2.0f);

    // The particle turns to the eye: a turned model-view still gives an upright square.
    glTranslatef(500, 400, 0);
    glRotatef(50, 1, 1, 0);
    // Side 40 around (500, 400) covers 480 to 520 and 380 to 420: 482 and 418 lie just inside, 524
    // and 424 just outside.
    CTzGLParticle(40).draw();
    EXPECT_EQ(readPixel(482, 382), white);
    EXPECT_EQ(readPixel(518, 418), white);
    EXPECT_EQ(readPixel(524, 400), black);
    EXPECT_EQ(readPixel(500, 424), black);
}

TEST_F(EntityTest, DisplayListReplaysWhatWasRecorded)
{
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    renderer().clearColor(0, 0, 0, 1);
    renderer().setOrtho(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    CTzGLDisplayList neverRecorded;
    neverRecorded.draw();  // nothing, and no GL error for a later check to report
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(readPixel(300, 300), black);

    CTzGLDisplayList list;
    list.beginRecording();
    // Set between begin and end, so the colour belongs to the recording along with the quad.
    renderer().setColor(1, 1, 1, 1);
    renderer().drawQuad(CTzGLVector3(290, 290, 0), CTzGLVector3(310, 290, 0),
                        CTzGLVector3(310, 310, 0), CTzGLVector3(290, 310, 0));
    list.endRecording();
    EXPECT_NE(list.name(), 0u);
    EXPECT_EQ(readPixel(300, 300), black);  // compiled, not drawn

    list.draw();
    EXPECT_EQ(readPixel(300, 300), white);
    // Wipes the first replay; otherwise its white square would still be at (300, 300) when that
    // pixel is expected to be black.
    renderer().clearColor(0, 0, 0, 1);
    glTranslatef(100, 0, 0);
    list.draw();  // replayed under the current matrix
    EXPECT_EQ(readPixel(400, 300), white);
    EXPECT_EQ(readPixel(300, 300), black);
}

TEST_F(EntityTest, PointSpritesSetAttenuationAndDrawThePoints)
{
    const Rgb white{255, 255, 255};
    renderer().clearColor(0, 0, 0, 1);
    renderer().setOrtho(kWidth, kHeight);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    renderer().setColor(1, 1, 1, 1);

    CTzGLPointSprites sprites(1.0f, 0.0f, 0.1f);
    sprites.begin();
    // The half units put each point on a pixel's centre: 120.5, 80.5 is the middle of pixel (120,
    // 80).
    sprites.point(120.5, 80.5, 0, 0.004f);
    sprites.point(640.5, 500.5, 0, 0.004f);
    sprites.end();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(readPixel(120, 80), white);
    EXPECT_EQ(readPixel(640, 500), white);
    EXPECT_FALSE(glIsEnabled(GL_POINT_SPRITE_ARB));

    // Read after end(): the attenuation and the size limit stay set in GL, while the point sprite
    // switch is off again.
    float attenuation[3] = {}, maxSize = 0;
    glGetFloatv(GL_POINT_DISTANCE_ATTENUATION_ARB, attenuation);
    glGetFloatv(GL_POINT_SIZE_MAX_ARB, &maxSize);
    EXPECT_FLOAT_EQ(attenuation[2], 0.1f);
    EXPECT_FLOAT_EQ(maxSize, 1024.0f);
}
