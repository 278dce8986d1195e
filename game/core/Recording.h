// Recordings: a game's input step by step, with checkpoints, written as it goes and read back.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/core/StepInput.h"

// The file, all numbers little-endian 32-bit:
//
//   "VELDRAXIS RECORDING\n"               magic, 20 bytes
//   format version                        kFormatVersion
//   header length, header text            "key value" lines, at most kMaxHeaderBytes (below)
//   blocks, each one second of steps:
//     steps (1 to kStepsPerBlock), checksum of the game state after its last step,
//     length unpacked, length packed, CRC-32 of the packed bytes, the packed bytes (zlib)
//
// Unpacked, a block holds its steps in order; each step is the fields of its CStepInput that
// differ from the step before (the first step of a file from all zeros): their count, then
// for each the distance from the previous changed field's index and the new value exclusive-or
// the old, all as unsigned variable-length integers (7 bits a byte, low first); then one byte,
// the low 8 bits of the state's checksum after the step, which tells the step a course left
// the recorded one (the block's whole checksum confirms it). An hour of keyboard play is
// about 150 kB, most of it those bytes. Every block but the last holds kStepsPerBlock steps.
//
// The header's lines: "program NAME VERSION", "heightmaps HASH" (both terrains' files),
// "stick.axes N" (the open stick's axis count: what its buttons stand for follows from it),
// "option KEY VALUE" for each line of the options file as it would be written, and
// "start title" when the recording began on the title rather than where the program begins.
struct CRecordingHeader {
    std::string program;     // "Veldraxis 0.6.0 alpha"
    std::string heightmaps;  // heightmapsHash() when recorded
    int stickAxes = 0;
    std::string options;     // the options file's text
    bool startsOnTitle = false;  // the game was put on the title before the first step
};

namespace Recording {
constexpr int kFormatVersion = 1;
constexpr int kStepsPerBlock = 40;  // one second
constexpr std::uint32_t kMaxHeaderBytes = 65536;
// The largest file read: far past any game (an hour of keyboard play is about 150 kB, a stick's
// axes cost more), so a device or a huge file is refused before it fills the memory.
constexpr std::size_t kMaxFileBytes = 64u << 20;
// The most a block can unpack to: every field of every step changed, at 5 bytes a number.
constexpr std::uint32_t kMaxBlockBytes = kStepsPerBlock * (5 + CStepInput::kFieldCount * 10 + 1);
}  // namespace Recording

// The media that decide the course: a hash of both heightmap files, as 16 hexadecimal digits;
// "missing" when either cannot be read.
std::string heightmapsHash();

// CRecorder: writes one recording, from the header on, a block as each second of steps ends,
// so a program that ends any way at all leaves every whole second on disk. Owned by the game
// while it records. Never fails the game: a file that cannot be written is reported once on
// standard error and recording stops.
class CRecorder {
public:
    CRecorder() = default;
    ~CRecorder();  // closes the file; finish() first keeps a last partial second
    CRecorder(const CRecorder&) = delete;
    CRecorder& operator=(const CRecorder&) = delete;

    bool open(const std::string& path, const CRecordingHeader& header);  // false after a line
    // A step ran with this input and left the state with this checksum (gameChecksum); a
    // second's worth is written as a block.
    void addStep(const CStepInput& input, std::uint32_t stateAfter);
    void finish();  // writes the steps of a second not yet whole as the last block
    std::uint64_t stepsWritten() const { return written; }

private:
    void fail();
    void writeBlock();

    std::FILE* file = nullptr;
    std::string path;
    std::vector<unsigned char> pending;  // the unpacked steps of the block under way
    int pendingSteps = 0;
    std::uint32_t lastChecksum = 0;  // after the last step added
    std::uint64_t written = 0;       // steps in the blocks written
    CStepInput::Fields previous{};
};

// CRecording: a whole recording file read and checked, before anything plays: the header,
// every whole block unpacked and every step's fields checked once. A file cut short (the
// program ended while writing) keeps its whole blocks; one without a whole block has nothing
// to play and is refused as damaged. Holds the file's bytes; every size read from them is
// checked against what is left before it is used.
class CRecording {
public:
    enum Problem {
        None = 0,
        Unreadable,     // the file cannot be opened or read
        NotARecording,  // no magic at its start (an empty file too)
        OtherFormat,    // another format version
        Damaged,        // a broken header, block, checksum or step; no whole block
        TooLarge,       // more than Recording::kMaxFileBytes
    };

    bool readFile(const std::string& path);  // reads no further than the magic of another file
    bool read(const unsigned char* data, std::size_t size);  // false with problem set

    Problem problem = None;
    std::string problemText;   // one line: what is wrong, without the file's name
    int formatVersion = 0;     // as the file says, also for OtherFormat
    CRecordingHeader header;
    std::uint64_t steps = 0;   // in the whole blocks
    bool cut = false;          // bytes after the last whole block: a file cut short after `steps`

    // One whole block as read: where its packed bytes lie in the file.
    struct Block {
        int steps;
        std::uint32_t checksum;
        std::uint32_t unpackedSize;
        std::size_t packedAt, packedSize;
    };
    std::vector<Block> blocks;
    std::vector<unsigned char> bytes;  // the file

    // One step as a block holds it.
    struct Step {
        CStepInput::Fields fields;  // checked: CStepInput::fromFields takes them
        std::uint8_t stateByte;     // low 8 bits of the state's checksum after it
    };
    // Unpacks a block into its steps, carrying on from `previous` (the fields of the last step
    // before it); false when the block does not hold exactly its steps of valid fields.
    bool unpack(const Block& block, CStepInput::Fields& previous, std::vector<Step>* steps) const;

private:
    bool fail(Problem kind, const std::string& text);
};

// CRecordingPlayer: hands out a checked recording's steps in order and compares the game's
// checksum at each block's end. Owned by the game while it plays back; the recording too.
class CRecordingPlayer {
public:
    explicit CRecordingPlayer(CRecording recording);

    bool nextStep(CStepInput& input);  // false once every step was handed out
    // After each step: compares the game's checksum with the recorded one, its low byte after
    // every step and the whole at a block's end. The first step that differs is kept:
    // divergedAt() gives it (counted from 1).
    void afterStep(std::uint32_t stateChecksum);
    bool finished() const;    // every step was handed out
    std::uint64_t stepsDone() const { return done; }
    std::uint64_t divergedAt() const { return diverged; }  // 0 while every checkpoint matched
    const CRecording& recording() const { return file; }

private:
    CRecording file;
    std::size_t block = 0;            // the block being played
    std::vector<CRecording::Step> steps;  // its steps
    std::size_t inBlock = 0;          // steps of it handed out
    CStepInput::Fields previous{};
    std::uint64_t done = 0;
    std::uint64_t diverged = 0;
};
