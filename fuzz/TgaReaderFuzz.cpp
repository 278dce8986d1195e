// Fuzz target: the TGA reader over any bytes.
#include "engine/TzGLImageReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Tz::OpenGL::TgaImage image;
    const char* failure;
    {
        CAllocationBound bound(size);
        failure = Tz::OpenGL::readTga(data, size, image);
    }
    if (failure) {
        fuzzCheck(image.pixels.empty(), "a refused TGA left pixels behind");
        return 0;
    }
    // What the texture upload relies on: the buffer holds exactly the pixels the sizes say.
    fuzzCheck(image.bitsPerPixel == 24 || image.bitsPerPixel == 32, "accepted a TGA of another depth");
    fuzzCheck(image.format == (image.bitsPerPixel == 32 ? GL_RGBA : GL_RGB), "format does not match the depth");
    fuzzCheck(image.width > 0 && image.height > 0, "accepted a TGA without pixels");
    fuzzCheck(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * (image.bitsPerPixel / 8),
              "TGA pixel buffer does not match its sizes");
    return 0;
}
