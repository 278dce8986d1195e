// The planet's periodic height field: generation, sampling and the site checks that level
// population relies on.
#pragma once

#include <cstdint>
#include <vector>

namespace MediaGen {

// A square grid of heights in [0, 1] (1 = the terrain's full height), quantised to the 256 levels
// of the 8-bit map files. Grid coordinates: column c runs left to right (world +x), row r top to
// bottom of the picture (world −z); both wrap, so the field tiles seamlessly.
class CHeightField
{
public:
    explicit CHeightField(int size);

    // A mountainous landscape built from layered periodic noise and reshaped so that broad flat
    // valleys (pilot sites) and ridges and plateaus above half height (turret sites) appear in
    // every 50 × 50 world-unit window. Tries successive seeds from `seed` until that holds.
    static CHeightField generate(int size, uint32_t seed);

    int size() const { return n; }
    float at(int c, int r) const;                 // wraps; 0..1
    float sample(float c, float r) const;         // bilinear between grid points; wraps
    void set(int c, int r, float height);         // quantised to 1/255; c, r must be inside
    std::vector<uint8_t> bytes() const;           // rows top to bottom, 0..255

    CHeightField halved() const;                  // half resolution, tent-filtered around even points

    // Site tests, in grid units. Pilot: below 0.7 of full height with a margin, and flat around.
    // Turret: at or above half height with a margin, and not below the mean of its surroundings.
    bool isPilotSite(int c, int r) const;
    bool isTurretSite(int c, int r) const;
    // Smallest share of pilot and of turret sites over every window of `window` × `window` grid
    // points, windows stepped by window / 4 and wrapping.
    void worstSiteShares(int window, float& pilotShare, float& turretShare) const;

private:
    int n;
    std::vector<float> h;  // row-major, row 0 = top of the picture
};

}  // namespace MediaGen
