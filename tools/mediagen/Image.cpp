// Floating-point RGBA images, the TGA and BMP files the game reads and the PNG desktop icons.
#include "tools/mediagen/Image.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace MediaGen {

// Images hold unclamped float pixels with the bottom row first; drawing changes them in place, and
// they become bytes only when an encoder quantises them. The TGA and 24-bit BMP encoders walk rows
// in storage order, while the PNG encoder walks them backwards to put the top row first. Each
// encoder builds a complete file in memory, and writeFile alone touches the disk. Reads and blends
// wrap their coordinates so that patterns tile across the edges, whereas set indexes directly.
Colour mix(const Colour& c1, const Colour& c2, float t)
{
    return {c1.r + (c2.r - c1.r) * t, c1.g + (c2.g - c1.g) * t, c1.b + (c2.b - c1.b) * t, c1.a + (c2.a - c1.a) * t};
}

Colour scaled(const Colour& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Pixels start as opaque black, from Colour's defaults, so a picture that needs a clear background
// must fill it first.
CImage::CImage(int width, int height) : w(width), h(height), pixels(size_t(width) * size_t(height)) {}

namespace {
// The % operator keeps the sign of i, so -1 with n = 8 gives -1 and needs n added to become 7. n
// must be positive.
int wrap(int i, int n)
{
    int m = i % n;
    return m < 0 ? m + n : m;
}

// Clamping first keeps the rounded value within a byte: 1.2 becomes 255 instead of wrapping round,
// and 0.5 gives 127.5, which rounds to 128.
uint8_t quantise(float v)
{
    float c = std::clamp(v, 0.0f, 1.0f);
    return uint8_t(std::lround(c * 255.0f));
}

// Low byte first, as TGA and BMP store numbers; bits above the lowest 16 are dropped.
void put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    put16(out, v & 0xFFFFu);
    put16(out, v >> 16);
}
}  // namespace

Colour CImage::get(int x, int y) const { return pixels[size_t(wrap(y, h)) * w + wrap(x, w)]; }

void CImage::set(int x, int y, const Colour& c) { pixels[size_t(y) * w + x] = c; }

// Over an opaque pixel alpha stays 1: with c.a = 0.25 the result takes a quarter of c, three
// quarters of the old colour, and alpha 0.25 + 0.75.
void CImage::blendOver(int x, int y, const Colour& c)
{
    Colour& d = pixels[size_t(wrap(y, h)) * w + wrap(x, w)];
    float a = c.a;
    d.r = c.r * a + d.r * (1 - a);
    d.g = c.g * a + d.g * (1 - a);
    d.b = c.b * a + d.b * (1 - a);
    d.a = a + d.a * (1 - a);
}

// Sums may pass 1 and are kept that way until quantise clamps them, so the order of overlapping
// lights hardly matters. The pixel's own alpha is untouched.
void CImage::addLight(int x, int y, const Colour& c)
{
    Colour& d = pixels[size_t(wrap(y, h)) * w + wrap(x, w)];
    d.r += c.r * c.a;
    d.g += c.g * c.a;
    d.b += c.b * c.a;
}

void CImage::fill(const std::function<Colour(float s, float t)>& shade)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[size_t(y) * w + x] = shade((x + 0.5f) / w, (y + 0.5f) / h);
}

Colour CImage::sample(float s, float t) const
{
    // Undoes the half-pixel offset that fill adds, so a texel centre returns that texel exactly.
    // With w = 4, s = 0.125 gives fx = 0; s = 0 gives -0.5, which floor takes to column -1, and
    // get wraps that to column 3 for an even blend across the seam.
    float fx = s * w - 0.5f, fy = t * h - 0.5f;
    float x0 = std::floor(fx), y0 = std::floor(fy);
    float u = fx - x0, v = fy - y0;
    int ix = int(x0), iy = int(y0);
    Colour a = mix(get(ix, iy), get(ix + 1, iy), u);
    Colour b = mix(get(ix, iy + 1), get(ix + 1, iy + 1), u);
    return mix(a, b, v);
}

