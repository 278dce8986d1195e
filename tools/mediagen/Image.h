// Floating-point RGBA images, the TGA and BMP files the game reads and the PNG desktop icons.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace MediaGen {

struct Colour
{
    float r = 0, g = 0, b = 0, a = 1;
};

Colour mix(const Colour& c1, const Colour& c2, float t);  // c1 + (c2 - c1) × t, all four channels
Colour scaled(const Colour& c, float k);                   // r, g, b × k; alpha kept

// An image in texture orientation: row 0 is the bottom row (t = 0), as OpenGL and both file
// formats store it first. Channels are 0..1 floats; writing quantises and clamps.
class CImage
{
public:
    CImage() = default;
    CImage(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    Colour get(int x, int y) const;                  // x, y wrap
    void set(int x, int y, const Colour& c);         // x, y must be inside
    void blendOver(int x, int y, const Colour& c);   // "over" compositing; x, y wrap
    void addLight(int x, int y, const Colour& c);    // r, g, b += c × c.a; x, y wrap

    // Sets every pixel from a function of the texel centre (s, t), both in [0, 1].
    void fill(const std::function<Colour(float s, float t)>& shade);
    // Samples the image with bilinear filtering; s, t in texture units, wrapping.
    Colour sample(float s, float t) const;

private:
    int w = 0, h = 0;
    std::vector<Colour> pixels;
};

// File encodings. 24-bit files ignore alpha.
std::vector<uint8_t> encodeTga(const CImage& image, bool withAlpha);  // type 10 when RLE is smaller, else 2
std::vector<uint8_t> encodeBmp24(const CImage& image);                // width must be a multiple of 4
// 8-bit grey bitmap: `rows` top to bottom (as the picture reads), width × height bytes.
std::vector<uint8_t> encodeGreyBmp(const std::vector<uint8_t>& rows, int width, int height);
// PNG, 8-bit RGBA with straight alpha, rows top first as PNG stores them; empty on failure.
std::vector<uint8_t> encodePng(const CImage& image);

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);  // false with a message

}  // namespace MediaGen
