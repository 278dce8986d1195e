// What the stick and the mouse ask of the craft, in a held key's units.
#include <gtest/gtest.h>

#include "engine/Joystick.h"
#include "game/craft/Steering.h"

namespace {

TEST(StickSteering, DeadzoneEdgeFullDeflectionAndLevelling)
{
    struct Case {
        const char* what;
        float x, y, deadzone;
        float turn, pitch;  // +1 a left key, +1 an up key
    };
    const float kAlmost = 0.15001f;
    const Case cases[] = {
        {"centred: nothing, the wings level", 0, 0, 0.15f, 0, 0},
        {"inside the deadzone levels", 0.1f, -0.1f, 0.15f, 0, 0},
        {"at the deadzone's edge still levels", 0.15f, -0.15f, 0.15f, 0, 0},
        {"just beyond the edge asks for a little", kAlmost, -kAlmost, 0.15f,
         -(kAlmost - 0.15f) / 0.85f, (kAlmost - 0.15f) / 0.85f},
        {"half way beyond the deadzone: half a key", 0.575f, 0, 0.15f, -0.5f, 0},
        {"full right equals the right key", 1, 0, 0.15f, -1, 0},
        {"full left equals the left key", -1, 0, 0.15f, 1, 0},
        {"SDL's -32768 reads no more than a key", -32768 / 32767.0f, 0, 0.15f, 1, 0},
        {"full forward equals the up key", 0, -1, 0.15f, 0, 1},
        {"full back equals the down key", 0, 1, 0.15f, 0, -1},
        {"no deadzone: any deflection asks", 0.01f, 0, 0, -0.01f, 0},
        {"widest deadzone", 0.95f, 0, 0.9f, -0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SteeringDemand demand = stickSteering(c.x, c.y, c.deadzone);
        EXPECT_NEAR(demand.turn, c.turn, 1e-6);
        EXPECT_NEAR(demand.pitch, c.pitch, 1e-6);
        if (c.turn == 0) {
            EXPECT_EQ(demand.turn, 0.0f);  // exactly: anything else would stop the levelling
        }
    }
}

TEST(StickSteering, ThrottleAxisForwardIsFasterWithTheSameDeadzone)
{
    EXPECT_EQ(stickThrottle(0.1f, 0.15f), 0.0f);
    EXPECT_FLOAT_EQ(stickThrottle(-1, 0.15f), 1);   // as "a" held
    EXPECT_FLOAT_EQ(stickThrottle(1, 0.15f), -1);   // as "z" held
    EXPECT_NEAR(stickThrottle(-0.575f, 0.15f), 0.5f, 1e-6);
}

TEST(MouseSteering, OffsetScaledBySensitivityAndCappedAtAKey)
{
    struct Case {
        int x, y, sensitivity;
        float turn, pitch;
    };
    const Case cases[] = {
        {0, 0, 10, 0, 0},
        {10, 0, 10, -0.5f, 0},    // right half a key at 20 pixels for a full key
        {20, 0, 10, -1, 0},
        {400, 0, 10, -1, 0},      // never beyond a key
        {-20, 0, 10, 1, 0},
        {0, -10, 10, 0, 0.5f},    // up: as the up key
        {0, 300, 10, 0, -1},
        {1, 1, 100, -0.5f, -0.5f},
        {100, 0, 1, -0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " at " << c.sensitivity);
        const SteeringDemand demand = mouseSteering(c.x, c.y, c.sensitivity);
        EXPECT_FLOAT_EQ(demand.turn, c.turn);
        EXPECT_FLOAT_EQ(demand.pitch, c.pitch);
    }
}

TEST(SteeringDemand, SourcesAddUpToNoMoreThanAKey)
{
    SteeringDemand demand;
    demand.turn = 1;
    demand.pitch = -1;
    demand += mouseSteering(-400, 400, 10);  // the same way, full
    demand += stickSteering(1, -1, 0.15f);   // the other way, full
    const SteeringDemand capped = demand.capped();
    EXPECT_EQ(capped.turn, 1.0f);
    EXPECT_EQ(capped.pitch, -1.0f);
}

// The kernel's device list, as /proc/bus/input/devices gives it, trimmed.
const char* const kDeviceList =
    "I: Bus=0003 Vendor=046d Product=c215 Version=0111\n"
    "N: Name=\"Flight Stick Pro\"\n"
    "P: Phys=usb-0000:00:14.0-2/input0\n"
    "\n"
    "I: Bus=0011 Vendor=0001 Product=0001 Version=ab41\n"
    "N: Name=\"AT Translated Set 2 keyboard\"\n";

TEST(JoystickDevice, TheListTellsWhetherTheDeviceIsStillThere)
{
    struct Case {
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {"Flight Stick Pro", true},
        {"AT Translated Set 2 keyboard", true},
        {"Flight Stick", false},  // a longer name is another device
        {"Stick Pro", false},
        {"Gamepad", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tz::OpenGL::listsInputDevice(kDeviceList, c.name), c.listed);
    }
    EXPECT_FALSE(Tz::OpenGL::listsInputDevice("", "Flight Stick Pro"));
}

// A device is watched only under a name the list held when it was opened: SDL 2 (under
// sdl12-compat) gives cleaned-up names the kernel's list never holds, and such a stick must not
// be taken as unplugged at the first check.
TEST(JoystickDevice, OnlyANameListedAtOpeningCanBeFoundUnplugged)
{
    const std::string keyboardOnly = "N: Name=\"AT Translated Set 2 keyboard\"\n";
    struct Case {
        const char* name;
        const char* listAtOpen;
        bool watched;
        bool presentWhenGone;  // by a list without the device
    };
    const Case cases[] = {
        {"Flight Stick Pro", kDeviceList, true, false},
        {"Flight Stick Controller", kDeviceList, false, true},  // a name SDL cleaned up
        {"Flight Stick Pro", "", false, true},                  // the list could not be read
        {"", kDeviceList, false, true},                         // SDL knew no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tz::OpenGL::CInputDeviceWatch watch(c.name, c.listAtOpen);
        EXPECT_EQ(watch.watching(), c.watched);
        EXPECT_TRUE(watch.present(kDeviceList));
        EXPECT_EQ(watch.present(keyboardOnly), c.presentWhenGone);
    }
}

}  // namespace
