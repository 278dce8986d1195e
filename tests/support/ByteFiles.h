// Small byte fixtures written to files, for tests of the file readers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/TestFolder.h"

namespace TestFiles {

using Bytes = std::vector<unsigned char>;

// The folder this test process writes its files into: its own, removed when the process ends.
// ctest runs every test in a process of its own, so tests never share a file.
inline const TestFolder& folder()
{
    static const TestFolder processFolder;
    return processFolder;
}

// The path of a file of that name in the folder; nothing is created.
inline std::string path(const std::string& name) { return folder().file(name); }

// Writes bytes to a file of that name in the folder and returns its path.
inline std::string write(const std::string& name, const Bytes& bytes)
{
    const std::string path = TestFiles::path(name);
    FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr) << path;
    if (file) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return path;
}

inline void putLe16(Bytes& bytes, std::size_t at, unsigned value)
{
    bytes[at] = value & 0xFF;
    bytes[at + 1] = (value >> 8) & 0xFF;
}

inline void putLe32(Bytes& bytes, std::size_t at, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = (u >> (8 * i)) & 0xFF;
}

}  // namespace TestFiles
