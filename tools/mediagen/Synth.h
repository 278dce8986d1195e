// Sound synthesis building blocks: oscillators, filters, envelopes, delay and reverb.
#pragma once

#include "tools/mediagen/Random.h"

#include <cstddef>
#include <vector>

namespace MediaGen {

enum class Wave { Sine, Triangle, Saw, Square };

// Band-limited (polyBLEP) oscillator; phase in cycles.
class COscillator
{
public:
    explicit COscillator(double startPhase = 0) : phase(startPhase) {}
    float next(double frequency, Wave wave);  // Hz; advances one sample

private:
    double phase;
};

// Topology-preserving state-variable filter: low, band and high pass from one state.
class CFilter
{
public:
    void set(double cutoff, double resonance);  // Hz; resonance 0.5 (none) .. 20
    float low(float x) { step(x); return lp; }
    float band(float x) { step(x); return bp; }
    float high(float x) { step(x); return hp; }

private:
    void step(float x);
    float g = 0.1f, k = 2.0f, s1 = 0, s2 = 0, lp = 0, bp = 0, hp = 0;
};

// One-pole smoother for control signals and gentle tone shaping.
class COnePole
{
public:
    void set(double cutoff);  // Hz
    float low(float x) { z += a * (x - z); return z; }
    float high(float x) { return x - low(x); }

private:
    float a = 1, z = 0;
};

// Envelope shapes over time t in seconds.
float attackDecay(double t, double attack, double decay);                        // 0 → 1 → exp fall (time constant decay)
float gate(double t, double attack, double hold, double release);                // raised-cosine ramps around a hold

// Stereo reverb of parallel damped combs and series all-passes (one bank per side, spread apart).
class CReverb
{
public:
    CReverb(double roomSize, double damping);  // roomSize 0..1 (feedback), damping 0..1
    void process(float inL, float inR, float& outL, float& outR);

private:
    struct Comb { std::vector<float> buf; size_t pos = 0; float store = 0; };
    struct AllPass { std::vector<float> buf; size_t pos = 0; };
    Comb combs[2][8];
    AllPass passes[2][4];
    float feedback, damp;
};

float midiToHz(double note);  // A4 = note 69 = 440 Hz

}  // namespace MediaGen
