// A small PNG reader for the files the media generator writes: 8-bit RGBA, filter 0 on every row.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace TestFiles {

// Decodes a PNG held in memory into RGBA rows without gaps. readPng walks the chunks from the
// signature to IEND, checking length and CRC before using each one, and joins the IDAT data for
// inflating once the walk ends. On an error the image may already hold the new width and height,
// so its contents count only after an empty result.
struct PngImage {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;  // rows top first, 4 bytes a pixel
};

// Empty on success, else what is wrong: the signature, a chunk's CRC, the header, the data.
inline std::string readPng(const std::vector<unsigned char>& file, PngImage& image)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || !std::equal(kSignature, kSignature + 8, file.begin()))
        return "no PNG signature";
    auto big32 = [&](std::size_t at) {
        return uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 | file[at + 3];
    };
    std::vector<unsigned char> packed;
    bool ended = false;
    for (std::size_t at = 8; !ended;) {
        // A chunk takes at least 12 bytes: length, type and CRC, 4 each.
        if (at + 12 > file.size())
            return "chunk past the end of the file";
        const uint32_t length = big32(at);
        // Subtracting cannot wrap, because the check above ensures at + 12 fits.
        if (length > file.size() - at - 12)
            return "chunk longer than the file";
        const std::string type(file.begin() + at + 4, file.begin() + at + 8);
        const unsigned char* data = &file[at + 8];
        // The CRC covers type and data but not the length field, hence length + 4 bytes from at +
        // 4.
        if (crc32(0L, &file[at + 4], length + 4) != big32(at + 8 + length))
            return "bad CRC on " + type;
        if (type == "IHDR") {
            if (length != 13 || data[8] != 8 || data[9] != 6 || data[12] != 0)
                return "not 8-bit RGBA without interlace";
            image.width = int(big32(at + 8));
            image.height = int(big32(at + 12));
        } else if (type == "IDAT") {
            // One zlib stream may be split across several IDAT chunks at any byte.
            packed.insert(packed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    // Each row starts with its filter byte: 2 pixels take 1 + 8 = 9 bytes.
    const std::size_t rowBytes = 1 + std::size_t(image.width) * 4;
    std::vector<unsigned char> rows(rowBytes * image.height);
    uLongf size = uLongf(rows.size());
    if (uncompress(rows.data(), &size, packed.data(), uLong(packed.size())) != Z_OK || size != rows.size())
        return "image data does not inflate to the header's size";
    image.rgba.clear();
    for (int y = 0; y < image.height; ++y) {
        if (rows[y * rowBytes] != 0)
            return "a row uses a filter";
        image.rgba.insert(image.rgba.end(), rows.begin() + y * rowBytes + 1, rows.begin() + (y + 1) * rowBytes);
    }
    return std::string();
}

}  // namespace TestFiles
