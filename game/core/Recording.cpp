// Writing, reading and playing recordings.
#include "game/core/Recording.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "game/core/MediaFolder.h"
#include "game/core/MediaTable.h"

namespace {

// Stored as the first 20 bytes of a recording and compared byte for byte, so changing any
// character here makes every existing recording unreadable.
const char kMagic[] = "VELDRAXIS RECORDING\n";
// sizeof counts the string's closing zero as well; taking it off keeps that zero out of the file.
const std::size_t kMagicSize = sizeof kMagic - 1;
const std::size_t kBlockHeadSize = 5 * 4;  // steps, checksum, sizes, CRC
const std::size_t kReadChunk = 1 << 20;    // bytes a file is read by, past its magic

// Shifts rather than a memory copy fix the order as low byte first on any machine: 40 is stored as
// the bytes 40, 0, 0, 0.
void putWord(std::vector<unsigned char>& out, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)(word >> (8 * i)));
}

// Checks no bounds: callers make sure that four bytes are left. Each byte is widened to unsigned
// first, because a byte of 0x80 or more shifted by 24 would overflow a signed int.
std::uint32_t wordAt(const unsigned char* at)
{
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

// Seven bits go into each byte, low ones first, and the top bit says that another byte follows.
// 300 becomes 0xAC 0x02: its low seven bits are 0x2C, plus the 0x80 mark, then 300 >> 7 = 2. Zero
// still takes one byte.
void putNumber(std::vector<unsigned char>& out, std::uint32_t number)
{
    while (number >= 0x80) {
        out.push_back((unsigned char)(number | 0x80));
        number >>= 7;
    }
    out.push_back((unsigned char)number);
}

// Reads one number at `at`, moving it on; false past `end` or past 32 bits.
bool takeNumber(const unsigned char*& at, const unsigned char* end, std::uint32_t& number)
{
    number = 0;
    // Shifts of 0, 7, 14, 21 and 28 allow five bytes, enough for 32 bits. A fifth byte that still
    // announces another one leaves the loop and is refused.
    for (int shift = 0; shift < 35; shift += 7) {
        if (at == end)
            return false;
        const unsigned char byte = *at++;
        // The fifth byte has room only for bits 28 to 31, its own low four; anything in 0x70 would
        // be shifted out of the word unnoticed.
        if (shift == 28 && (byte & 0x70) != 0)
            return false;  // bits past the 32nd
        number |= std::uint32_t(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0)
            return true;
    }
    return false;
}

// The inner call with a null pointer returns zlib's starting value for a CRC; the outer one runs
// the bytes through it.
std::uint32_t crcOf(const unsigned char* data, std::size_t size)
{
    return std::uint32_t(crc32(crc32(0, nullptr, 0), data, uInt(size)));
}

// Picks the path out of each row of the terrain table and glues "media/" in front as adjacent
// string literals. The table's order is also the order of hashing, so reordering its rows changes
// the hash.
#define HEIGHTMAP_PATH(field, path, format, width, height, seed, recipe) "media/" path,
const char* const kHeightmaps[] = {VELDRAXIS_TERRAIN_FILES(HEIGHTMAP_PATH)};
#undef HEIGHTMAP_PATH

}  // namespace

std::string heightmapsHash()
{
    const CMediaFolder folder;
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over both files in turn
    for (const char* path : kHeightmaps) {
        std::ifstream in(folder.path(path), std::ios::binary);
        if (!in)
            return "missing";
        // The stream buffer iterator hands over raw bytes; reading characters with >> would skip
        // those that look like white space.
        for (std::istreambuf_iterator<char> c(in), end; c != end; ++c) {
            // Without the cast, a byte of 0x80 or more could be negative where char is signed, and
            // its sign extension would flip the upper bits of the hash too.
            hash ^= (unsigned char)*c;
            hash *= 1099511628211ull;
        }
    }
    // Sixteen digits and the closing zero; the format pads with leading zeros, so the length is
    // fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)hash);
    return text;
}

// --- Writing ---------------------------------------------------------------------------

CRecorder::~CRecorder()
{
    // After a failed write the file is already closed and the pointer null, so it is not closed
    // twice.
    if (file)
        std::fclose(file);
}

