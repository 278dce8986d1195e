// Generated sounds and the theme in build/media: formats the mixer reads, levels, loop joins.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One row per generated sound. Both length limits are inclusive, and loop picks which end check
// the second test applies.
struct SoundCase {
    const char* file;  // under media/audio/sound/
    double shortest, longest;  // seconds
    bool loop;
};

// Both per-sound tests walk this table, so a new sound is checked here only once it has a row.
const SoundCase kSounds[] = {
    {"laser_heavy.wav", 0.1, 0.8, false}, {"laser_small.wav", 0.05, 0.5, false},
    {"laser_enemy_turret.wav", 0.1, 1.0, false}, {"explosion.wav", 1.5, 5.0, false},
    {"engineloop.wav", 0.5, 4.0, true}, {"enginestart.wav", 0.5, 3.0, false},
    {"enginestop.wav", 0.5, 3.0, false}, {"menumove.wav", 0.02, 0.3, false},
    {"menuup.wav", 0.05, 0.4, false}, {"menudown.wav", 0.05, 0.4, false},
    {"menubad.wav", 0.1, 0.6, false}, {"ambient.wav", 3.0, 15.0, true},
    {"message.wav", 0.2, 1.5, false}, {"messageerror.wav", 0.2, 1.5, false},
    {"launchdoorsopen.wav", 2.5, 5.0, false}, {"pilotknock.wav", 0.1, 0.6, false},
    {"airlockopen.wav", 0.5, 2.5, false}, {"airlockclose.wav", 0.5, 2.5, false},
    {"pilotrangelong.wav", 0.6, 2.0, true}, {"pilotrangeshort.wav", 0.15, 0.6, true},
    {"pilotfootstep.wav", 0.1, 0.4, false}, {"saucer.wav", 0.5, 4.0, true},
    {"targetlock.wav", 0.05, 0.4, false}, {"targetlockcomplete.wav", 0.3, 1.5, false},
};

// Returns the whole file, or an empty vector when it cannot be opened, so callers must check the
// size before indexing. A read error ends the loop just as end of file does and leaves the bytes
// read so far.
std::vector<unsigned char> readAll(const std::string& path)
{
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    unsigned char buffer[65536];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return bytes;
}

// Both readers index without a bounds check, so the caller must know the bytes exist. Bytes 0x44
// 0xAC give 0xAC44, which is 44100.
unsigned le16(const std::vector<unsigned char>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }
unsigned le32(const std::vector<unsigned char>& b, std::size_t at) { return le16(b, at) | le16(b, at + 2) << 16; }

// A PCM WAV file's samples; the format fields are checked against what the game's mixer expects.
std::vector<int> readPcm16(const std::string& path)
{
    std::vector<int> samples;
    const std::vector<unsigned char> b = readAll(path);
    EXPECT_GE(b.size(), 44u);
    // The expectation above only records a failure; this return keeps the header reads below
    // inside the buffer. The callers then stop on the empty result.
    if (b.size() < 44) return samples;
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVE", 4), 0);
    // The RIFF size field leaves out the tag and itself, hence the 8 bytes less.
    EXPECT_EQ(le32(b, 4), b.size() - 8);
    bool sawFormat = false;
    // Chunks start after the 12 bytes of RIFF tag, size and WAVE tag. The condition guarantees
    // that a chunk's own tag and size can be read.
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const unsigned size = le32(b, at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0) {
            sawFormat = true;
            EXPECT_EQ(le16(b, at + 8), 1u) << "PCM";
            EXPECT_EQ(le16(b, at + 10), 1u) << "mono";
            EXPECT_EQ(le32(b, at + 12), 44100u);
            EXPECT_EQ(le16(b, at + 22), 16u);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The samples can only be interpreted once the format is known, so the format chunk
            // has to come first.
            EXPECT_TRUE(sawFormat);
            EXPECT_LE(at + 8 + size, b.size());
            // Stops at the end of the chunk or of the file, whichever comes first, so an overlong
            // size fails the check above without reading past the buffer. The 16-bit cast restores
            // the sign: 0xFFFF becomes -1, not 65535.
            for (std::size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < b.size(); i += 2)
                samples.push_back(int(int16_t(uint16_t(le16(b, i)))));
        }
        // RIFF pads an odd chunk to an even length without counting the pad byte: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return samples;
}

