// The joystick's part outside the craft's steering: its buttons, the menus, a device unplugged.
#pragma once

class CGame;

// CStickControls: created by the game object after the joystick and the options, lives as
// long as the game. Each button stands for an action (KeyActions.h), and the window is given
// the key bound to it (so a button acts exactly as that key everywhere the game reads keys,
// and follows a rebinding), moves the menus and the level screen
// with the stick, and notices an unplugged device. The craft reads the stick's axes itself
// (CShip::steeringDemand) but takes the throttle from here: a third axis is the throttle only
// once it is known not to be a gamepad's trigger. Without a joystick no event comes and
// nothing here acts.
class CStickControls {
public:
    // Buttons, by SDL's numbering of the device's buttons
    static constexpr int kFireButton = 0;      // fire in flight, Enter in the menus
    static constexpr int kLandingButton = 1;   // landing, take-off
    static constexpr int kReturnButton = 2;    // return to the mothership
    static constexpr int kSystemsButton = 3;   // systems
    static constexpr int kAirlockButton = 4;   // airlock
    static constexpr int kEscapeButton = 5;    // Escape: pause menu, back to the title
    static constexpr int kFasterButton = 6;    // faster, on a device without a throttle axis:
    static constexpr int kSlowerButton = 7;    // slower  fewer than three axes, or a trigger

    // axisCount: of the open device, 0 without one. Hands the button keys to the window.
    CStickControls(CGame* game, int axisCount);
    // The buttons' keys again, from the options' key bindings: after a rebinding.
    void applyBindings();
    // First thing in a step: the menu stick, what the third axis is, and now and then the
    // device check.
    void update();
    // The throttle axis's demand as stickThrottle gives it (+1 as "a" held); 0 while the third
    // axis is not known to be a throttle.
    float throttle() const;

private:
    // What the device's third axis turned out to be. SDL 1.2 reads an axis as 0 until its
    // first event, so a gamepad's trigger resting at full deflection cannot be told at open.
    enum class ThirdAxis {
        none,      // the device has fewer than three axes
        unknown,   // not yet seen inside the deadzone, nor first beyond kTriggerRest
        throttle,  // seen inside the deadzone: a lever or wheel centred at rest
        trigger,   // first reported beyond kTriggerRest: a trigger at rest; buttons 6 and 7 serve
    };

    bool inMenu() const;  // title, level screen, or the pause menu without the help on top
    void judgeThirdAxis();  // unknown to throttle or trigger, once the axis has shown which
    void giveThrottleToButtons();  // buttons 6 and 7 as the faster and slower keys

    CGame* game;          // owner, not owned
    int menuDirection;    // -1 stick up, +1 down, 0 near the middle, as last step saw it
    int stepsToCheck;     // steps until the device list is read again
    ThirdAxis thirdAxis;  // decided once; never changes back
};
