// The compiled terrain in a real GL context: what drawing it leaves behind, and an empty terrain.
#include "engine/TzGLTexture.h"
#include "game/terrain/Terrain.h"
#include "support/ByteFiles.h"
#include "support/SolidTexture.h"
#include "support/WindowFixture.h"

#include <string>

using namespace Tz::OpenGL;
using TestFiles::Bytes;

namespace {

GLint activeUnit()
{
    // The answer is an enum such as GL_TEXTURE1, not the bare index that unitState takes.
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    return unit;
}

GLint unitState(int unit, GLenum query)
{
    // The unit stays selected afterwards, and the first test builds on that: plain GL queries made
    // after a call read this unit's state.
    selectUnit(unit);
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}

}  // namespace

class TerrainDrawTest : public WindowTest {
protected:
    // Each sample is 128, which puts level ground at 128 / 255 * 30, about 15 units. The textures
    // must be made before the call, since their pointers are copied here; the test deletes the
    // terrain itself.
    CTerrain* flatTerrain(int columns)
    {
        const std::string path = TestFiles::write("flat.raw", Bytes(columns * columns, 128));
        CTerrain* terrain = new CTerrain(path.c_str(), columns, columns);
        terrain->size = 200.0f;
        terrain->heightScale = 30.0f;
        terrain->normalMode = 3;
        terrain->colorTexture = colour;
        terrain->detailTexture = detail;
        return terrain;
    }
    void TearDown() override
    {
        // The textures go before the base tear-down, while the fixture's window is still up. Both
        // are null in a test that makes none, which delete accepts.
        delete colour;
        delete detail;
        WindowTest::TearDown();
    }

    CTzGLTexture* colour = nullptr;
    CTzGLTexture* detail = nullptr;
};

TEST_F(TerrainDrawTest, DrawnTerrainModulatesBothUnitsAndLeavesUnitZeroActive)
{
    colour = solidTexture(255, 0, 0);
    detail = solidTexture(255, 255, 255);
    CTerrain* terrain = flatTerrain(128);
    terrain->build();
    // 128 columns over 200 units: 128 / 200 = 0.64.
    EXPECT_FLOAT_EQ(terrain->cellsPerUnit(), 0.64f);

    lookDownOnPlayfield();
    // Without lighting and with a white colour, red times white detail stays red; a detail unit
    // that replaced instead of modulating would turn the pixel white.
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    terrain->draw();
    EXPECT_EQ(readPixel(400, 300), (Rgb{255, 0, 0}));

    // This check has to come first, because unitState below changes the active unit. The
    // environment query then reads unit 0 and glIsEnabled reads unit 1.
    EXPECT_EQ(activeUnit(), GL_TEXTURE0);
    EXPECT_EQ(unitState(0, GL_TEXTURE_BINDING_2D), GLint(colour->name()));
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(envMode, GL_MODULATE);
    EXPECT_EQ(unitState(1, GL_TEXTURE_BINDING_2D), 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));  // on unit 1
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    delete terrain;
}

TEST_F(TerrainDrawTest, TerrainWithoutSamplesBuildsAndDrawsNothing)
{
    CTerrain* terrain = new CTerrain(TestFiles::path("missing.bmp").c_str());
    terrain->size = 200.0f;
    terrain->build();
    EXPECT_EQ(terrain->cellsPerUnit(), 0.0f);
    EXPECT_EQ(terrain->heightAt(10.0f, 20.0f), 0.0f);

    lookDownOnPlayfield();
    // This is the opposite of what a real draw leaves behind (unit 0 active, texturing off on unit
    // 1), so a draw that touched either state would show up in the checks below.
    selectUnit(1);
    glEnable(GL_TEXTURE_2D);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // White geometry would stand out against the blue clear colour, so a blue pixel means nothing
    // was drawn there.
    glColor4f(1, 1, 1, 1);
    terrain->draw();
    EXPECT_EQ(readPixel(400, 300), (Rgb{0, 0, 255}));
    EXPECT_EQ(activeUnit(), GL_TEXTURE1);  // nothing reselected
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    delete terrain;
}
