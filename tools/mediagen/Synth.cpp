// Sound synthesis building blocks.
#include "tools/mediagen/Synth.h"

#include "tools/mediagen/Sound.h"

#include "engine/TzGLVector3.h"

#include <cmath>

namespace MediaGen {

namespace {
using Tz::OpenGL::kPi;

// Band-limited step correction around a discontinuity at phase 0 (t in cycles, dt per sample).
double polyBlep(double t, double dt)
{
    // Just after the jump: t / dt runs 0 to 1 and the result is -(1 - t)², rising from -1 to 0.
    // With phase 0.01 and dt 0.02 it is -0.25, so the saw gives -0.98 + 0.25 = -0.73.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // Just before the jump: t becomes -1 to 0 and the result (1 + t)² climbs from 0 to 1.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

float COscillator::next(double frequency, Wave wave)
{
    const double dt = frequency / kSampleRate;
    double v = 0;
    switch (wave) {
    case Wave::Sine: v = std::sin(2 * kPi * phase); break;
    case Wave::Triangle: v = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
    case Wave::Saw: v = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
    case Wave::Square: {
        v = phase < 0.5 ? 1.0 : -1.0;
        // The square rises at phase 0, so that correction is added; its fall at 0.5 is moved to 0
        // by a half-cycle shift and subtracted.
        v += polyBlep(phase, dt);
        double shifted = phase + 0.5;
        v -= polyBlep(shifted - std::floor(shifted), dt);
        break;
    }
    }
    phase += dt;
    phase -= std::floor(phase);
    return float(v);
}

void CFilter::set(double cutoff, double resonance)
{
    // tan() grows without bound towards half the sample rate, so the cutoff stops at 0.45 of it.
    double fc = std::fmin(cutoff, kSampleRate * 0.45);
    g = float(std::tan(kPi * fc / kSampleRate));
    k = float(1.0 / resonance);
}

// low(), band() and high() each run one step, so calling two of them for one sample advances the
// state twice.
void CFilter::step(float x)
{
    // Zavalishin's trapezoidal state-variable filter.
    float a1 = 1.0f / (1.0f + g * (g + k));
    float v3 = x - s2;
    float v1 = a1 * s1 + g * a1 * v3;
    float v2 = s2 + g * v1;
    // Both states update only after v1 and v2 have been worked out from the old ones.
    s1 = 2 * v1 - s1;
    s2 = 2 * v2 - s2;
    lp = v2;
    bp = v1;
    hp = x - k * v1 - v2;
}

void COnePole::set(double cutoff) { a = float(1.0 - std::exp(-2 * kPi * cutoff / kSampleRate)); }

float attackDecay(double t, double attack, double decay)
{
    // With a zero attack the ramp is skipped, so nothing divides by zero and the level starts at
    // 1.
    if (t < 0) return 0;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / decay));
}

float gate(double t, double attack, double hold, double release)
{
    if (t < 0) return 0;
    if (t < attack) return float(0.5 - 0.5 * std::cos(kPi * t / attack));
    // Time is rebased for each stage. With attack 0.1, hold 0.5 and release 0.2, t = 0.7 ends as
    // 0.1 into the release, a level of 0.5.
    t -= attack;
    if (t < hold) return 1;
    t -= hold;
    if (t < release) return float(0.5 + 0.5 * std::cos(kPi * t / release));
    return 0;
}

// Room size 0..1 maps to feedback 0.7..0.98, which stays below 1 so the echoes die away.
CReverb::CReverb(double roomSize, double damping)
    : feedback(float(0.7 + 0.28 * roomSize)), damp(float(damping * 0.4))
{
    // Delay lengths in samples at 44.1 kHz; the right bank is 23 samples longer (stereo spread).
    const int combLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const int passLengths[4] = {556, 441, 341, 225};
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 8; ++i) combs[side][i].buf.assign(size_t(combLengths[i] + 23 * side), 0.0f);
        for (int i = 0; i < 4; ++i) passes[side][i].buf.assign(size_t(passLengths[i] + 23 * side), 0.0f);
    }
}

void CReverb::process(float inL, float inR, float& outL, float& outR)
{
    const float input = (inL + inR) * 0.015f;
    float out[2] = {0, 0};
    for (int side = 0; side < 2; ++side) {
        for (Comb& c : combs[side]) {
            // The slot at pos holds the oldest sample, so it must be read before being
            // overwritten; the buffer length is the delay.
            float y = c.buf[c.pos];
            // This low-pass sits inside the loop, so highs fade a little more on each pass.
            c.store = y * (1 - damp) + c.store * damp;
            c.buf[c.pos] = input + c.store * feedback;
            if (++c.pos == c.buf.size()) c.pos = 0;
            out[side] += y;
        }
        for (AllPass& p : passes[side]) {
            float b = p.buf[p.pos];
            p.buf[p.pos] = out[side] + b * 0.5f;
            out[side] = b - out[side];
            if (++p.pos == p.buf.size()) p.pos = 0;
        }
    }
    outL = out[0];
    outR = out[1];
}

float midiToHz(double note) { return float(440.0 * std::pow(2.0, (note - 69.0) / 12.0)); }

}  // namespace MediaGen