std::vector<uint8_t> encodeTga(const CImage& image, bool withAlpha)
{
    const int w = image.width(), h = image.height();
    const int bytesPerPixel = withAlpha ? 4 : 3;
    std::vector<uint32_t> px;  // packed B, G, R, A in file order, rows bottom first
    px.reserve(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Colour c = image.get(x, y);
            // Alpha is packed as 0 for 24-bit files so that pixels differing only in unwritten
            // alpha still join one run.
            px.push_back(uint32_t(quantise(c.b)) | uint32_t(quantise(c.g)) << 8 | uint32_t(quantise(c.r)) << 16 |
                         uint32_t(withAlpha ? quantise(c.a) : 0) << 24);
        }
    auto putPixel = [&](std::vector<uint8_t>& out, uint32_t p) {
        for (int k = 0; k < bytesPerPixel; ++k) out.push_back(uint8_t(p >> (8 * k)));
    };

    // Run-length packets never cross a row, which keeps every reader's row bookkeeping simple.
    std::vector<uint8_t> rle;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = &px[size_t(y) * w];
        int x = 0;
        while (x < w) {
            int run = 1;
            while (x + run < w && run < 128 && row[x + run] == row[x]) ++run;
            if (run >= 2) {
                // The high bit marks a run and the low seven bits hold its length less one, hence
                // the limit of 128. A run of 3 is written as 130.
                rle.push_back(uint8_t(127 + run));
                putPixel(rle, row[x]);
                x += run;
                continue;
            }
            // The first pixel is known to start no run. For a row A B C C C the raw packet stops
            // after A B (header 1), and the next pass writes C as a run of 3.
            int raw = 1;  // extend the raw packet until a run of two starts
            while (x + raw < w && raw < 128 && !(x + raw + 1 < w && row[x + raw] == row[x + raw + 1])) ++raw;
            rle.push_back(uint8_t(raw - 1));
            for (int k = 0; k < raw; ++k) putPixel(rle, row[x + k]);
            x += raw;
        }
    }
    // Packet headers can make a noisy picture larger: 128 differing 24-bit pixels take 385 bytes
    // instead of 384.
    const bool useRle = rle.size() < px.size() * size_t(bytesPerPixel);

    std::vector<uint8_t> out(18, 0);
    out.reserve(18 + (useRle ? rle.size() : px.size() * size_t(bytesPerPixel)));
    out[2] = useRle ? 10 : 2;
    out[12] = uint8_t(w);
    out[13] = uint8_t(w >> 8);
    out[14] = uint8_t(h);
    out[15] = uint8_t(h >> 8);
    out[16] = uint8_t(bytesPerPixel * 8);
    out[17] = withAlpha ? 8 : 0;  // alpha bits; origin bottom left
    if (useRle) {
        out.insert(out.end(), rle.begin(), rle.end());
    } else {
        for (uint32_t p : px) putPixel(out, p);
    }
    return out;
}

namespace {
// BITMAPFILEHEADER + BITMAPINFOHEADER for a bottom-up, uncompressed bitmap.
void bmpHeaders(std::vector<uint8_t>& out, int w, int h, int bits, uint32_t paletteBytes, uint32_t imageBytes)
{
    // 54 is the 14-byte file header plus the 40-byte info header. With a 1024-byte palette the
    // pixels start at 1078.
    const uint32_t offset = 54 + paletteBytes;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageBytes);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, uint32_t(w));
    put32(out, uint32_t(h));
    put16(out, 1);
    put16(out, uint32_t(bits));
    put32(out, 0);  // no compression
    put32(out, imageBytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, paletteBytes / 4);
    put32(out, 0);
}
}  // namespace

std::vector<uint8_t> encodeBmp24(const CImage& image)
{
    const int w = image.width(), h = image.height();
    std::vector<uint8_t> out;
    bmpHeaders(out, w, h, 24, 0, uint32_t(w * h * 3));
    // BMP rows must fill whole groups of four bytes and no padding is written, which is why the
    // width must be a multiple of 4.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Colour c = image.get(x, y);
            out.push_back(quantise(c.b));
            out.push_back(quantise(c.g));
            out.push_back(quantise(c.r));
        }
    return out;
}

// Rows are copied without padding, so here too the width must be a multiple of 4.
std::vector<uint8_t> encodeGreyBmp(const std::vector<uint8_t>& rows, int width, int height)
{
    std::vector<uint8_t> out;
    bmpHeaders(out, width, height, 8, 1024, uint32_t(width * height));
    // Palette entry i is grey level i, so each pixel byte is both the index and the value shown.
    for (int i = 0; i < 256; ++i) {
        out.push_back(uint8_t(i));
        out.push_back(uint8_t(i));
        out.push_back(uint8_t(i));
        out.push_back(0);
    }
    for (int fileRow = 0; fileRow < height; ++fileRow) {  // the file stores the picture's bottom row first
        const uint8_t* src = &rows[size_t(height - 1 - fileRow) * width];
        out.insert(out.end(), src, src + width);
    }
    return out;
}

namespace {
// PNG stores numbers high byte first, the opposite of put32.
void putBig32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void pngChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data)
{
    putBig32(out, uint32_t(data.size()));
    // Marks where the CRC begins: it covers type and data but not the length just written.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, uint32_t(crc32(0L, &out[typeAt], uInt(out.size() - typeAt))));
}
}  // namespace

std::vector<uint8_t> encodePng(const CImage& image)
{
    const int w = image.width(), h = image.height();
    // Rows top first, each behind filter byte 0 (none), pixels R G B A.
    std::vector<uint8_t> rows;
    rows.reserve(size_t(h) * (1 + size_t(w) * 4));
    for (int y = h - 1; y >= 0; --y) {
        rows.push_back(0);
        for (int x = 0; x < w; ++x) {
            const Colour c = image.get(x, y);
            rows.push_back(quantise(c.r));
            rows.push_back(quantise(c.g));
            rows.push_back(quantise(c.b));
            rows.push_back(quantise(c.a));
        }
    }
    // Holds the buffer's worst-case capacity going into compress2 and the true compressed length
    // coming out; the resize below cuts the unused tail so it stays out of the IDAT chunk.
    uLongf packedSize = compressBound(uLong(rows.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), uLong(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<uint8_t> header;
    putBig32(header, uint32_t(w));
    putBig32(header, uint32_t(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, no filter choice, not interlaced
    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> out(signature, signature + 8);
    pngChunk(out, "IHDR", header);
    pngChunk(out, "IDAT", packed);
    pngChunk(out, "IEND", {});
    return out;
}

// An empty vector produces an empty file and returns true, so callers must check for encodePng's
// empty result themselves.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "mediagen: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so the file is closed even after a failed write;
    // buffered data may fail only at this point.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::fprintf(stderr, "mediagen: short write to %s\n", path.c_str());
    return ok;
}

}  // namespace MediaGen
