// The joystick's part outside the craft's steering: its buttons, the menus, a device unplugged.
#pragma once

class CGame;

// CStickControls: created by the game object after the joystick and the options, lives as
// long as the game. Gives the window the keys each button stands for (so a button acts
// exactly as its key everywhere the game reads keys), moves the menus and the level screen
// with the stick, and notices an unplugged device. The craft reads the stick's axes itself
// (CShip::steeringDemand). Without a joystick no event comes and nothing here acts.
class CStickControls {
public:
    // Buttons, by SDL's numbering of the device's buttons
    static constexpr int kFireButton = 0;      // Space in flight, Enter in the menus
    static constexpr int kLandingButton = 1;   // "l"
    static constexpr int kReturnButton = 2;    // "b"
    static constexpr int kSystemsButton = 3;   // "s"
    static constexpr int kAirlockButton = 4;   // "a"
    static constexpr int kEscapeButton = 5;    // Escape: pause menu, back to the title
    static constexpr int kFasterButton = 6;    // "a", only on a device without a throttle axis
    static constexpr int kSlowerButton = 7;    // "z", likewise

    explicit CStickControls(CGame* game);  // hands the button keys to the window
    void update();  // first thing in a step: the menu stick, and now and then the device check

private:
    bool inMenu() const;  // title, level screen, or the pause menu without the help on top

    CGame* game;        // owner, not owned
    int menuDirection;  // -1 stick up, +1 down, 0 near the middle, as last step saw it
    int stepsToCheck;   // steps until the device list is read again
};
