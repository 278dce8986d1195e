// Sample buffers, the finishing steps every sound goes through, and the WAV file the game reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace MediaGen {

const int kSampleRate = 44100;  // Hz, for every sound and the theme

// Float samples in [-1, 1], interleaved when there is more than one channel.
struct CSound
{
    int channels = 1;
    std::vector<float> samples;

    int frames() const { return int(samples.size()) / channels; }
    void resize(double seconds) { samples.assign(size_t(seconds * kSampleRate + 0.5) * channels, 0.0f); }
};

const float kPeakLevel = 0.8912509f;  // −1 dBFS

// Scales the whole sound so that its largest sample is exactly kPeakLevel (silence stays silent).
void normalisePeak(CSound& sound);
// Makes a loop join without a click: the last `overlap` frames are folded into the start with
// an equal-power crossfade and cut off, so the frame after the last is the old frame `overlap`.
void foldLoop(CSound& sound, int overlap);
// Soft saturation for percussive sounds: scales the peak to 1, then bends it with tanh(drive·x),
// which lifts the body of a sound against its first transient (drive > 0; larger is denser).
void saturate(CSound& sound, float drive);
// Fades the first and last `frames` frames with a raised-cosine ramp (one-shots start and end at 0).
void fadeEnds(CSound& sound, int frames);

std::vector<uint8_t> encodeWav(const CSound& sound);  // PCM 16-bit little-endian, 44 100 Hz

}  // namespace MediaGen
