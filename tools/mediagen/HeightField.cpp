// The planet's periodic height field.
#include "tools/mediagen/HeightField.h"

#include "tools/mediagen/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace MediaGen {

namespace {
const float kPilotCeiling = 0.66f;     // game needs < 0.70; margin for the interpolated surface
const float kPilotFlatness = 4.0f / 255.0f;  // largest height step to a neighbour (slope 0.6 at 256)
const float kTurretFloor = 0.53f;      // game needs >= 0.50
const float kLeastSiteShare = 0.03f;   // per window, for both kinds
const int kSeedAttempts = 40;

// Height reached at each quantile of the raw noise: the landscape's hypsometric curve.
// Flat valley floors take the lowest 42 % of the ground, steep flanks rise to half height, then
// rolling highlands and a few peaks.
struct CurvePoint { float quantile, height; };
const CurvePoint kCurve[] = {
    {0.00f, 0.04f}, {0.42f, 0.16f}, {0.54f, 0.40f}, {0.60f, 0.53f},
    {0.88f, 0.76f}, {0.97f, 0.92f}, {1.00f, 1.00f},
};

float curveHeight(float q)
{
    for (size_t i = 1; i < sizeof kCurve / sizeof kCurve[0]; ++i)
        if (q <= kCurve[i].quantile) {
            const CurvePoint& a = kCurve[i - 1];
            const CurvePoint& b = kCurve[i];
            float t = (q - a.quantile) / (b.quantile - a.quantile);
            t = t * t * (3 - 2 * t);  // ease between points so the curve has no kinks
            return a.height + (b.height - a.height) * t;
        }
    return 1.0f;
}

// Box blur of a periodic n × n field, radius r, three passes (close to a Gaussian).
std::vector<float> periodicBlur(const std::vector<float>& in, int n, int r)
{
    std::vector<float> a = in, b(in.size());
    const float norm = 1.0f / float(2 * r + 1);
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) sum += a[size_t(y) * n + size_t((x + k + n) % n)];
                b[size_t(y) * n + x] = sum * norm;
            }
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                float sum = 0;
                for (int k = -r; k <= r; ++k) sum += b[size_t((y + k + n) % n) * n + x];
                a[size_t(y) * n + x] = sum * norm;
            }
    }
    return a;
}

CHeightField shapeLandscape(int n, uint32_t seed)
{
    // Raw relief: ridged mountains, broad swells, and small hills.
    std::vector<float> raw(size_t(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            float u = float(c) / n, v = float(r) / n;
            float ridges = ridgedNoise(u, v, 4, 5, 0.5f, seed);
            float swell = fractalNoise(u, v, 3, 2, 0.45f, seed + 7u) * 0.5f + 0.5f;
            float hills = fractalNoise(u, v, 8, 4, 0.5f, seed + 13u) * 0.5f + 0.5f;
            raw[size_t(r) * n + c] = 0.5f * ridges + 0.3f * swell + 0.2f * hills;
        }
    // Mix in the relief measured against its surroundings (local mean and spread over about a
    // quarter of the map), so that every region has its own valleys and its own heights.
    const int radius = n / 12;
    std::vector<float> mean = periodicBlur(raw, n, radius);
    std::vector<float> spread(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) spread[i] = (raw[i] - mean[i]) * (raw[i] - mean[i]);
    spread = periodicBlur(spread, n, radius);
    double total = 0, totalSq = 0;
    for (float x : raw) total += x, totalSq += double(x) * x;
    const float globalMean = float(total / raw.size());
    const float globalSpread = float(std::sqrt(std::max(1e-12, totalSq / raw.size() - double(globalMean) * globalMean)));
    std::vector<float> relief(raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        relief[i] = 0.8f * (raw[i] - mean[i]) / std::sqrt(spread[i] + 1e-6f) + 0.2f * (raw[i] - globalMean) / globalSpread;
    // Reshape by rank to the hypsometric curve, then soften the result slightly so that flanks
    // rise as steep slopes rather than walls and no single sample stands up as a spike.
    std::vector<uint32_t> order(relief.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return relief[a] < relief[b]; });
    std::vector<float> shaped(relief.size());
    for (size_t k = 0; k < order.size(); ++k) shaped[order[k]] = curveHeight((float(k) + 0.5f) / float(order.size()));
    shaped = periodicBlur(shaped, n, 1);
    CHeightField field(n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) field.set(c, r, shaped[size_t(r) * n + c]);
    return field;
}
}  // namespace

