// Periodic gradient noise and its fractal sums: every field here tiles seamlessly.
#pragma once

#include <cstdint>

namespace MediaGen {

// Gradient noise on a lattice that repeats every `period` cells in x and in y.
// x, y in lattice cells (any value; wraps); result roughly in [-1, 1].
float periodicNoise(float x, float y, int period, uint32_t seed);

// Fractal sum over octaves of periodicNoise. u, v in tile units (one tile = 1.0, wraps);
// baseFrequency = lattice cells per tile of the first octave; each octave doubles it and
// multiplies the amplitude by gain. Result normalised by the sum of amplitudes.
float fractalNoise(float u, float v, int baseFrequency, int octaves, float gain, uint32_t seed);

// As fractalNoise but each octave is folded into a sharp crest (1 - |n|)^2 and weighted by the
// octave above it, which gives mountain ridges. Result in [0, 1].
float ridgedNoise(float u, float v, int baseFrequency, int octaves, float gain, uint32_t seed);

// Value noise on a periodic lattice, smoothly interpolated; [0, 1]. Cheap grain for textures.
float periodicValueNoise(float x, float y, int period, uint32_t seed);

}  // namespace MediaGen
