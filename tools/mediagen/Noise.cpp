// Periodic gradient noise and its fractal sums.
#include "tools/mediagen/Noise.h"

#include "tools/mediagen/Random.h"

#include <cmath>

namespace MediaGen {

namespace {

// C++ gives the remainder the sign of the dividend, so with period 8 an index of -1 yields m = -1,
// and adding the period turns it into 7. The period must be positive.
int wrapIndex(int i, int period)
{
    int m = i % period;
    return m < 0 ? m + period : m;
}

// This quintic has zero first and second derivatives at 0 and 1, so neighbouring cells meet
// without a visible crease.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Gradient at a lattice point: one of 256 unit directions spread evenly round the circle.
struct GradientTable
{
    float x[256], y[256];
    GradientTable()
    {
        for (int i = 0; i < 256; ++i) {
            // Since 97 is odd, i * 97 % 256 visits every value once, so no direction is lost or
            // doubled; i = 1 lands on step 97, about 136 degrees.
            double angle = (i * 97 % 256) * (6.283185307179586 / 256.0);  // neighbours in hash order differ widely
            x[i] = float(std::cos(angle));
            y[i] = float(std::sin(angle));
        }
    }
};
const GradientTable kGradients;

void gradient(int ix, int iy, int period, uint32_t seed, float& gx, float& gy)
{
    // Wrapping comes before hashing, so lattice column `period` gets the same gradient as column
    // 0, which is what makes the field tile.
    uint32_t h = hash3(uint32_t(wrapIndex(ix, period)), uint32_t(wrapIndex(iy, period)), seed) & 255u;
    gx = kGradients.x[h];
    gy = kGradients.y[h];
}

}  // namespace

float periodicNoise(float x, float y, int period, uint32_t seed)
{
    // floor, not a plain cast, keeps the offsets in [0, 1) for negative input: x = -0.25 gives
    // cell -1 and dx = 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float dx = x - fx, dy = y - fy;
    float g[4][2];
    gradient(ix, iy, period, seed, g[0][0], g[0][1]);
    gradient(ix + 1, iy, period, seed, g[1][0], g[1][1]);
    gradient(ix, iy + 1, period, seed, g[2][0], g[2][1]);
    gradient(ix + 1, iy + 1, period, seed, g[3][0], g[3][1]);
    // Each corner contributes its gradient dotted with the offset from that corner, so the noise
    // is zero at every lattice point.
    float n00 = g[0][0] * dx + g[0][1] * dy;
    float n10 = g[1][0] * (dx - 1) + g[1][1] * dy;
    float n01 = g[2][0] * dx + g[2][1] * (dy - 1);
    float n11 = g[3][0] * (dx - 1) + g[3][1] * (dy - 1);
    float u = fade(dx), v = fade(dy);
    float a = n00 + (n10 - n00) * u;
    float b = n01 + (n11 - n01) * u;
    // With unit gradients the largest raw value is about 0.7071, at a cell centre when all four
    // corners point to it; the factor brings that to 1.
    return (a + (b - a) * v) * 1.41421356f;
}

float fractalNoise(float u, float v, int baseFrequency, int octaves, float gain, uint32_t seed)
{
    float sum = 0, amplitude = 1, norm = 0;
    int frequency = baseFrequency;
    for (int k = 0; k < octaves; ++k) {
        // Frequency serves as both scale and period, so u from 0 to 1 spans a whole number of
        // repeats in each octave. The seed changes per octave to keep their gradients unrelated.
        sum += amplitude * periodicNoise(u * frequency, v * frequency, frequency, seed + 101u * uint32_t(k));
        norm += amplitude;
        amplitude *= gain;
        frequency *= 2;
    }
    // Three octaves at gain 0.5 divide by 1.75. At least one octave is required, or this becomes 0
    // / 0.
    return sum / norm;
}

float ridgedNoise(float u, float v, int baseFrequency, int octaves, float gain, uint32_t seed)
{
    float sum = 0, amplitude = 1, norm = 0, weight = 1;
    int frequency = baseFrequency;
    for (int k = 0; k < octaves; ++k) {
        float n = 1.0f - std::fabs(periodicNoise(u * frequency, v * frequency, frequency, seed + 131u * uint32_t(k)));
        n *= n;
        sum += amplitude * n * weight;
        norm += amplitude;
        // The crest value carries into the next octave: n = 0.4 weights it by 0.6, and from 2/3
        // upwards the weight stays at 1, so fine detail gathers on ridges and fades in valleys.
        weight = std::fmin(1.0f, n * 1.5f);
        amplitude *= gain;
        frequency *= 2;
    }
    return sum / norm;
}

float periodicValueNoise(float x, float y, int period, uint32_t seed)
{
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    auto value = [&](int i, int j) {
        return float(hash3(uint32_t(wrapIndex(i, period)), uint32_t(wrapIndex(j, period)), seed) & 0xFFFFu) / 65535.0f;
    };
    float u = fade(x - fx), v = fade(y - fy);
    float a = value(ix, iy) + (value(ix + 1, iy) - value(ix, iy)) * u;
    float b = value(ix, iy + 1) + (value(ix + 1, iy + 1) - value(ix, iy + 1)) * u;
    return a + (b - a) * v;
}

}  // namespace MediaGen