// Largest jump between neighbouring samples, 0 when there are fewer than two: 0, 3, -2 gives 5.
int largestStep(const std::vector<int>& s)
{
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

}  // namespace

TEST(MediaSounds, EverySoundIsMonoPcmAtItsLengthPeakingNearMinusOneDecibel)
{
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        const std::vector<int> s = readPcm16(std::string("media/audio/sound/") + c.file);
        // An assertion, not an expectation: it ends the whole test, so the sounds after an
        // unreadable one are not checked in that run.
        ASSERT_FALSE(s.empty());
        // The files are mono, so one sample is one frame; stereo would need the count halved.
        const double seconds = s.size() / 44100.0;
        EXPECT_GE(seconds, c.shortest);
        EXPECT_LE(seconds, c.longest);
        int peak = 0;
        for (int v : s) peak = std::max(peak, std::abs(v));
        // Decibels relative to full scale: the limits below let the peak lie between about 27 600
        // and 30 900. Pure silence gives minus infinity and fails the first of them.
        const double peakDb = 20 * std::log10(peak / 32768.0);
        EXPECT_GT(peakDb, -1.5);
        EXPECT_LT(peakDb, -0.5) << "no sample near clipping";
    }
}

// A one-shot starts and stops at rest; a loop's last sample leads into its first no harder than
// any step inside it, so neither clicks.
TEST(MediaSounds, OneShotsStartAndEndSilentAndLoopsJoinWithoutAClick)
{
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.file);
        const std::vector<int> s = readPcm16(std::string("media/audio/sound/") + c.file);
        // front() and back() are undefined on an empty vector, so this has to stop the test.
        ASSERT_GT(s.size(), 2u);
        if (c.loop) {
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep(s));
        } else {
            EXPECT_LE(std::abs(s.front()), 330) << "1 % of full scale";
            EXPECT_LE(std::abs(s.back()), 330);
        }
    }
}

// The title theme: Ogg Vorbis at 44.1 kHz, stereo, a minute to two long.
TEST(MediaSounds, ThemeIsAnOggVorbisTrackOfOneToTwoMinutes)
{
    const std::vector<unsigned char> b = readAll("media/audio/music/theme.ogg");
    // Also keeps the fixed 200-byte search and the header reads after it inside the buffer.
    ASSERT_GT(b.size(), 1000u);
    ASSERT_EQ(std::memcmp(b.data(), "OggS", 4), 0);
    // The pattern is the packet type byte 1 and the six letters, 7 bytes without the terminator. A
    // failed search returns the end of the range, which the next assertion tests for.
    const unsigned char* id = std::search(b.data(), b.data() + 200, reinterpret_cast<const unsigned char*>("\x01vorbis"),
                                          reinterpret_cast<const unsigned char*>("\x01vorbis") + 7);
    ASSERT_NE(id, b.data() + 200) << "Vorbis identification header";
    const std::size_t at = std::size_t(id - b.data());
    // Offsets count from the packet type byte: 7 bytes of type and name, 4 of version, then the
    // channel count at 11 and the sample rate at 12.
    EXPECT_EQ(b[at + 11], 2) << "stereo";
    EXPECT_EQ(le32(b, at + 12), 44100u);
    // The last page's granule position counts the samples of the whole track.
    std::size_t last = 0;
    // Keeps overwriting the position, so the last match wins. Stopping 27 bytes short, the length
    // of a page's fixed header, keeps the flag and granule reads in range.
    for (std::size_t i = 0; i + 27 < b.size(); ++i)
        if (std::memcmp(b.data() + i, "OggS", 4) == 0) last = i;
    EXPECT_TRUE(b[last + 5] & 4) << "end-of-stream page";
    // The granule position is 64 bits, read as two halves. The upper one is widened first because
    // shifting a 32-bit value by 32 is undefined. At this rate 60 seconds is 2 646 000 samples.
    const double seconds = double(le32(b, last + 6) | uint64_t(le32(b, last + 10)) << 32) / 44100.0;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 120.0);
}
