// What the fuzz targets share: their entry point, the allocation bound and a scratch folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Every target defines this one entry. libFuzzer calls it with each input it makes; the replay
// driver (Replay.cpp) calls it with each stored file. A fault aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

// CAllocationBound: while one is alive, a single allocation larger than an input of inputSize
// bytes can describe aborts the process with its stack. A reader must check every size it takes
// from a file against the file's length before it allocates, so a header that claims more than
// the file holds never reaches the allocator. Active only in sanitized builds, where the
// sanitizer's allocator hooks exist; elsewhere it does nothing. One at a time.
class CAllocationBound {
public:
    explicit CAllocationBound(std::size_t inputSize);
    ~CAllocationBound();
    CAllocationBound(const CAllocationBound&) = delete;
    CAllocationBound& operator=(const CAllocationBound&) = delete;
};

// CScratchFolder: a folder of its own under /tmp, made on construction and removed with its
// files on destruction, for readers that only take a path.
class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::string& path() const { return folder; }
    std::string write(const char* name, const std::uint8_t* data, std::size_t size) const;  // the file's path

private:
    std::string folder;
};

// Ends the process with a message when a target's check fails (assert is off in release builds).
void fuzzCheck(bool holds, const char* what);
