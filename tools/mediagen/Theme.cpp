// The title theme: about a minute and a half in D minor at 72 beats a minute, composed here as
// note lists and rendered with pads, bass, a lead, drums and a large reverb.
#include "tools/mediagen/Recipes.h"
#include "tools/mediagen/Synth.h"

#include <cmath>

namespace MediaGen {

namespace {
const double kTwoPi = 6.283185307179586;
const double kBeat = 60.0 / 72.0;  // seconds
const double kBar = 4 * kBeat;
const int kBars = 28;
const double kTail = 4.0;          // seconds of reverb after the last bar

// Chords, one a bar, as MIDI notes (root first, for the bass).
struct Chord { int root; int notes[5]; };
const Chord kDm{38, {50, 57, 62, 65, 69}};
const Chord kBb{34, {46, 53, 58, 62, 65}};
const Chord kGm{31, {43, 50, 55, 58, 62}};
const Chord kA{33, {45, 52, 57, 61, 64}};
const Chord kEb{39, {51, 55, 58, 63, 67}};
const Chord* const kProgression[kBars] = {
    &kDm, &kDm, &kBb, &kBb,                              // intro: pads alone
    &kDm, &kBb, &kGm, &kA, &kDm, &kBb, &kGm, &kA,        // A: bass and drums, then the tune
    &kDm, &kEb, &kBb, &kA, &kDm, &kEb, &kGm, &kA,        // B: the tune climbs
    &kDm, &kBb, &kGm, &kA,                               // A again, winding down
    &kDm, &kDm, &kDm, &kDm,                              // outro
};

// The tune: bar, beat, length in beats, MIDI note.
struct Note { int bar; double beat, length; int pitch; };
const Note kMelody[] = {
    {8, 0, 1.5, 69}, {8, 1.5, 0.5, 74}, {8, 2, 1, 72}, {8, 3, 1, 69},
    {9, 0, 2, 70}, {9, 2, 1, 69}, {9, 3, 1, 65},
    {10, 0, 1.5, 67}, {10, 1.5, 0.5, 70}, {10, 2, 2, 74},
    {11, 0, 2, 76}, {11, 2, 2, 73},
    {12, 0, 1, 77}, {12, 1, 0.5, 76}, {12, 1.5, 0.5, 74}, {12, 2, 2, 69},
    {13, 0, 1, 67}, {13, 1, 1, 70}, {13, 2, 2, 75},
    {14, 0, 1.5, 74}, {14, 1.5, 0.5, 72}, {14, 2, 1, 70}, {14, 3, 1, 65},
    {15, 0, 3, 69}, {15, 3, 1, 73},
    {16, 0, 1, 74}, {16, 1, 1, 77}, {16, 2, 2, 81},
    {17, 0, 1.5, 79}, {17, 1.5, 0.5, 77}, {17, 2, 2, 75},
    {18, 0, 1, 74}, {18, 1, 1, 70}, {18, 2, 1, 67}, {18, 3, 1, 70},
    {19, 0, 4, 69},
    {20, 0, 1.5, 69}, {20, 1.5, 0.5, 74}, {20, 2, 1, 72}, {20, 3, 1, 69},
    {21, 0, 2, 70}, {21, 2, 1, 69}, {21, 3, 1, 67},
    {22, 0, 1.5, 65}, {22, 1.5, 0.5, 67}, {22, 2, 2, 64},
    {23, 0, 4, 62},
    {25, 0, 1.5, 57}, {25, 1.5, 2.5, 62},  // a distant echo of the opening figure
};

double barTime(int bar, double beat) { return bar * kBar + beat * kBeat; }

// Stereo mix bus: dry and reverb send, frames at 44.1 kHz.
struct Mix
{
    std::vector<float> dryL, dryR, send;
    explicit Mix(size_t frames) : dryL(frames), dryR(frames), send(frames) {}
    void add(size_t i, float v, float pan, float wet)  // pan −1 left .. 1 right
    {
        if (i >= dryL.size()) return;
        dryL[i] += v * (1 - pan) * 0.5f;
        dryR[i] += v * (1 + pan) * 0.5f;
        send[i] += v * wet;
    }
};

size_t frameAt(double seconds) { return size_t(std::lround(seconds * kSampleRate)); }

// Pads: three detuned saws a note, slow swell, filtered, spread across the stereo field.
void addPads(Mix& mix)
{
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = *kProgression[bar];
        const bool held = bar + 1 < kBars && kProgression[bar + 1] == &chord;
        const double start = barTime(bar, 0), hold = kBar - 0.6, release = held ? 0.9 : 1.6;
        const double fadeOut = bar >= 24 ? 1.0 - (bar - 24) / 4.5 : 1.0;  // outro thins away
        for (int k = 0; k < 5; ++k) {
            COscillator voices[3] = {COscillator(0.1 * k), COscillator(0.37 + 0.1 * k), COscillator(0.71 + 0.1 * k)};
            CFilter tone;
            const double f = midiToHz(chord.notes[k]);
            const float pan = (k - 2) * 0.35f;
            const size_t first = frameAt(start), count = frameAt(0.6 + hold + release);
            for (size_t i = 0; i < count; ++i) {
                double t = double(i) / kSampleRate;
                if ((i & 31) == 0) tone.set(700 + 500 * std::sin(kTwoPi * (start + t) / 11.0) + 300 * (bar >= 12 && bar < 20), 1.3);
                float v = voices[0].next(f * 0.996, Wave::Saw) + voices[1].next(f, Wave::Saw) + voices[2].next(f * 1.004, Wave::Saw);
                v = tone.low(v) * gate(t, 0.6, hold, release) * float(0.05 * fadeOut);
                mix.add(first + i, v, pan, 0.6f);
            }
        }
    }
}

// Bass: a dotted pulse on the chord's root from bar 4 to the outro's first bar.
void addBass(Mix& mix)
{
    const double pattern[4][2] = {{0, 1.4}, {1.5, 0.4}, {2, 1.4}, {3.5, 0.4}};
    for (int bar = 4; bar <= 24; ++bar) {
        const double f = midiToHz(kProgression[bar]->root);
        for (int n = 0; n < (bar == 24 ? 1 : 4); ++n) {
            COscillator sine, saw;
            CFilter tone;
            tone.set(320, 1.0);
            const double length = bar == 24 ? 3.0 : pattern[n][1] * kBeat;
            const size_t first = frameAt(barTime(bar, pattern[n][0])), count = frameAt(length + 0.15);
            for (size_t i = 0; i < count; ++i) {
                double t = double(i) / kSampleRate;
                float v = 0.8f * sine.next(f, Wave::Sine) + 0.5f * tone.low(saw.next(f, Wave::Saw));
                mix.add(first + i, v * gate(t, 0.008, length - 0.05, 0.12) * 0.28f, 0, 0.15f);
            }
        }
    }
}

// Lead: triangle and sine an octave up, vibrato that grows through each note, echo on the send.
void addMelody(Mix& mix)
{
    for (const Note& note : kMelody) {
        COscillator tri, sine;
        const double f = midiToHz(note.pitch), length = note.length * kBeat;
        const size_t first = frameAt(barTime(note.bar, note.beat)), count = frameAt(length + 0.4);
        const float level = note.bar == 25 ? 0.08f : 0.2f;
        for (size_t i = 0; i < count; ++i) {
            double t = double(i) / kSampleRate;
            double vibrato = 1 + 0.004 * std::min(1.0, t / 0.6) * std::sin(kTwoPi * 5.2 * t);
            float v = tri.next(f * vibrato, Wave::Triangle) + 0.3f * sine.next(2 * f * vibrato, Wave::Sine);
            mix.add(first + i, v * gate(t, 0.04, length - 0.1, 0.35) * level, 0.1f, 0.8f);
        }
    }
}

// Drums: deep drum on one and three, soft rim and hats in the middle section, big hits at the
// start of each section and a reversed swell into the middle.
void addDrums(Mix& mix, CRandom& random)
{
    auto drum = [&](double at, double f0, double decay, float level, float wet) {
        COscillator osc;
        const size_t first = frameAt(at), count = frameAt(decay * 6);
        for (size_t i = 0; i < count; ++i) {
            double t = double(i) / kSampleRate;
            float v = osc.next(f0 * (1 + 1.2 * std::exp(-t / 0.03)), Wave::Sine) * attackDecay(t, 0.002, decay);
            mix.add(first + i, v * level, 0, wet);
        }
    };
    auto noiseHit = [&](double at, double cutoff, double decay, float level, float pan, bool high) {
        CFilter filter;
        filter.set(cutoff, high ? 0.7 : 2.0);
        const size_t first = frameAt(at), count = frameAt(decay * 6);
        for (size_t i = 0; i < count; ++i) {
            double t = double(i) / kSampleRate;
            float n = random.bipolar();
            float v = high ? filter.high(n) : filter.band(n);
            mix.add(first + i, v * attackDecay(t, 0.001, decay) * level, pan, 0.4f);
        }
    };
    for (int bar : {0, 4, 12, 20, 24}) drum(barTime(bar, 0), 48, 0.9, 0.55f, 0.7f);
    for (int bar = 4; bar < 24; ++bar) {
        drum(barTime(bar, 0), 62, 0.22, 0.45f, 0.25f);
        drum(barTime(bar, 2), 62, 0.22, 0.35f, 0.25f);
        if (bar % 4 == 3) drum(barTime(bar, 3.5), 80, 0.15, 0.25f, 0.3f);
        const bool middle = bar >= 12 && bar < 20;
        if (middle) {
            noiseHit(barTime(bar, 1), 1900, 0.09, 0.25f, -0.2f, false);
            noiseHit(barTime(bar, 3), 1900, 0.09, 0.25f, -0.2f, false);
        }
        for (int e = 0; e < 8; ++e)
            if (middle || e % 2 == 1) noiseHit(barTime(bar, e * 0.5), 7000, 0.035, e % 2 ? 0.09f : 0.05f, 0.4f, true);
    }
    // Reversed swell over bar 11, rising into the middle section.
    CFilter air;
    air.set(5000, 0.7);
    const size_t first = frameAt(barTime(11, 0)), count = frameAt(kBar);
    for (size_t i = 0; i < count; ++i) {
        double p = double(i) / double(count);
        mix.add(first + i, air.high(random.bipolar()) * float(p * p * p) * 0.12f, 0, 0.6f);
    }
}
}  // namespace

