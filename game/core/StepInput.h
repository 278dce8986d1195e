// The input one fixed step reads, as a value that a recording keeps and plays back.
#pragma once

#include <cstdint>

#include "engine/TzGLWindow.h"

class CGame;

// CStepInput: everything outside the game that a step of 25 ms reads, taken just before the
// step: the window's keys (held, pressed, struck), a lost keyboard focus, and the stick's
// axes, first values and buttons; the mouse's capture, fire button and the pointer's offsets since the last step;
// what the pointer did over the menus while it showed;
// and whether the once-a-second device check found the stick gone (filled in during the step,
// the one read a step makes of the system). What each stick button stands for is not input:
// it follows from the stick's axis count and the steps themselves, so it is never recorded.
// The rules keep reading the window and the mode controller; live, this is a copy of them,
// and in playback it is put back into them before the step, so the step reads the recorded
// input and nothing the real devices do meanwhile. The menus' pointer is the exception: the
// menus read it from the game's step input itself, so it is not put back.
struct CStepInput {
    // As integers, for the recording file: keys as bit words, axes by their float bits.
    static constexpr int kKeyWords = (Tz::OpenGL::CTzGLWindow::kKeyCount + 31) / 32;
    static constexpr int kFieldCount =
        3 * kKeyWords + 2 * Tz::OpenGL::CTzGLWindow::kStickAxes + 1 /* first values reported */ +
        1 /* buttons */ + 1 /* flags */ + 2 /* pointer offsets */ +
        3 /* the menus' pointer: where, what it did */;
    static constexpr int kLargestPointerOffset = 65535;  // pixels, more than any window's side
    // Layout units: the menus' pointer is kept within this far of the origin. Far past any
    // window's edge but a window of one pixel's height, where no menu can be read anyway.
    static constexpr float kLargestLayoutCoordinate = 1e6f;
    using Fields = std::int32_t[kFieldCount];

    static CStepInput take(const CGame& game);  // from the window and the mode controller
    void applyTo(CGame& game) const;            // into them; the button mapping stays the window's

    void toFields(Fields& fields) const;
    // False, leaving this as it was, when a field holds what no device reports: an axis that is
    // not a number from -1 to 1, a key, button or flag bit past the last, a pointer offset past
    // kLargestPointerOffset, a menu pointer coordinate that is not a number within
    // kLargestLayoutCoordinate.
    bool fromFields(const Fields& fields);

    // The player struck a key (the stick's buttons and menu moves strike theirs) or clicked
    // the fire button since the last step: someone is at the game.
    bool struckKeyOrClicked() const;

    bool operator==(const CStepInput& other) const;
    bool operator!=(const CStepInput& other) const { return !(*this == other); }

    Tz::OpenGL::CTzGLWindow::InputState window{};  // buttonKeys is left empty: not input
    bool mouseGrabbed = false;   // the pointer steers (CModeController::mouseGrabbed)
    bool fireHeld = false;       // the mode controller's three fire-button states
    bool fireButtonDown = false;
    bool fireClicked = false;
    int pointerOffsetX = 0;      // pixels right since the last step ended or the last recentring
    int pointerOffsetY = 0;      // pixels down
    bool stickLost = false;      // this step's device check found the stick unplugged
    // The pointer while it shows (the mouse not captured), as the menus read it: what it did
    // since the last step, and where it was at its last motion or click, in the 800 x 600
    // layout (origin lower left) the window shows the menus in, so a recording plays the same
    // on a window of any size or shape. The place is 0, 0 on a step where it did nothing:
    // the menus read it only on a step that says it moved, clicked or turned the wheel.
    bool menuPointerMoved = false;
    bool menuClicked = false;    // the left button went down
    bool menuWheelUp = false;    // a notch away from the player
    bool menuWheelDown = false;
    float menuPointerX = 0;      // layout units, within kLargestLayoutCoordinate of 0
    float menuPointerY = 0;
    bool menuPointerActed() const
    {
        return menuPointerMoved || menuClicked || menuWheelUp || menuWheelDown;
    }
};
