// One OpenGL 2D texture: creation with the engine's sampling, upload from a TGA or BMP file, binding.
#pragma once

#include <GL/glew.h>

#include <optional>
#include <string>

#include "engine/TzGLContextObject.h"
#include "engine/TzGLImageReader.h"

namespace Tz::OpenGL {

// CTzGLTexture wraps one GL texture name. The asset store creates textures from files while
// loading, the render target adopts its colour texture; the renderer, the font, the terrain and
// the screens bind them. Deleting the object deletes its GL texture, except an adopted one,
// which its owner deletes. A file that cannot be read leaves the texture without an image (it draws
// untextured) and never stops the program. Needs the GL context current and GLEW initialised.
// After a new GL context the texture is made again from its file (read again) or from the copy
// of the image it was given; an adopted one is left to its owner.
class CTzGLTexture : public CTzGLContextObject {
public:
    CTzGLTexture();                              // empty: repeat wrap, trilinear, modulate
    explicit CTzGLTexture(const char* path);     // empty, then filled from the file
    static CTzGLTexture* adopt(GLuint name);     // wraps an existing name; makes no GL call
    ~CTzGLTexture() override;                    // deletes the texture unless adopted

    // Loading (the texture's image is replaced; a refused file leaves it as it was)
    void load(const char* path);                 // ".tga" any case: TGA loader; else BMP loader
    void upload(const TgaImage& image);          // level 0 plus the full mipmap chain, 4 components;
                                                 // keeps a copy for a new context

    // Binding
    void bindTexture(int unit);                  // selects the unit and leaves it active
    void bind();                                 // bindTexture(0)
    void copyFromFramebuffer(int width, int height);  // read buffer's lower-left pixels into level 0
                                                      // of the texture bound on the active unit
    GLuint name() const { return textureName; }

private:
    friend class CTzGLFramebuffer;               // gives its adopted texture a new name
    struct Adopted {};
    CTzGLTexture(Adopted, GLuint adoptedName) : textureName(adoptedName), adopted(true) {}

    void create();                               // a new name with the engine's sampling
    void uploadImage(const TgaImage& image);     // the upload itself; keeps nothing
    void releaseNames() override;
    void recreateNames() override;

    GLuint textureName = 0;                      // from glGenTextures, or adopted
    bool adopted = false;                        // the name belongs to another object
    std::string sourcePath;                      // the file last loaded, else empty
    std::optional<TgaImage> sourceImage;         // the image last uploaded directly
};

// Texture units
void selectUnit(int unit);                       // glActiveTexture only
void unbindUnit(int unit);                       // selects the unit and binds texture 0 there
void unbind();                                   // unbindUnit(0)
void unbindUnits(int first, int end);            // unbindUnit for first .. end - 1

// Writes the back buffer's lower-left width × height pixels to "screenshot.tga" in the working
// directory as an uncompressed 24-bit TGA, rows bottom to top. When the working directory cannot
// take the file, it goes into screenshotFallbackFolder() (created if missing) and the path is
// printed on standard output. False, with nothing written, when neither file can be created, the
// file cannot be written in full or the size does not fit a TGA header; a line on standard error
// says so in the first two cases.
bool saveScreenshot(int width, int height);      // window size in pixels
std::string screenshotFallbackFolder();          // $XDG_PICTURES_DIR when absolute, else
                                                 // $HOME/Pictures; empty without either

}  // namespace Tz::OpenGL
