// Seeded pseudo-random numbers for the media generator: the same seed gives the same media.
#pragma once

#include <cstdint>

namespace MediaGen {

// A small SplitMix64 generator. Every recipe owns one, seeded from the asset table, so the
// output never depends on the order in which assets are made. Never uses the C library's rand().
class CRandom
{
public:
    explicit CRandom(uint64_t seed) : state(seed) {}

    uint64_t next()                                   // 64 random bits
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }  // [0, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }      // [lo, hi)
    float bipolar() { return float(uniform() * 2.0 - 1.0); }                         // [-1, 1)
    int below(int n) { return int(uniform() * n); }                                  // 0 .. n - 1

private:
    uint64_t state;
};

// Stateless hash of lattice coordinates: the noise functions use it so that a lattice point
// always gets the same value however the field is sampled.
inline uint32_t hash3(uint32_t a, uint32_t b, uint32_t c)
{
    uint64_t h = (uint64_t(a) * 0x9E3779B1u) ^ (uint64_t(b) * 0x85EBCA77u) ^ (uint64_t(c) * 0xC2B2AE3Du);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return uint32_t(h);
}

}  // namespace MediaGen