CHeightField::CHeightField(int size) : n(size), h(size_t(size) * size, 0.0f) {}

float CHeightField::at(int c, int r) const
{
    c %= n;
    r %= n;
    if (c < 0) c += n;
    if (r < 0) r += n;
    return h[size_t(r) * n + c];
}

float CHeightField::sample(float c, float r) const
{
    float c0 = std::floor(c), r0 = std::floor(r);
    float u = c - c0, v = r - r0;
    int ic = int(c0), ir = int(r0);
    float a = at(ic, ir) + (at(ic + 1, ir) - at(ic, ir)) * u;
    float b = at(ic, ir + 1) + (at(ic + 1, ir + 1) - at(ic, ir + 1)) * u;
    return a + (b - a) * v;
}

void CHeightField::set(int c, int r, float height)
{
    h[size_t(r) * n + c] = std::round(std::clamp(height, 0.0f, 1.0f) * 255.0f) / 255.0f;
}

std::vector<uint8_t> CHeightField::bytes() const
{
    std::vector<uint8_t> out(h.size());
    for (size_t i = 0; i < h.size(); ++i) out[i] = uint8_t(std::lround(h[i] * 255.0f));
    return out;
}

CHeightField CHeightField::halved() const
{
    CHeightField out(n / 2);
    const float w[3] = {0.25f, 0.5f, 0.25f};
    for (int r = 0; r < n / 2; ++r)
        for (int c = 0; c < n / 2; ++c) {
            float sum = 0;
            for (int j = -1; j <= 1; ++j)
                for (int i = -1; i <= 1; ++i) sum += w[i + 1] * w[j + 1] * at(2 * c + i, 2 * r + j);
            out.set(c, r, sum);
        }
    return out;
}

bool CHeightField::isPilotSite(int c, int r) const
{
    float here = at(c, r);
    if (here >= kPilotCeiling) return false;
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i)
            if (std::fabs(at(c + i, r + j) - here) > kPilotFlatness) return false;
    return true;
}

bool CHeightField::isTurretSite(int c, int r) const
{
    float here = at(c, r);
    if (here < kTurretFloor) return false;
    float sum = 0;
    for (int j = -2; j <= 2; ++j)
        for (int i = -2; i <= 2; ++i) sum += at(c + i, r + j);
    return here >= sum / 25.0f;
}

void CHeightField::worstSiteShares(int window, float& pilotShare, float& turretShare) const
{
    std::vector<uint8_t> pilot(h.size()), turret(h.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            pilot[size_t(r) * n + c] = isPilotSite(c, r);
            turret[size_t(r) * n + c] = isTurretSite(c, r);
        }
    pilotShare = turretShare = 1.0f;
    const int step = std::max(1, window / 4);
    for (int r0 = 0; r0 < n; r0 += step)
        for (int c0 = 0; c0 < n; c0 += step) {
            int pilots = 0, turrets = 0;
            for (int r = r0; r < r0 + window; ++r)
                for (int c = c0; c < c0 + window; ++c) {
                    size_t i = size_t(r % n) * n + size_t(c % n);
                    pilots += pilot[i];
                    turrets += turret[i];
                }
            float area = float(window * window);
            pilotShare = std::min(pilotShare, pilots / area);
            turretShare = std::min(turretShare, turrets / area);
        }
}

CHeightField CHeightField::generate(int size, uint32_t seed)
{
    const int window = size / 4;  // 50 world units of the 200-unit planet
    CHeightField best(size);
    float bestScore = -1;
    for (int attempt = 0; attempt < kSeedAttempts; ++attempt) {
        CHeightField field = shapeLandscape(size, seed + uint32_t(attempt) * 7919u);
        float pilots, turrets;
        field.worstSiteShares(window, pilots, turrets);
        float score = std::min(pilots, turrets);
        if (score >= kLeastSiteShare) return field;
        if (score > bestScore) {
            bestScore = score;
            best = field;
        }
    }
    std::fprintf(stderr, "mediagen: no terrain seed gives sites everywhere; best share %.3f\n", bestScore);
    return best;
}

}  // namespace MediaGen