// Must succeed before steps are added: with no file open, addStep and finish do nothing. The
// header is flushed at once, so a failure to write it shows here rather than at the first block.
bool CRecorder::open(const std::string& filePath, const CRecordingHeader& header)
{
    path = filePath;
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "Unable to record into %s: %s\n", path.c_str(), std::strerror(errno));
        return false;
    }
    std::string text = "program " + header.program + "\nheightmaps " + header.heightmaps +
                       "\nstick.axes " + std::to_string(header.stickAxes) + "\n";
    // The options text is split again so that each line carries its own "option " prefix; the
    // reader strips the prefix and puts the newline back.
    std::istringstream options(header.options);
    for (std::string line; std::getline(options, line);)
        text += "option " + line + "\n";
    if (header.startsOnTitle)
        text += "start title\n";
    std::vector<unsigned char> head(kMagic, kMagic + kMagicSize);
    putWord(head, Recording::kFormatVersion);
    putWord(head, std::uint32_t(text.size()));
    head.insert(head.end(), text.begin(), text.end());
    if (std::fwrite(head.data(), 1, head.size(), file) != head.size() || std::fflush(file) != 0) {
        fail();
        return false;
    }
    return true;
}

// Encodes the step as its differences from the step before. `previous` is not reset when a block
// ends, so a block can be decoded only after all the blocks before it.
void CRecorder::addStep(const CStepInput& input, std::uint32_t stateAfter)
{
    if (!file)
        return;
    CStepInput::Fields fields;
    input.toFields(fields);
    int changed = 0;
    // The count stands ahead of the entries in the block, so the changed fields are counted in a
    // pass of their own.
    for (int i = 0; i < CStepInput::kFieldCount; ++i)
        changed += fields[i] != previous[i];
    putNumber(pending, std::uint32_t(changed));
    int last = -1;
    for (int i = 0; i < CStepInput::kFieldCount; ++i) {
        if (fields[i] == previous[i])
            continue;
        // Starting `last` at -1 makes the first gap the field's own index. If fields 2 and 5
        // changed, the gaps are 2 - (-1) - 1 = 2 and 5 - 2 - 1 = 2.
        putNumber(pending, std::uint32_t(i - last - 1));
        // Never zero, since only changed fields get here; unpack relies on this and refuses a zero
        // difference.
        putNumber(pending, std::uint32_t(fields[i]) ^ std::uint32_t(previous[i]));
        last = i;
    }
    pending.push_back((unsigned char)(stateAfter & 0xff));
    std::memcpy(previous, fields, sizeof previous);
    lastChecksum = stateAfter;
    if (++pendingSteps == Recording::kStepsPerBlock)
        writeBlock();
}

// Call it once the last step has been added. A block shorter than kStepsPerBlock may stand only at
// the end, and steps added after this could put another block behind it, which read refuses. With
// nothing pending it writes nothing.
void CRecorder::finish()
{
    if (file && pendingSteps > 0)
        writeBlock();
}

