// The automatic picture's rule: the 3D view's scale from the frames' busy times.
#include "game/core/ViewScale.h"

#include <algorithm>
#include <cmath>

// Twelfths of the window: finer steps near full, where most machines that fall behind land.
const float CViewScale::kScales[kNotches] = {1.0f, 10 / 12.0f, 8 / 12.0f, 6 / 12.0f,
                                             5 / 12.0f, 4 / 12.0f};

CViewScale::CViewScale() { reset(); }

void CViewScale::fitWindow(int width, int height) { windowPixels = double(width) * height; }

float CViewScale::scaleOf(int notchIndex) const
{
    const float listed = kScales[notchIndex];
    if (notchIndex < kNotches - 1 || windowPixels * listed * listed <= kLowestViewPixels)
        return listed;
    return float(std::sqrt(kLowestViewPixels / windowPixels));
}

int CViewScale::viewPixels(int windowPixels, float scale)
{
    return std::max(1, int(windowPixels * scale + 0.5f));
}

void CViewScale::reset() { changeTo(0); }

void CViewScale::changeTo(int newNotch)
{
    notch = newNotch;
    seen = 0;
    next = 0;
    calm = 0;
}

float CViewScale::median() const
{
    float sorted[kWindowFrames];
    std::copy(busy, busy + seen, sorted);
    std::nth_element(sorted, sorted + seen / 2, sorted + seen);
    return sorted[seen / 2];
}

bool CViewScale::allFarBehind() const
{
    return std::all_of(busy, busy + seen, [](float ms) { return ms > kFarBehindMs; });
}

// The largest smaller notch whose area, by the share it keeps of this one's, brings the busy
// time to kDownMs; the last notch when none does.
int CViewScale::notchForBusy(float typicalMs) const
{
    const float now = scaleOf(notch);
    int target = notch + 1;
    while (target + 1 < kNotches) {
        const float share = scaleOf(target) / now;
        if (typicalMs * share * share <= kDownMs)
            break;
        ++target;
    }
    return target;
}

void CViewScale::goDownFor(float typicalMs)
{
    if (notch + 1 < kNotches)
        changeTo(notchForBusy(typicalMs));
}

void CViewScale::addFrame(float busyMs)
{
    busy[next] = busyMs;
    next = (next + 1) % kWindowFrames;
    seen = std::min(seen + 1, kWindowFrames);
    if (seen < kWindowFrames) {
        if (seen == kQuickFrames && allFarBehind())
            goDownFor(median());
        return;
    }

    const float typical = median();
    if (typical > kDownMs) {
        goDownFor(typical);
        return;
    }
    if (notch == 0)
        return;
    const float grow = scaleOf(notch - 1) / scaleOf(notch);
    if (typical < kUpMs && typical * grow * grow < kDownMs)
        ++calm;
    else
        calm = 0;
    if (calm >= kCalmFrames)
        changeTo(notch - 1);
}
