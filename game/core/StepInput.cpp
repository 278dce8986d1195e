// Taking a step's input, putting it back, and its integer fields.
#include "game/core/StepInput.h"

#include <cmath>
#include <cstring>

#include "engine/TzGLLayout.h"
#include "engine/TzGLRenderer.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"

using Tz::OpenGL::CTzGLLayout;
using Tz::OpenGL::CTzGLWindow;

namespace {

const int kAxes = CTzGLWindow::kStickAxes;
const int kKeyWords = CStepInput::kKeyWords;

// These bits are stored in recordings, so a flag that changes its position changes the meaning of
// files already written. fromFields refuses any bit outside kAllFlags.
enum Flag : std::int32_t {
    kMouseGrabbed = 1 << 0,
    kFireHeld = 1 << 1,
    kFireButtonDown = 1 << 2,
    kFireClicked = 1 << 3,
    kStickLost = 1 << 4,
    kFocusLost = 1 << 5,
    kAllFlags = (1 << 6) - 1,
};

// The menus' pointer, in a field of its own: old recordings, written before it, hold 0 there.
enum MenuPointerFlag : std::int32_t {
    kMenuPointerMoved = 1 << 0,
    kMenuClicked = 1 << 1,
    kMenuWheelUp = 1 << 2,
    kMenuWheelDown = 1 << 3,
    kAllMenuPointerFlags = (1 << 4) - 1,
};

// The field offsets, in file order.
const int kKeyDownAt = 0;
// Each offset is the one before plus the number of words that one takes. Moving or widening an
// entry shifts all later ones, and with them the field indexes that recordings hold.
const int kKeyPressedAt = kKeyDownAt + kKeyWords;
const int kKeyStruckAt = kKeyPressedAt + kKeyWords;
const int kAxesAt = kKeyStruckAt + kKeyWords;
const int kFirstAxesAt = kAxesAt + kAxes;
const int kFirstReportedAt = kFirstAxesAt + kAxes;
const int kButtonsAt = kFirstReportedAt + 1;
const int kFlagsAt = kButtonsAt + 1;
const int kPointerAt = kFlagsAt + 1;
const int kMenuPointerFlagsAt = kPointerAt + 2;
const int kMenuPointerAt = kMenuPointerFlagsAt + 1;
// The last entry takes two fields, x and y; the check fails to compile if kFieldCount and this
// layout drift apart.
static_assert(kMenuPointerAt + 2 == CStepInput::kFieldCount, "every field has its place");
static_assert(CTzGLWindow::kStickButtons <= 32 && kAxes <= 32, "one bit word each");

// Copies the bits instead of converting the number, so the value comes back exactly. In IEEE
// single precision, 1.0 becomes 0x3F800000.
std::int32_t floatBits(float value)
{
    std::int32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// False for bits that are not a number from -1 to 1, which no stick reports.
bool axisFromBits(std::int32_t bits, float& value)
{
    float read;
    std::memcpy(&read, &bits, sizeof read);
    // Written as a negated range because a NaN fails every comparison: testing for values outside
    // the range would let it through. `value` is untouched on refusal.
    if (!(read >= -1.0f && read <= 1.0f))
        return false;
    value = read;
    return true;
}

// Key k goes to bit k % 32 of word k / 32, so key 37 is bit 5 of word 1. The words are cleared
// first because bits are only ever added, and the shift is unsigned so that bit 31 can be set.
void packKeys(const bool (&keys)[CTzGLWindow::kKeyCount], std::int32_t* words)
{
    for (int word = 0; word < kKeyWords; ++word)
        words[word] = 0;
    for (int key = 0; key < CTzGLWindow::kKeyCount; ++key)
        if (keys[key])
            words[key / 32] = std::int32_t(std::uint32_t(words[key / 32]) | (1u << (key % 32)));
}

void unpackKeys(const std::int32_t* words, bool (&keys)[CTzGLWindow::kKeyCount])
{
    for (int key = 0; key < CTzGLWindow::kKeyCount; ++key)
        keys[key] = (std::uint32_t(words[key / 32]) >> (key % 32)) & 1u;
}

// False for bits that are not a number within the menus' pointer's bounds.
bool layoutCoordinateFromBits(std::int32_t bits, float& value)
{
    float read;
    std::memcpy(&read, &bits, sizeof read);
    // Negated for NaN as in axisFromBits; infinities fall outside the bound as well.
    if (!(std::fabs(read) <= CStepInput::kLargestLayoutCoordinate))
        return false;
    value = read;
    return true;
}

// Clamps while still in double, before narrowing, so that a pointer far outside the layout yields
// a coordinate that fromFields accepts.
float clampedLayoutCoordinate(double value)
{
    const double largest = CStepInput::kLargestLayoutCoordinate;
    return float(value < -largest ? -largest : value > largest ? largest : value);
}

// Bits past the last key, in the last word.
bool keyWordsValid(const std::int32_t* words)
{
    // The number of bits in use in the last word; 70 keys, for example, would leave 70 % 32 = 6.
    // Zero means that the last word is full and has no spare bits to check.
    const int used = CTzGLWindow::kKeyCount % 32;
    return used == 0 || (std::uint32_t(words[kKeyWords - 1]) >> used) == 0;
}

}  // namespace

// Copies the state out of the window and the mode controller and changes neither.
CStepInput CStepInput::take(const CGame& game)
{
    const CModeController& mode = *game.modeController;
    CStepInput input;
    input.window = game.window->inputState();
    // These lists are not among the integer fields, so a recording could not bring them back;
    // applyTo takes them from the live window instead.
    for (std::vector<int>& keys : input.window.buttonKeys)
        keys.clear();
    input.mouseGrabbed = mode.mouseGrabbed;
    input.fireHeld = mode.fireHeld;
    input.fireButtonDown = mode.fireButtonDown;
    input.fireClicked = mode.fireClicked;
    input.pointerOffsetX = mode.pointerOffsetX();
    input.pointerOffsetY = mode.pointerOffsetY();
    input.menuPointerMoved = mode.menuPointerMoved;
    input.menuClicked = mode.menuClicked;
    input.menuWheelUp = mode.menuWheelUp;
    input.menuWheelDown = mode.menuWheelDown;
    // The position is converted only in a step where the menu pointer did something, so idle
    // movement does not make one step's fields differ from the last.
    if (input.menuPointerActed()) {
        // The pixel's centre; the window counts rows from the top, the layout from the bottom.
        const CTzGLLayout& layout = game.renderer->layout();
        input.menuPointerX = clampedLayoutCoordinate(layout.layoutX(mode.menuPointerX + 0.5));
        // In a window 600 pixels high, row 0 gives 600 - 0 - 0.5 = 599.5, the centre of the top
        // row counted from the bottom.
        input.menuPointerY = clampedLayoutCoordinate(
            layout.layoutY(game.window->getHeight() - mode.menuPointerY - 0.5));
    }
    return input;
}

void CStepInput::applyTo(CGame& game) const
{
    // Works on a copy, since the method is const and the button lists have to be replaced before
    // the state is set.
    CTzGLWindow::InputState state = window;
    const CTzGLWindow::InputState current = game.window->inputState();
    // take() emptied these lists, so setting the state without this loop would wipe the window's
    // own.
    for (int button = 0; button < CTzGLWindow::kStickButtons; ++button)
        state.buttonKeys[button] = current.buttonKeys[button];
    game.window->setInputState(state);

    // Only the offsets steer: the pointer is put that far from a base at the origin.
    CModeController& mode = *game.modeController;
    mode.mouseGrabbed = mouseGrabbed;
    mode.fireHeld = fireHeld;
    mode.fireButtonDown = fireButtonDown;
    mode.fireClicked = fireClicked;
    mode.pointerBaseX = mode.pointerBaseY = 0;
    mode.pointerX = pointerOffsetX;
    mode.pointerY = pointerOffsetY;
}

// Writes every field, whatever the input holds; operator== and the recorder's comparison with the
// previous step depend on that.
void CStepInput::toFields(Fields& fields) const
{
    packKeys(window.keyDown, fields + kKeyDownAt);
    packKeys(window.keyPressed, fields + kKeyPressedAt);
    packKeys(window.keyStruck, fields + kKeyStruckAt);
    std::uint32_t reported = 0;
    for (int axis = 0; axis < kAxes; ++axis) {
        fields[kAxesAt + axis] = floatBits(window.stickAxes[axis]);
        // An axis without a first value stores 0, which is also a valid reading. The bit in
        // `reported` tells the two apart.
        fields[kFirstAxesAt + axis] = floatBits(window.firstStickAxes[axis].value_or(0.0f));
        if (window.firstStickAxes[axis])
            reported |= 1u << axis;
    }
    fields[kFirstReportedAt] = std::int32_t(reported);
    std::uint32_t buttons = 0;
    for (int button = 0; button < CTzGLWindow::kStickButtons; ++button)
        if (window.buttonDown[button])
            buttons |= 1u << button;
    fields[kButtonsAt] = std::int32_t(buttons);
    fields[kFlagsAt] = (mouseGrabbed ? kMouseGrabbed : 0) | (fireHeld ? kFireHeld : 0) |
                       (fireButtonDown ? kFireButtonDown : 0) | (fireClicked ? kFireClicked : 0) |
                       (stickLost ? kStickLost : 0) | (window.focusLost ? kFocusLost : 0);
    // Stored as plain integers, unlike the menu pointer's coordinates below, which are stored as
    // float bits.
    fields[kPointerAt] = pointerOffsetX;
    fields[kPointerAt + 1] = pointerOffsetY;
    fields[kMenuPointerFlagsAt] = (menuPointerMoved ? kMenuPointerMoved : 0) |
                                  (menuClicked ? kMenuClicked : 0) |
                                  (menuWheelUp ? kMenuWheelUp : 0) |
                                  (menuWheelDown ? kMenuWheelDown : 0);
    fields[kMenuPointerAt] = floatBits(menuPointerX);
    fields[kMenuPointerAt + 1] = floatBits(menuPointerY);
}

// Everything is checked and built in a local first, so a refusal leaves this object as it was.
// Recordings pass each step through here, which makes this the place where values from a file are
// bounded.
bool CStepInput::fromFields(const Fields& fields)
{
    for (int at : {kKeyDownAt, kKeyPressedAt, kKeyStruckAt})
        if (!keyWordsValid(fields + at))
            return false;
    const std::uint32_t reported = std::uint32_t(fields[kFirstReportedAt]);
    const std::uint32_t buttons = std::uint32_t(fields[kButtonsAt]);
    const std::int32_t flags = fields[kFlagsAt];
    // The size tests come first because shifting a 32-bit word by 32 is undefined; with all 32
    // bits in use there would be nothing to refuse anyway.
    if ((kAxes < 32 && reported >> kAxes) ||
        (CTzGLWindow::kStickButtons < 32 && buttons >> CTzGLWindow::kStickButtons) ||
        (flags & ~kAllFlags) != 0 || (fields[kMenuPointerFlagsAt] & ~kAllMenuPointerFlags) != 0)
        return false;
    for (int at : {kPointerAt, kPointerAt + 1})
        if (fields[at] < -kLargestPointerOffset || fields[at] > kLargestPointerOffset)
            return false;

    CStepInput read;
    if (!layoutCoordinateFromBits(fields[kMenuPointerAt], read.menuPointerX) ||
        !layoutCoordinateFromBits(fields[kMenuPointerAt + 1], read.menuPointerY))
        return false;
    for (int axis = 0; axis < kAxes; ++axis) {
        // The first value is checked in any case but kept only if its bit is set; otherwise the
        // axis stays without one.
        float first = 0;
        if (!axisFromBits(fields[kAxesAt + axis], read.window.stickAxes[axis]) ||
            !axisFromBits(fields[kFirstAxesAt + axis], first))
            return false;
        if ((reported >> axis) & 1u)
            read.window.firstStickAxes[axis] = first;
    }
    unpackKeys(fields + kKeyDownAt, read.window.keyDown);
    unpackKeys(fields + kKeyPressedAt, read.window.keyPressed);
    unpackKeys(fields + kKeyStruckAt, read.window.keyStruck);
    for (int button = 0; button < CTzGLWindow::kStickButtons; ++button)
        read.window.buttonDown[button] = (buttons >> button) & 1u;
    read.mouseGrabbed = flags & kMouseGrabbed;
    read.fireHeld = flags & kFireHeld;
    read.fireButtonDown = flags & kFireButtonDown;
    read.fireClicked = flags & kFireClicked;
    read.stickLost = flags & kStickLost;
    read.window.focusLost = flags & kFocusLost;
    read.pointerOffsetX = fields[kPointerAt];
    read.pointerOffsetY = fields[kPointerAt + 1];
    // In a recording that holds 0 here, all four menu actions come out false.
    const std::int32_t menuFlags = fields[kMenuPointerFlagsAt];
    read.menuPointerMoved = menuFlags & kMenuPointerMoved;
    read.menuClicked = menuFlags & kMenuClicked;
    read.menuWheelUp = menuFlags & kMenuWheelUp;
    read.menuWheelDown = menuFlags & kMenuWheelDown;
    *this = read;
    return true;
}

// Looks at keys struck, not at keys merely held down, and at the fire click; the menu pointer's
// click does not count.
bool CStepInput::struckKeyOrClicked() const
{
    for (bool struck : window.keyStruck)
        if (struck)
            return true;
    return fireClicked;
}

// Compares the integer fields, so two inputs are equal exactly when they would be recorded alike.
// Floats are compared by their bits, which makes 0.0 and -0.0 differ, and buttonKeys plays no
// part. The fields are plain 32-bit integers without padding, so memcmp sees only values.
bool CStepInput::operator==(const CStepInput& other) const
{
    Fields mine, theirs;
    toFields(mine);
    other.toFields(theirs);
    return std::memcmp(mine, theirs, sizeof mine) == 0;
}
