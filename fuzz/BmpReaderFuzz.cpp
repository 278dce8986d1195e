// Fuzz target: the BMP texture reader over any bytes.
#include "engine/TzGLImageReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Tz::OpenGL::TgaImage image;
    const char* failure;
    {
        CAllocationBound bound(size);
        failure = Tz::OpenGL::readBmp(data, size, image);
    }
    if (failure) {
        fuzzCheck(image.pixels.empty(), "a refused BMP left pixels behind");
        return 0;
    }
    // What the texture upload relies on: RGBA, exactly the pixels the sizes say.
    fuzzCheck(image.bitsPerPixel == 32 && image.format == GL_RGBA, "BMP pixels are not RGBA");
    fuzzCheck(image.width > 0 && image.height > 0, "accepted a BMP without pixels");
    fuzzCheck(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4,
              "BMP pixel buffer does not match its sizes");
    return 0;
}
