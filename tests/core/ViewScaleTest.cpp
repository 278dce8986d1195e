// The automatic picture's scale rule, driven with frame busy times: no drawing, no clock.
#include "game/core/ViewScale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct BusyRun {
    int frames;
    float busyMs;
};

// Every frame of the runs in order, with a 900 ms hitch every hitchEvery-th frame (0: none).
void feed(CViewScale& scale, const std::vector<BusyRun>& runs, int hitchEvery = 0)
{
    int frame = 0;
    for (const BusyRun& run : runs) {
        for (int i = 0; i < run.frames; ++i, ++frame)
            scale.addFrame(hitchEvery && frame % hitchEvery == hitchEvery - 1 ? 900 : run.busyMs);
    }
}

}  // namespace

TEST(ViewScale, FollowsTheMedianBusyTimeOfTheLastFrames)
{
    const int W = CViewScale::kWindowFrames;
    const int Q = CViewScale::kQuickFrames;
    const int calm = W + CViewScale::kCalmFrames - 1;  // frames until a rise, after a change
    struct Case {
        const char* what;
        std::vector<BusyRun> runs;
        int hitchEvery;
        int notch;
    };
    const Case cases[] = {
        {"keeps up just under the drop", {{2000, 20}}, 0, 0},
        {"keeps up through hitches", {{2000, 12}}, 7, 0},
        {"first frames of a level slow", {{W / 2 - 1, 500}, {2000, 12}}, 0, 0},
        {"not enough frames seen yet", {{W - 1, 30}}, 0, 0},
        // Down to the largest notch whose area brings the median to 20 ms: 21 ms at 10/12 of
        // the width is 14.6; 40 ms at 10/12 would still be 27.8, at 8/12 it is 17.8.
        {"a little slow: one notch", {{W, 21}}, 0, 1},
        {"slow: straight to the notch its area predicts", {{W, 40}}, 0, 2},
        {"very slow: to a third at once", {{W, 200}}, 0, CViewScale::kNotches - 1},
        // Far behind (over 40 ms) in every one of the first frames: decided on them, 60 ms
        // going to half (15 ms); one frame in time among them, or one too few, and the whole
        // window is waited for; a frame of exactly 40 ms is not far behind.
        {"far behind in every frame: decided early", {{Q, 60}}, 0, 3},
        {"far behind but for one frame: waits", {{Q - 1, 60}, {1, 18}}, 0, 0},
        {"far behind one frame too few: waits", {{Q - 1, 60}}, 0, 0},
        {"40 ms is not far behind", {{W - 1, 40}}, 0, 0},
        // After the early change to half, frames still far behind decide early again:
        // 60 ms at half would be 41.7 at 5/12 and 26.7 at a third, the last notch.
        {"still far behind after an early change", {{2 * Q, 60}}, 0, CViewScale::kNotches - 1},
        // Still 40 ms at 8/12: 40 * (6/8)^2 = 22.5 is too slow, 40 * (5/8)^2 = 15.6 is not.
        {"still slow after a change: down again", {{2 * W, 40}}, 0, 4},
        {"very slow stops at a third", {{2000, 80}}, 0, CViewScale::kNotches - 1},
        {"recovering: not before the calm has lasted", {{W, 40}, {calm - 1, 10}}, 0, 2},
        {"recovering: one notch once it has", {{W, 40}, {calm, 10}}, 0, 1},
        // 20 calm frames, then a busier window, then one frame short of a calm that starts
        // when the median falls back (9 of the 16 frames calm): the 20 did not count.
        {"calm broken by a busier window starts over",
         {{W, 40}, {W + 19, 10}, {W, 16}, {W / 2 + CViewScale::kCalmFrames - 1, 10}}, 0, 2},
        // At the bottom notch 12 ms is calm, but a third larger in width and height would
        // cost up to 12 * 1.56 = 18.8 ms: under the drop, so it rises.
        {"rises when the larger picture would still keep up",
         {{2000, 80}, {calm, 12}}, 0, CViewScale::kNotches - 2},
        // 80 ms at full goes to half at once (a quarter of the area: 20 ms); 13 ms there would
        // be up to 13 * 1.78 = 23 ms at two thirds: too slow.
        {"stays when the larger picture could be too slow", {{Q, 80}, {2000, 13}}, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CViewScale scale;
        feed(scale, c.runs, c.hitchEvery);
        EXPECT_EQ(scale.notchIndex(), c.notch);
        EXPECT_FLOAT_EQ(scale.scale(), CViewScale::kScales[c.notch]);
    }
}

// A machine whose frame costs a fixed part plus a part that grows with the view's area, with
// a jitter of +-3 ms: the scale settles within two changes, each a window of frames after the
// last, on one notch and stays there, with no hunting between a notch that is calm and the
// next larger one that is too slow. A machine far behind at full makes its first change on
// the first frames.
TEST(ViewScale, SettlesWithoutHuntingOnAMachineThatFallsBehind)
{
    const int early = CViewScale::kQuickFrames - 1, window = CViewScale::kWindowFrames - 1;
    struct Case {
        float fixedMs, fullFillMs;  // busy = fixed + fill * scale^2
        int notch;                   // where it settles
        int changes;                 // how many changes it takes
        int firstChange;             // the frame of the first (-1: none)
    };
    const Case cases[] = {
        {6, 12, 0, 0, -1},       // keeps up: 18 ms at full
        {0, 60, 3, 1, early},    // all fill: the area predicts the notch exactly
        {6, 28, 2, 1, window},   // 34 ms at full, 18.4 at two thirds
        {1, 44, 3, 2, early},    // 20.6 ms at two thirds; 12 at half is calm, two thirds not
        {8, 62, 4, 2, early},    // 70 ms at full (full HD, no GPU): 23.5 at half, 18.8 at 5/12
        {10, 90, 5, 2, early},   // 20 ms even at a third: as low as it goes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fullFillMs);
        CViewScale scale;
        int changes = 0, firstChange = -1, lastChange = -1;
        for (int frame = 0; frame < 4000; ++frame) {
            const float s = scale.scale();
            const float jitter = float(frame * 5 % 7) - 3;
            const int before = scale.notchIndex();
            scale.addFrame(c.fixedMs + c.fullFillMs * s * s + jitter);
            if (scale.notchIndex() != before) {
                EXPECT_GT(scale.notchIndex(), before) << "rose at frame " << frame;
                ++changes;
                if (firstChange < 0)
                    firstChange = frame;
                lastChange = frame;
            }
        }
        EXPECT_EQ(scale.notchIndex(), c.notch);
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(firstChange, c.firstChange);
        EXPECT_LT(lastChange, c.changes * CViewScale::kWindowFrames);
    }
}

TEST(ViewScale, ResetGoesBackToFullAndForgetsTheFramesSeen)
{
    CViewScale scale;
    feed(scale, {{CViewScale::kWindowFrames * 2, 40}});
    ASSERT_EQ(scale.notchIndex(), 4);
    feed(scale, {{CViewScale::kWindowFrames - 1, 40}});
    scale.reset();
    EXPECT_EQ(scale.scale(), 1.0f);
    scale.addFrame(40);  // one slow frame after the reset: the window is not full again
    EXPECT_EQ(scale.notchIndex(), 0);
}

// The last notch is a third of the window's width and height, or on a large window the scale
// that keeps the 3D view within 480 x 270 pixels; the other notches never change. The rise
// from the last notch weighs the area it really gives up: 12 ms at a third would be at most
// 18.8 at 5/12 (it rises), but 12 ms at a quarter (full HD) would be 33 at 5/12 (it stays).
TEST(ViewScale, OnALargeWindowTheLastNotchKeepsTheViewWithinItsPixelBudget)
{
    const int last = CViewScale::kNotches - 1;
    const int calm = CViewScale::kWindowFrames + CViewScale::kCalmFrames - 1;
    struct Case {
        int width, height;
        float lastScale;
        int notchAfterCalm;
    };
    const Case cases[] = {
        {0, 0, 1 / 3.0f, last - 1},  // no window seen yet
        {1024, 768, 1 / 3.0f, last - 1},
        {1440, 810, 1 / 3.0f, last - 1},  // a third is exactly 480 x 270
        {1920, 1080, 0.25f, last},
        {3840, 2160, 0.125f, last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CViewScale scale;
        scale.fitWindow(c.width, c.height);
        for (int notch = 0; notch < last; ++notch)
            EXPECT_FLOAT_EQ(scale.scaleOf(notch), CViewScale::kScales[notch]);
        EXPECT_FLOAT_EQ(scale.scaleOf(last), c.lastScale);
        feed(scale, {{2000, 80}});
        ASSERT_EQ(scale.notchIndex(), last);
        EXPECT_FLOAT_EQ(scale.scale(), c.lastScale);
        feed(scale, {{calm, 12}});
        EXPECT_EQ(scale.notchIndex(), c.notchAfterCalm);
    }
}
