// The automatic picture's rule: how much of the window's resolution the 3D view is drawn at.
#pragma once

// CViewScale: fed the busy time of each frame that draws a 3D view (ms, from the start of
// drawing to the swap's return, read through the engine clock), it answers the fraction of
// the window's width and height the 3D view is drawn at, one of kScales: 1 (the window's
// resolution) down to 1/3, or lower on a large window (the last notch keeps the 3D view
// within kLowestViewPixels). Owned by the game; decides only, never draws, holds no GL.
//
// The rule, against the 25 ms step:
// - It looks at the median of the last kWindowFrames busy times, so one hitch (a shader
//   compiled on first use, the machine busy elsewhere for a moment) moves nothing. A machine
//   far behind decides sooner: when each of the first kQuickFrames frames since the last
//   change took over kFarBehindMs, it goes down on their median at once, half a second
//   earlier at full HD without a GPU; a few slow frames at a level's start, with frames in
//   time among them or after them, still move nothing.
// - Down when that median is over kDownMs: a frame that busy leaves too little of the step
//   for the world and the window to keep up. It goes straight to the largest notch whose
//   area, in proportion to this one's, would bring the median to kDownMs (the last notch when
//   none would). Part of a frame's cost does not shrink with its area, so the frames there
//   cost at least that prediction: the jump never passes the notch the machine needs, and a
//   slow machine settles in one or two changes instead of one notch per kWindowFrames.
// - Up one notch when, for kCalmFrames frames in a row, the median is under kUpMs and also
//   the median grown by the next notch's larger area stays under kDownMs. The area is an
//   upper bound (part of a frame's cost does not depend on its size), so a notch left going
//   down is only taken again once it would no longer be too slow: the scale does not hunt.
// - After every change the frames seen so far are forgotten: the next decision is made on
//   frames drawn at the new scale.
// A machine whose frames stay under kDownMs never leaves full.
//
// The last notch is a third of the window's width and height, or less on a window so large
// that a third would still hold more than kLowestViewPixels: at 1920 x 1080 the 3D view then
// goes down to a quarter (480 x 270). Beside the 3D view, a frame costs the stretch and the
// cockpit at the window's full resolution (about 10 ms of a frame at full HD on a software
// renderer, measured), which no scale reduces; the budget leaves the view less of the 20 ms.
//
// The fast picture draws its 3D view at kScales[kFastNotch], 5/12, always (where the driver
// can stretch a render target; the game decides that). Auto passes that notch on the way down
// and takes the fast picture's other savings (the ground's colour from one mipmap level and
// without its detail texture, half the dust) only at its last notch, where lowering the
// resolution has nothing left to give.
class CViewScale {
public:
    static constexpr int kNotches = 6;
    static const float kScales[kNotches];  // fraction of width and of height, largest first
    static constexpr int kWindowFrames = 16;  // frames whose median decides
    static constexpr int kCalmFrames = 40;    // frames in a row the calm must last to go up
    static constexpr int kQuickFrames = 8;    // frames that decide early when all are far behind
    static constexpr float kFarBehindMs = 40; // a frame's busy time far behind: under 25 a second
    static constexpr float kDownMs = 20;      // median busy time over which the scale drops
    static constexpr float kUpMs = 14;        // median busy time under which it may rise
    static constexpr int kFastNotch = 4;      // the fast picture's notch: 5/12
    static constexpr float kLowestViewPixels = 480 * 270;  // the last notch's 3D view, at most

    CViewScale();

    void addFrame(float busyMs);  // one drawn frame's busy time; may change the scale
    void reset();                 // back to full, nothing seen
    // The window's size in pixels, before each frame's addFrame (0 x 0, as at construction:
    // the last notch is a third).
    void fitWindow(int width, int height);
    float scale() const { return scaleOf(notch); }  // of width and of height; 1 = full
    float scaleOf(int notchIndex) const;             // kScales, the last notch fitted to the window
    // The scaled 3D view's width or height in pixels for a window's: rounded, at least 1.
    static int viewPixels(int windowPixels, float scale);
    int notchIndex() const { return notch; }         // into kScales

private:
    void changeTo(int newNotch);
    void goDownFor(float typicalMs);          // to notchForBusy, unless at the last notch
    int notchForBusy(float typicalMs) const;  // where a median of typicalMs goes down to
    float median() const;                     // of the frames seen
    bool allFarBehind() const;                // every frame seen over kFarBehindMs

    int notch;                  // into kScales
    double windowPixels = 0;    // width x height, from fitWindow
    float busy[kWindowFrames];  // ms, the last frames' busy times, a ring
    int seen;                   // frames in busy since the last change, up to kWindowFrames
    int next;                   // where the next frame goes in busy
    int calm;                   // frames in a row the rise's conditions have held
};