void CRecorder::writeBlock()
{
    // The worst case for the packed length, used as the buffer's size; compress2 then replaces it
    // with the length really used, and only that many bytes go into the block.
    uLongf packedSize = compressBound(uLong(pending.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, pending.data(), uLong(pending.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        fail();
        return;
    }
    std::vector<unsigned char> block;
    putWord(block, std::uint32_t(pendingSteps));
    putWord(block, lastChecksum);
    putWord(block, std::uint32_t(pending.size()));
    putWord(block, std::uint32_t(packedSize));
    // Taken over the packed bytes, so the reader can check them before it unpacks anything.
    putWord(block, crcOf(packed.data(), packedSize));
    block.insert(block.end(), packed.begin(), packed.begin() + packedSize);
    // Flushed at once: a program that ends without closing the file still leaves this block.
    if (std::fwrite(block.data(), 1, block.size(), file) != block.size() || std::fflush(file) != 0) {
        fail();
        return;
    }
    // Counted only once the block has been flushed, so stepsWritten() leaves out steps still
    // pending.
    written += std::uint64_t(pendingSteps);
    pending.clear();
    pendingSteps = 0;
}

// Needs an open file. Setting the pointer to null is what stops the recording: addStep, finish and
// the destructor all test it.
void CRecorder::fail()
{
    std::fprintf(stderr, "Unable to record into %s: %s; recording stops\n", path.c_str(),
                 std::strerror(errno));
    std::fclose(file);
    file = nullptr;
}

// --- Reading ---------------------------------------------------------------------------

bool CRecording::fail(Problem kind, const std::string& text)
{
    // Returns false so that a check can record the problem and leave with one return statement.
    problem = kind;
    problemText = text;
    return false;
}

bool CRecording::readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return fail(Unreadable, std::string("cannot be read: ") + std::strerror(errno));
    // The magic first: another file (a device may never end) is read no further. Past it, one
    // byte more than the largest recording tells a larger file apart.
    std::vector<unsigned char> data(kMagicSize);
    in.read(reinterpret_cast<char*>(data.data()), std::streamsize(data.size()));
    // A file shorter than the magic leaves fewer bytes here; the comparison is then skipped and
    // read() reports that it is not a recording.
    data.resize(std::size_t(in.gcount()));
    if (data.size() == kMagicSize && std::memcmp(data.data(), kMagic, kMagicSize) == 0) {
        // A short read at the end of the file clears the stream's good state and ends the loop.
        // Otherwise it ends at kMaxFileBytes + 1 bytes, which read() refuses as too large.
        while (in && data.size() <= Recording::kMaxFileBytes) {
            const std::size_t had = data.size();
            data.resize(std::min(had + kReadChunk, Recording::kMaxFileBytes + 1));
            in.read(reinterpret_cast<char*>(data.data() + had), std::streamsize(data.size() - had));
            data.resize(had + std::size_t(in.gcount()));
        }
    }
    // Set by a real input error; merely reaching the end of the file does not set it.
    if (in.bad())
        return fail(Unreadable, "cannot be read");
    return read(data.data(), data.size());
}

// Starts from an empty object, so one CRecording can read several files in turn. `data` must not
// point into this object's own `bytes`, which the reset discards.
bool CRecording::read(const unsigned char* data, std::size_t size)
{
    *this = CRecording();
    if (size < kMagicSize || std::memcmp(data, kMagic, kMagicSize) != 0)
        return fail(NotARecording, "not a recording");
    if (size > Recording::kMaxFileBytes)
        return fail(TooLarge, "larger than " + std::to_string(Recording::kMaxFileBytes >> 20) +
                                  " MB, more than any recording");
    bytes.assign(data, data + size);
    const unsigned char* at = bytes.data() + kMagicSize;
    const unsigned char* const end = bytes.data() + bytes.size();
    if (end - at < 8)
        return fail(Damaged, "damaged: the header is cut short");
    // Stored before it is compared, so the version can still be shown when it is refused.
    formatVersion = int(std::int32_t(wordAt(at)));
    if (formatVersion != Recording::kFormatVersion)
        return fail(OtherFormat, "format version " + std::to_string(formatVersion) +
                                     "; this program reads version " +
                                     std::to_string(Recording::kFormatVersion));
    const std::uint32_t headerSize = wordAt(at + 4);
    at += 8;
    // The length comes from the file, so it is held against the bytes left before `at` moves by
    // it.
    if (headerSize > Recording::kMaxHeaderBytes || headerSize > std::size_t(end - at))
        return fail(Damaged, "damaged: the header is cut short or too long");

    // The header's lines; every one of the three settings once, options in any number.
    std::istringstream lines(std::string(reinterpret_cast<const char*>(at), headerSize));
    at += headerSize;
    bool haveProgram = false, haveHeightmaps = false, haveStick = false;
    for (std::string line; std::getline(lines, line);) {
        // In a line without a space, find gives npos: the key is then the whole line and the value
        // is empty.
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        // A repeated setting fails its own test because of the flag, matches no later branch and
        // ends in the refusal below.
        if (key == "program" && !haveProgram) {
            header.program = value;
            haveProgram = true;
        } else if (key == "heightmaps" && !haveHeightmaps) {
            header.heightmaps = value;
            haveHeightmaps = true;
        } else if (key == "stick.axes" && !haveStick && value.size() == 1 && value[0] >= '0' &&
                   value[0] <= '8') {
            header.stickAxes = value[0] - '0';
            haveStick = true;
        } else if (line == "start title" && !header.startsOnTitle) {
            header.startsOnTitle = true;
        } else if (key == "option" && !value.empty()) {
            header.options += value + "\n";
        } else {
            return fail(Damaged, "damaged: the header's line \"" + line.substr(0, 40) +
                                     "\" is not understood");
        }
    }
    if (!haveProgram || !haveHeightmaps || !haveStick)
        return fail(Damaged, "damaged: the header lacks a line");

    // Blocks: a block that runs past the end was being written when the file was cut. Its
    // head's sizes are checked all the same: no writer makes a block larger than its bounds.
    CStepInput::Fields previous{};
    while (at != end) {
        // Too few bytes for a block's head mark the file as cut, not as damaged; the blocks
        // already read stay usable.
        if (std::size_t(end - at) < kBlockHeadSize) {
            cut = true;
            break;
        }
        Block block;
        const std::uint32_t stepCount = wordAt(at);
        block.checksum = wordAt(at + 4);
        block.unpackedSize = wordAt(at + 8);
        const std::uint32_t packedSize = wordAt(at + 12);
        const std::uint32_t crc = wordAt(at + 16);
        at += kBlockHeadSize;
        // Bounding both sizes here limits what unpack will allocate, whatever the file claims.
        if (stepCount < 1 || stepCount > Recording::kStepsPerBlock ||
            block.unpackedSize > Recording::kMaxBlockBytes ||
            packedSize > compressBound(block.unpackedSize))
            return fail(Damaged, "damaged: block " + std::to_string(blocks.size() + 1) +
                                     " has an impossible size");
        if (packedSize > std::size_t(end - at)) {
            cut = true;
            break;
        }
        block.steps = int(stepCount);
        // Kept as an offset, not a pointer, so it stays right when the recording is copied or
        // moved into a player.
        block.packedAt = std::size_t(at - bytes.data());
        block.packedSize = packedSize;
        if (crcOf(at, packedSize) != crc)
            return fail(Damaged, "damaged: block " + std::to_string(blocks.size() + 1) +
                                     " fails its CRC");
        // Decodes the block without keeping its steps. This checks every field and also brings
        // `previous` to the block's last step, where the next block takes up.
        if (!unpack(block, previous, nullptr))
            return fail(Damaged, "damaged: block " + std::to_string(blocks.size() + 1) +
                                     " does not hold its steps");
        // Only the last block may hold less than a second.
        if (!blocks.empty() && blocks.back().steps != Recording::kStepsPerBlock)
            return fail(Damaged, "damaged: a block short of a second before the end");
        at += packedSize;
        blocks.push_back(block);
        steps += stepCount;
    }
    if (blocks.empty())
        return fail(Damaged, "damaged: no whole block of steps");
    return true;
}

// Blocks must be given in file order with the same `previous`. When it returns false, `previous`
// and `out` may hold part of the block.
bool CRecording::unpack(const Block& block, CStepInput::Fields& previous,
                        std::vector<Step>* out) const
{
    std::vector<unsigned char> unpacked(block.unpackedSize);
    uLongf unpackedSize = block.unpackedSize;
    // unpackedSize goes in as the room available and comes back as the length produced; a block
    // that unpacks to less than its head says is refused.
    if (uncompress(unpacked.data(), &unpackedSize, bytes.data() + block.packedAt,
                   uLong(block.packedSize)) != Z_OK ||
        unpackedSize != block.unpackedSize)
        return false;
    const unsigned char* at = unpacked.data();
    const unsigned char* const end = at + unpackedSize;
    for (int step = 0; step < block.steps; ++step) {
        std::uint32_t changed = 0;
        if (!takeNumber(at, end, changed) || changed > CStepInput::kFieldCount)
            return false;
        // 64 bits: a gap near 2^32 must not wrap the index below the array where long is 32.
        std::int64_t index = -1;
        for (std::uint32_t i = 0; i < changed; ++i) {
            std::uint32_t gap = 0, difference = 0;
            if (!takeNumber(at, end, gap) || !takeNumber(at, end, difference))
                return false;
            // The next index is index + gap + 1 and must stay below kFieldCount. From -1, the
            // largest gap allowed is kFieldCount - 1, which reaches the last field.
            if (std::int64_t(gap) >= CStepInput::kFieldCount - 1 - index || difference == 0)
                return false;  // past the last field
            index += std::int64_t(gap) + 1;
            previous[index] = std::int32_t(std::uint32_t(previous[index]) ^ difference);
        }
        CStepInput input;
        // The step's checksum byte must still follow its fields, hence the test for the end before
        // it is read.
        if (at == end || !input.fromFields(previous))
            return false;
        Step read;
        std::memcpy(read.fields, previous, sizeof read.fields);
        read.stateByte = *at++;
        if (out)
            out->push_back(read);
    }
    // Bytes left over after the last step make the block invalid too.
    return at == end;
}

// --- Playing ---------------------------------------------------------------------------

CRecordingPlayer::CRecordingPlayer(CRecording recording) : file(std::move(recording)) {}

bool CRecordingPlayer::nextStep(CStepInput& input)
{
    // Before the first call both sides are 0, so the first block is unpacked here, just as the
    // next one is when a block runs out.
    while (inBlock == steps.size()) {
        if (block == file.blocks.size())
            return false;
        steps.clear();
        inBlock = 0;
        // `block` already points past the block being played, so afterStep finds that block's
        // checksum at block - 1.
        file.unpack(file.blocks[block++], previous, &steps);  // checked when it was read
    }
    input.fromFields(steps[inBlock++].fields);
    ++done;
    return true;
}

// Call it after running a step and before the next nextStep, since it compares with the step
// handed out last.
void CRecordingPlayer::afterStep(std::uint32_t stateChecksum)
{
    if (diverged != 0 || inBlock == 0)
        return;
    const bool blockEnds = inBlock == steps.size();
    // The low byte is compared on every step, the whole checksum only on a block's last one.
    // `done` already counts this step, so a first mismatch in the 41st step is kept as 41.
    if ((stateChecksum & 0xff) != steps[inBlock - 1].stateByte ||
        (blockEnds && stateChecksum != file.blocks[block - 1].checksum))
        diverged = done;
}

bool CRecordingPlayer::finished() const
{
    // Both tests are needed: `block` reaches the end as soon as the last block is unpacked, while
    // its steps are still to be handed out.
    return block == file.blocks.size() && inBlock == steps.size();
}
