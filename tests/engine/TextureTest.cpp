// Textures in a real GL context: sampling set-up, upload with mipmaps, texture units.
#include "engine/TzGLTexture.h"
#include "support/ByteFiles.h"
#include "support/WindowFixture.h"

#include <string>
#include <vector>

using namespace Tz::OpenGL;
using TestFiles::Bytes;

namespace {

GLint texParameter(GLenum name)
{
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// A level that has no image reports width 0, so the tests read 0 as "nothing was uploaded".
GLint levelWidth(int level)
{
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
    return width;
}

// GL reports the 2D binding of the active unit only, so the unit is selected first. It stays
// selected afterwards, and a later bind() or texParameter() in the same test works on it.
GLint boundTexture(int unit)
{
    selectUnit(unit);
    GLint name = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

// Reads the texture bound on the active unit. glGetTexImage writes the whole level, and the buffer
// has room for four rows, so this suits images up to four rows high. A 2 x 1 image gets 32 bytes,
// of which the first 8 are kept.
Bytes levelZeroRgba()
{
    Bytes pixels(levelWidth(0) * 4 * 4, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    pixels.resize(levelWidth(0) * 4);  // first row
    return pixels;
}

}  // namespace

using TextureTest = WindowTest;

TEST_F(TextureTest, NewTextureRepeatsFiltersTrilinearAndModulates)
{
    glActiveTexture(GL_TEXTURE0);
    // GL_MODULATE is GL's own default, so another mode is set first; finding GL_MODULATE below
    // then shows that the constructor set it.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    CTzGLTexture texture;
    EXPECT_NE(texture.name(), 0u);
    EXPECT_EQ(boundTexture(0), 0);  // unbound again
    GLint envMode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
    EXPECT_EQ(envMode, GL_MODULATE);
    texture.bind();
    EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    EXPECT_EQ(levelWidth(0), 0);  // no image yet
}

TEST_F(TextureTest, FilesUploadFourComponentsWithMipmapsOrLeaveNoImage)
{
    // Byte 2 is the image type, byte 12 the width, byte 14 the height and byte 16 the bits per
    // pixel. The 18 header bytes are followed by two B,G,R pixels, blue and then green.
    const Bytes tga2x1 = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 255, 0, 0, 0, 255, 0};
    // Four pixels of three bytes make a 12-byte row, already a multiple of four, so the BMP row
    // needs no padding.
    Bytes bmp4x1(54 + 12, 0);
    bmp4x1[0] = 'B';
    bmp4x1[1] = 'M';
    TestFiles::putLe32(bmp4x1, 18, 4);
    TestFiles::putLe32(bmp4x1, 22, 1);
    bmp4x1[54 + 2] = 200;  // first pixel: red 200
    // A non-zero image ID length makes the reader refuse the file although its pixels are intact.
    Bytes tgaWithId = tga2x1;
    tgaWithId[0] = 1;

    struct Case {
        std::string name;
        Bytes file;
        bool tgaLine;       // "Loading texture PATH" on standard error
        GLint width;        // of level 0; 0 when nothing was uploaded
        Bytes firstPixel;   // RGBA of level 0
    };
    const Case cases[] = {
        {"blue-green.TGA", tga2x1, true, 2, {0, 0, 255, 255}},
        {"red.bmp", bmp4x1, false, 4, {200, 0, 0, 255}},
        {"with-id.tga", tgaWithId, true, 0, {}},
        {"missing.bmp", {}, false, 0, {}},
    };
    for (const Case& c : cases) {
        // An empty case is never written to disk, so its path names a file that does not exist.
        const std::string path = c.file.empty() ? TestFiles::path(c.name) : TestFiles::write(c.name, c.file);
        ::testing::internal::CaptureStderr();
        CTzGLTexture texture(path.c_str());
        const std::string printed = ::testing::internal::GetCapturedStderr();
        // The whole output is compared: a refused TGA still gets its loading line and nothing
        // more, and a missing BMP prints nothing.
        EXPECT_EQ(printed, c.tgaLine ? "Loading texture " + path + "\n" : "") << c.name;
        EXPECT_EQ(boundTexture(0), 0) << c.name;
        texture.bind();
        EXPECT_EQ(levelWidth(0), c.width) << c.name;
        if (c.width > 0) {
            const Bytes row = levelZeroRgba();
            EXPECT_EQ(Bytes(row.begin(), row.begin() + 4), c.firstPixel) << c.name;
            // Level 1 is half as wide: 1 for the TGA, 2 for the BMP.
            EXPECT_EQ(levelWidth(1), c.width / 2) << c.name;  // the mipmap chain is there
            GLint components = 0;
            // Neither file stores alpha, so alpha bits here show that the upload went through a
            // four-component format.
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &components);
            EXPECT_GT(components, 0) << c.name;
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << c.name;
    }
    // The 2 x 1 TGA's second pixel is green.
    CTzGLTexture texture(TestFiles::write("blue-green.tga", tga2x1).c_str());
    texture.bind();
    EXPECT_EQ(levelZeroRgba(), (Bytes{0, 0, 255, 255, 0, 255, 0, 255}));
}

TEST_F(TextureTest, BindingOnAUnitLeavesThatUnitActive)
{
    CTzGLTexture first;
    CTzGLTexture second;
    first.bind();
    second.bindTexture(1);
    // The active unit has to be read before boundTexture() is called, since that selects a unit
    // itself.
    GLint active = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    EXPECT_EQ(active, GL_TEXTURE1);
    EXPECT_EQ(boundTexture(0), GLint(first.name()));
    EXPECT_EQ(boundTexture(1), GLint(second.name()));
    unbindUnits(0, 2);
    EXPECT_EQ(boundTexture(0), 0);
    EXPECT_EQ(boundTexture(1), 0);
}

TEST_F(TextureTest, AdoptedTextureBindsTheNameItWasGiven)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    CTzGLTexture* adopted = CTzGLTexture::adopt(name);
    // A generated name becomes a texture object only when it is first bound, so without this
    // glIsTexture() below would be false whatever the destructor did.
    adopted->bind();
    EXPECT_EQ(boundTexture(0), GLint(name));
    delete adopted;
    EXPECT_TRUE(glIsTexture(name));  // the GL texture outlives the object
}
