// Sample buffers, finishing steps and the WAV file.
#include "tools/mediagen/Sound.h"

#include <algorithm>
#include <cmath>

namespace MediaGen {

void normalisePeak(CSound& sound)
{
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
    // Silence returns here, before the division by the peak.
    if (peak <= 0) return;
    const float k = kPeakLevel / peak;
    for (float& s : sound.samples) s *= k;
}

void foldLoop(CSound& sound, int overlap)
{
    const int ch = sound.channels;
    // `overlap` should not exceed `keep`; otherwise the tail being read would include head frames
    // already blended. Nine seconds with a one-second overlap keep 352800 frames.
    const int keep = sound.frames() - overlap;
    for (int i = 0; i < overlap; ++i) {
        float t = (i + 0.5f) / overlap;  // 0 → 1 across the overlap
        // The squares of the two gains sum to 1, so the loudness of unrelated noise holds steady
        // across the blend. At i = 0 the head is almost purely frame `keep`, the natural successor
        // of the new last frame.
        float in = std::sin(t * 1.5707963f), out = std::cos(t * 1.5707963f);
        for (int k = 0; k < ch; ++k) {
            float& head = sound.samples[size_t(i) * ch + k];
            head = head * in + sound.samples[size_t(keep + i) * ch + k] * out;
        }
    }
    sound.samples.resize(size_t(keep) * ch);
}

void saturate(CSound& sound, float drive)
{
    float peak = 0;
    for (float s : sound.samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return;
    // Dividing by tanh(drive) maps the peak back to 1; with drive 2, a sample at half the peak
    // rises to about 0.79.
    const float norm = 1.0f / std::tanh(drive);
    for (float& s : sound.samples) s = std::tanh(drive * s / peak) * norm;
}

void fadeEnds(CSound& sound, int frames)
{
    const int n = sound.frames(), ch = sound.channels;
    // Limiting the ramp to half the sound stops the two fades from overlapping, and an empty sound
    // skips the loop.
    frames = std::min(frames, n / 2);
    for (int i = 0; i < frames; ++i) {
        float g = 0.5f - 0.5f * std::cos(3.14159265f * i / frames);
        for (int k = 0; k < ch; ++k) {
            sound.samples[size_t(i) * ch + k] *= g;
            sound.samples[size_t(n - 1 - i) * ch + k] *= g;
        }
    }
}

std::vector<uint8_t> encodeWav(const CSound& sound)
{
    const uint32_t dataBytes = uint32_t(sound.samples.size() * 2);
    const uint32_t channels = uint32_t(sound.channels);
    std::vector<uint8_t> out;
    auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) out.push_back(uint8_t(v >> (8 * k))); };
    auto u16 = [&](uint32_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
    text("RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + dataBytes);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(channels);
    u32(kSampleRate);
    u32(kSampleRate * channels * 2);
    u16(channels * 2);
    u16(16);
    text("data");
    u32(dataBytes);
    for (float s : sound.samples) {
        // Clamping precedes the conversion because 1.2 would scale to 39320, beyond the 16-bit
        // range.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        u16(uint32_t(uint16_t(int16_t(v))));
    }
    return out;
}

}  // namespace MediaGen