void composeTheme(CRecipeContext& ctx)
{
    const size_t frames = frameAt(kBars * kBar + kTail);
    Mix mix(frames);
    addPads(mix);
    addBass(mix);
    addMelody(mix);
    addDrums(mix, ctx.random);

    // A low drone under everything: D1 and A1, breathing slowly.
    COscillator low, fifth, breath;
    const double lowHz = midiToHz(26), fifthHz = midiToHz(33);
    for (size_t i = 0; i < frames; ++i) {
        float swell = 0.6f + 0.4f * breath.next(1.0 / 13.0, Wave::Sine);
        float v = (low.next(lowHz, Wave::Sine) + 0.5f * fifth.next(fifthHz, Wave::Sine)) * swell * 0.05f;
        mix.add(i, v, 0, 0.3f);
    }

    CReverb reverb(0.92, 0.35);
    CSound& out = ctx.sound;
    out.channels = 2;
    out.samples.assign(frames * 2, 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        float wetL, wetR;
        reverb.process(mix.send[i], mix.send[i], wetL, wetR);
        double t = double(i) / kSampleRate, end = double(frames) / kSampleRate;
        float fade = float(std::min(1.0, t / 1.5) * std::min(1.0, (end - t) / 3.0));
        out.samples[2 * i] = (mix.dryL[i] + 2.2f * wetL) * fade;
        out.samples[2 * i + 1] = (mix.dryR[i] + 2.2f * wetR) * fade;
    }
}

}  // namespace MediaGen
