// Steering by a captured mouse and by a joystick, through the window's own event handling.
#include <gtest/gtest.h>

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>

#include <chrono>
#include <functional>
#include <vector>

#include "app/Entry.h"
#include "engine/TzGLWindow.h"
#include "game/core/Game.h"
#include "game/screens/Menu.h"
#include "game/screens/MenuPage.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/craft/Ship.h"
#include "game/craft/StickControls.h"
#include "game/screens/SettingsPages.h"
#include "game/screens/TitleMenu.h"
#include "game/world/World.h"
#include "game/world/WorldView.h"
#include "support/FlightFixture.h"
#include "support/OtherWindow.h"
#include "support/SdlLibrary.h"

using namespace Tz::OpenGL;

namespace {

const int kCentreX = 400;  // pixels: the middle of the test window
const int kCentreY = 300;
const int kSettle = 30;    // steps: a rate reaches what is asked of it within these
const std::chrono::seconds kPatience(10);  // for the X server's events to reach the window

// The game as the program wires it (the mouse callback reaches theGame), flying over the
// flat planet.
class ControlsTest : public FlightTest {
protected:
    void SetUp() override
    {
        FlightTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        theWindow = &window();
        theGame = &game();
        installCallbacks(&window());
    }
    void TearDown() override
    {
        theGame = nullptr;
        theWindow = nullptr;
        FlightTest::TearDown();
    }

    void capture()
    {
        if (!state().mouseGrabbed)
            pressMouseButton(SDL_BUTTON_RIGHT, kCentreX, kCentreY);
    }
    void stickAxis(Uint8 axis, Sint16 value)
    {
        SDL_Event event = {};
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.which = 0;
        event.jaxis.axis = axis;
        event.jaxis.value = value;
        sendEvent(event);
    }
    // The game as with a device of `axes` axes open from the start (the test machine has
    // none): the buttons as that device's controls hand them out.
    void openStick(int axes)
    {
        window().releaseStick();  // nothing reported yet
        window().setButtonKeys(CStickControls::kFasterButton, {});
        window().setButtonKeys(CStickControls::kSlowerButton, {});
        delete game().stickControls;
        game().stickControls = new CStickControls(&game(), axes);
    }
    void stickButton(Uint8 button, bool down)
    {
        SDL_Event event = {};
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.which = 0;
        event.jbutton.button = button;
        event.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        sendEvent(event);
    }
    // Handles the window's events until `done` answers true; false when the patience ran out.
    bool awaitEvents(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            drainEvents();
            if (done())
                return true;
            SDL_Delay(1);
        }
        return false;
    }
    // The yaw, roll and pitch rates step by step while `each` runs before every step.
    struct Rates {
        float yaw, roll, pitch;
        bool operator==(const Rates& o) const
        {
            return yaw == o.yaw && roll == o.roll && pitch == o.pitch;
        }
    };
    std::vector<Rates> flyFor(int steps, const std::function<void()>& each)
    {
        std::vector<Rates> rates;
        const CShip& ship = *game().ship;
        for (int n = 0; n < steps; ++n) {
            each();
            step();
            rates.push_back({ship.yawRate, ship.rollRate, ship.pitchRate});
        }
        return rates;
    }
};

TEST_F(ControlsTest, CapturedMouseMotionTurnsAtMostAtTheKeysRate)
{
    pressKey(SDLK_RIGHT);
    const std::vector<Rates> byKey = flyFor(kSettle, [] {});
    releaseKey(SDLK_RIGHT);

    // However far the pointer goes right in a step, the craft turns as with the right key.
    startFlight();
    capture();
    const std::vector<Rates> byMouse =
        flyFor(kSettle, [this] { moveMouse(kCentreX + 350, kCentreY); });
    EXPECT_TRUE(byMouse == byKey);
    EXPECT_EQ(byMouse.back().yaw, -0.025f);
    EXPECT_EQ(byMouse.back().roll, -0.005f);

    // Ten pixels a step at the default sensitivity ask for half the key's turn.
    startFlight();
    capture();
    const std::vector<Rates> half = flyFor(kSettle, [this] { moveMouse(kCentreX + 10, kCentreY); });
    EXPECT_FLOAT_EQ(half.back().yaw, -0.0125f);
    EXPECT_FLOAT_EQ(half.back().roll, -0.0025f);
    EXPECT_EQ(half.back().pitch, 0.0f);

    // Once the pointer stays put the turn dies away as after a released key.
    const std::vector<Rates> after = flyFor(kSettle, [] {});
    EXPECT_EQ(after.back().yaw, 0.0f);
}

TEST_F(ControlsTest, MouseMotionSteersNothingUnlessCapturedFlyingAndAllowed)
{
    struct Case {
        const char* what;
        std::function<void()> before, after;  // the condition on, then off again
    };
    const Case cases[] = {
        {"not captured", [] {}, [this] { capture(); }},
        {"paused", [this] { capture(); state().paused = true; }, [this] { state().paused = false; }},
        {"help shown", [this] { capture(); state().helpVisible = true; },
         [this] { state().helpVisible = false; }},
        {"mouse steering switched off",
         [this] { capture(); game().options->mouseSteering = false; },
         [this] { game().options->mouseSteering = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFlight();
        c.before();
        const double heading = state().heading();
        const std::vector<Rates> rates =
            flyFor(kSettle, [this] { moveMouse(kCentreX + 350, kCentreY - 350); });
        EXPECT_EQ(rates.back().yaw, 0.0f);
        EXPECT_EQ(rates.back().pitch, 0.0f);
        EXPECT_EQ(state().heading(), heading);
        // The motion made meanwhile is not read once steering is back.
        c.after();
        step();
        EXPECT_EQ(game().ship->yawRate, 0.0f);
        EXPECT_EQ(game().ship->pitchRate, 0.0f);
        if (state().mouseGrabbed)
            pressMouseButton(SDL_BUTTON_RIGHT, kCentreX, kCentreY);  // released for the next case
    }
}

TEST_F(ControlsTest, AWarpToTheCentreAddsNoInput)
{
    // The real pointer away from the centre, then captured: the warp comes back from the
    // X server as motion to the centre, 300 pixels left of and 280 above the last position.
    SDL_WarpMouse(100, 20);
    SDL_Delay(50);
    drainEvents();
    capture();
    SDL_Delay(50);
    drainEvents();
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    ASSERT_EQ(x, kCentreX);  // the warp has come back
    ASSERT_EQ(y, kCentreY);
    step();
    EXPECT_EQ(game().ship->yawRate, 0.0f);
    EXPECT_EQ(game().ship->pitchRate, 0.0f);

    // The craft's own recentring after a step that steered, likewise.
    moveMouse(kCentreX + 300, kCentreY);
    step();
    EXPECT_EQ(game().ship->yawRate, -0.001f);
    SDL_Delay(50);
    drainEvents();
    step(3);
    EXPECT_EQ(game().ship->yawRate, 0.0f);
    EXPECT_EQ(game().ship->pitchRate, 0.0f);
}

TEST_F(ControlsTest, StickSteersThroughTheKeysInputsAndInvertYFlipsMouseAndStickAlike)
{
    struct Case {
        const char* what;
        bool invert;
        float bank;  // right wing tip's rise at the start
        std::function<void()> each;
        float yaw, roll, pitch;  // rates once settled
    };
    const Case cases[] = {
        {"stick full right", false, 0, [this] { stickAxis(0, 32767); }, -0.025f, -0.005f, 0},
        {"stick full left", false, 0, [this] { stickAxis(0, -32768); }, 0.025f, 0.005f, 0},
        {"stick inside the deadzone: the wings level", false, 0.2f,
         [this] { stickAxis(0, 3000); }, 0, -0.01f, 0},
        {"stick forward", false, 0, [this] { stickAxis(1, -32768); }, 0, 0, 0.025f},
        {"stick forward inverted", true, 0, [this] { stickAxis(1, -32768); }, 0, 0, -0.025f},
        {"stick back inverted", true, 0, [this] { stickAxis(1, 32767); }, 0, 0, 0.025f},
        {"mouse up", false, 0, [this] { moveMouse(kCentreX, kCentreY - 300); }, 0, 0, 0.025f},
        {"mouse up inverted", true, 0, [this] { moveMouse(kCentreX, kCentreY - 300); }, 0, 0,
         -0.025f},
        {"up key inverted, as before", true, 0, [this] { pressKey(SDLK_UP); }, 0, 0, -0.025f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFlight();
        setBank(c.bank);
        game().options->invertY = c.invert;
        capture();
        // Only the first few steps: the levelling case stops rolling once level.
        const std::vector<Rates> rates = flyFor(c.bank != 0 ? 5 : kSettle, c.each);
        if (c.bank == 0) {
            EXPECT_EQ(rates.back().yaw, c.yaw);
            EXPECT_EQ(rates.back().roll, c.roll);
            EXPECT_EQ(rates.back().pitch, c.pitch);
        } else {
            EXPECT_EQ(rates.back().yaw, 0.0f);
            EXPECT_FLOAT_EQ(rates.back().roll, -0.005f);  // towards the levelling's -0.01
        }
        releaseKey(SDLK_UP);
        stickAxis(0, 0);
        stickAxis(1, 0);
    }
}

TEST_F(ControlsTest, StickThrottleAxisAndButtonsActAsTheirKeys)
{
    // The throttle axis, once seen at rest in the middle, pushed forward speeds up as "a"
    // would.
    openStick(3);
    stickAxis(2, 0);
    step();
    stickAxis(2, -32768);
    step(10);
    EXPECT_NEAR(state().speed, 0.11f, 1e-6);
    stickAxis(2, 0);

    // The fire button fires as Space; the Escape button opens the pause menu, and again
    // closes it.
    stickButton(0, true);
    step();
    EXPECT_EQ(world().projectiles.size(), 2);
    stickButton(0, false);
    stickButton(5, true);
    stickButton(5, false);
    step();
    EXPECT_TRUE(state().paused);
    stickButton(5, true);
    step();
    EXPECT_FALSE(state().paused);
    stickButton(5, false);
}

TEST_F(ControlsTest, AThirdAxisIsTheThrottleOnceSeenCentredAndATriggerLeavesItToButtons)
{
    // A gamepad's trigger rests at full deflection, and SDL reads it as 0 until its first
    // event: what the axis first reports, and whether it has been near the middle, tell a
    // throttle from a trigger.
    const float kTenSteps = 10 * 0.001f;  // of speed: a throttle key held for ten steps
    struct Case {
        const char* what;
        int axes;
        std::vector<Sint16> reports;  // each followed by a step; the last one is then held
        float byAxis;                 // speed gained over ten steps of the last report held
        float byButton;               // speed gained over ten steps of button 6 held
    };
    const Case cases[] = {
        {"a stick of two axes", 2, {-32768}, 0, kTenSteps},
        {"a trigger at rest, first squeezed", 3, {-32768}, 0, kTenSteps},
        {"a trigger resting at the other end", 3, {32767}, 0, kTenSteps},
        {"a trigger passing the middle stays one", 3, {-32767, 0, -32768}, 0, kTenSteps},
        {"a throttle first seen centred", 3, {3000, -32768}, kTenSteps, 0},
        {"a throttle first seen back, then centred", 3, {20000, 1000, 32767}, -kTenSteps, 0},
        {"first just short of a trigger's rest, never centred", 3, {-29000, -32768}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startFlight();
        openStick(c.axes);
        for (Sint16 value : c.reports) {
            stickAxis(2, value);
            step();
        }
        float before = state().speed;
        step(10);
        EXPECT_NEAR(state().speed - before, c.byAxis, 1e-6);

        stickAxis(2, 0);
        step();
        before = state().speed;
        stickButton(6, true);
        step(10);
        stickButton(6, false);
        step();
        EXPECT_NEAR(state().speed - before, c.byButton, 1e-6);
    }
}

TEST_F(ControlsTest, TheStickMovesAMenuOncePerPush)
{
    state().setMode(Title);
    CMenuPage* page = game().titleMenu->menu->currentPage;
    ASSERT_NE(page, nullptr);
    page->selected = 0;
    stickAxis(1, 32767);  // down
    step(5);              // held: one move only
    EXPECT_EQ(page->selected, 1);
    stickAxis(1, 1000);   // back near the middle, and down again
    step();
    stickAxis(1, 25000);
    step();
    EXPECT_EQ(page->selected, 2);
    stickAxis(1, -32768);  // up
    step();
    EXPECT_EQ(page->selected, 1);
}

// Every input the game holds, held as the focus goes to another window and let go there: the
// fire key (SDL lets the keys go as the focus goes), the mouse's button (its release goes to
// the other window, unseen) and the stick's button (its release comes whatever the focus).
// Back in the game and resumed, nothing fires.
TEST_F(ControlsTest, NothingHeldAsTheFocusGoesStaysHeldOnceLetGoElsewhere)
{
    OtherWindow other;
    ASSERT_TRUE(other.ready());
    // SDL 2 (under sdl12-compat) takes no mouse button that another client sends its window,
    // and a press made through the server grabs the pointer for the game's window, so its
    // release could not go elsewhere: the mouse's row holds on the classic library only.
    struct Held {
        const char* what;
        std::function<void()> press, releaseElsewhere;
        bool overSdl2;  // the row can be played on sdl12-compat
    };
    const Held inputs[] = {
        {"the fire key", [&] { other.pressKeyInGame("space"); },
         [&] { other.releaseKeyHere("space"); }, true},
        {"the mouse's fire button", [&] { other.pressButtonInGame(1); },
         [&] { other.releaseButtonHere(1); }, false},
        {"the stick's fire button", [&] { stickButton(CStickControls::kFireButton, true); },
         [&] { stickButton(CStickControls::kFireButton, false); }, true},
    };
    const auto firing = [&] { return window().isKeyDown(SDLK_SPACE) || state().fireHeld; };
    for (const Held& input : inputs) {
        SCOPED_TRACE(input.what);
        if (sdlOverSdl2() && !input.overSdl2)
            continue;
        startFlight();
        other.focusGame();
        drainEvents();
        step();  // a loss on the way there (the focus followed the pointer so far) is spent
        input.press();
        ASSERT_TRUE(awaitEvents(firing));
        step();
        EXPECT_EQ(world().projectiles.size(), 2);

        other.focusHere();
        ASSERT_TRUE(awaitEvents([&] { return window().inputState().focusLost; }));
        input.releaseElsewhere();
        step();
        ASSERT_TRUE(state().paused);
        other.focusGame();
        drainEvents();
        strike(SDLK_ESCAPE);
        ASSERT_FALSE(state().paused);
        world().clearEntities();
        step(kSettle);
        EXPECT_FALSE(firing());
        EXPECT_EQ(world().projectiles.size(), 0);
    }
}

// The pause menu's pages, reached with the keys: Escape opens the menu, then Sound (the
// fourth entry) or Controls (the fifth) and, from Controls, Keys (its fifth).
class PauseSettingsTest : public ControlsTest {
protected:
    void openPauseMenu()
    {
        strike(SDLK_ESCAPE);
        ASSERT_TRUE(state().paused);
        world().pausePage->selected = 0;
    }
    void follow(int downs)  // that many lines down, then Enter
    {
        for (int i = 0; i < downs; ++i)
            strike(SDLK_DOWN);
        strike(SDLK_RETURN);
    }
    CSettingsPages& settings() { return *world().pauseSettings; }
    void rebind(KeyAction action, SDLKey key)
    {
        ASSERT_EQ(world().pauseMenu->currentPage, settings().keysPage);
        settings().keysPage->selected = action;
        strike(SDLK_RETURN);
        strike(key);
        ASSERT_EQ(game().options->keys[action], key);
    }
};

// Keys rebound on the pause menu's keys page, then flown: the new key acts and the old one
// does nothing; the keypad's second key stays; the stick's fire button still fires; the help
// key is the new one and the help names the keys as bound. Escape resumes and saves.
TEST_F(PauseSettingsTest, KeysReboundOnThePauseMenuActInFlightAndTheOldOnesDoNothing)
{
    openPauseMenu();
    follow(4);  // Controls
    follow(4);  // Keys
    rebind(KeyTurnLeft, SDLK_j);
    rebind(KeyFire, SDLK_k);
    rebind(KeyHelp, SDLK_h);
    strike(SDLK_ESCAPE);
    ASSERT_FALSE(state().paused);
    COptions saved;
    saved.load();
    EXPECT_EQ(saved.keys[KeyTurnLeft], SDLK_j);
    EXPECT_EQ(saved.keys[KeyFire], SDLK_k);
    EXPECT_EQ(saved.keys[KeyHelp], SDLK_h);

    struct Turn {
        SDLKey key;
        float yaw;  // once settled
    };
    for (const Turn& turn : {Turn{SDLK_j, 0.025f}, Turn{SDLK_LEFT, 0}, Turn{SDLK_KP4, 0.025f}}) {
        SCOPED_TRACE(turn.key);
        startFlight();
        pressKey(turn.key);
        const std::vector<Rates> rates = flyFor(kSettle, [] {});
        releaseKey(turn.key);
        EXPECT_EQ(rates.back().yaw, turn.yaw);
    }

    struct Shot {
        std::function<void()> press, release;
        int bolts;  // after it
    };
    const Shot shots[] = {
        {[this] { pressKey(SDLK_k); }, [this] { releaseKey(SDLK_k); }, 2},
        {[this] { pressKey(SDLK_SPACE); }, [this] { releaseKey(SDLK_SPACE); }, 0},
        {[this] { stickButton(CStickControls::kFireButton, true); },
         [this] { stickButton(CStickControls::kFireButton, false); }, 2},
    };
    for (const Shot& shot : shots) {
        startFlight();
        shot.press();
        step();
        shot.release();
        EXPECT_EQ(world().projectiles.size(), shot.bolts);
    }

    strike(SDLK_F1);
    EXPECT_FALSE(state().helpVisible);
    strike(SDLK_h);
    EXPECT_TRUE(state().helpVisible);
    HelpLine lines[kHelpLineCount];
    helpLines(*game().options, lines);
    EXPECT_STREQ(lines[1].text, "J or Numpad 4 - Turn left");
    EXPECT_STREQ(lines[7].text, "K - Fire weapons");
    EXPECT_STREQ(lines[kHelpLineCount - 1].text, "Press H to hide help!");
    strike(SDLK_h);
    EXPECT_FALSE(state().helpVisible);
}

// A key being chosen is neither the help key nor Escape's resume: Escape stops the choosing,
// F1 is refused as the help's key, and the level stays paused under the menu throughout.
TEST_F(PauseSettingsTest, ChoosingAKeyOnThePauseMenuTakesEveryKeyUntilEscape)
{
    openPauseMenu();
    follow(4);
    follow(4);
    settings().keysPage->selected = KeyFire;
    strike(SDLK_RETURN);
    ASSERT_TRUE(settings().choosingKey());
    strike(SDLK_F1);
    EXPECT_FALSE(state().helpVisible);
    EXPECT_EQ(settings().message, "F1 is Help: press another key");
    strike(SDLK_ESCAPE);
    EXPECT_FALSE(settings().choosingKey());
    EXPECT_TRUE(state().paused);
    EXPECT_EQ(game().options->keys, defaultKeyBindings());
    strike(SDLK_ESCAPE);
    EXPECT_FALSE(state().paused);
}

// The stick's fire button presses the fire key and Enter: while a key is chosen it offers
// Enter (the lower number of the two), which the menus keep. Nothing is bound, and a shot with
// the button stays a shot: the systems stay on.
TEST_F(PauseSettingsTest, TheStickFireButtonWhileAKeyIsChosenBindsNothing)
{
    openPauseMenu();
    follow(4);
    follow(4);
    settings().keysPage->selected = KeySystems;
    strike(SDLK_RETURN);
    stickButton(CStickControls::kFireButton, true);
    step();
    stickButton(CStickControls::kFireButton, false);
    EXPECT_TRUE(settings().choosingKey());
    EXPECT_EQ(settings().message, "Enter chooses in the menus: press another key");
    EXPECT_EQ(game().options->keys, defaultKeyBindings());
    strike(SDLK_ESCAPE);
    strike(SDLK_ESCAPE);
    ASSERT_FALSE(state().paused);

    startFlight();
    stickButton(CStickControls::kFireButton, true);
    step();
    stickButton(CStickControls::kFireButton, false);
    EXPECT_EQ(world().projectiles.size(), 2);
    EXPECT_TRUE(state().systemsOn);
}

// A help key the menu reads (Up, once the nose is on W) works the pause menu instead of
// covering it; in flight it is the help's, and over the help it puts it away, also when the
// pause menu opened beneath it (the focus went elsewhere).
TEST_F(PauseSettingsTest, AHelpKeyTheMenuReadsIsTheMenusOverThePauseMenu)
{
    game().options->keys[KeyNoseUp] = SDLK_w;
    game().options->keys[KeyHelp] = SDLK_UP;
    openPauseMenu();
    strike(SDLK_DOWN);
    strike(SDLK_DOWN);
    strike(SDLK_UP);
    EXPECT_FALSE(state().helpVisible);
    EXPECT_EQ(world().pausePage->selected, 1);
    strike(SDLK_ESCAPE);
    ASSERT_FALSE(state().paused);

    strike(SDLK_UP);
    EXPECT_TRUE(state().helpVisible);
    SDL_Event lost = {};
    lost.type = lost.active.type = SDL_ACTIVEEVENT;
    lost.active.state = SDL_APPINPUTFOCUS;
    pushEvent(lost);
    step();
    ASSERT_TRUE(state().paused);
    strike(SDLK_UP);
    EXPECT_FALSE(state().helpVisible);
    EXPECT_TRUE(state().paused);
    EXPECT_EQ(world().pauseMenu->currentPage, world().pausePage);
}

// The title's pages and the pause menu's are two sets: each shows what the other changed.
TEST_F(PauseSettingsTest, EachMenuShowsTheSettingsTheOtherChanged)
{
    CSettingsPages& title = *game().titleMenu->settings;
    game().options->invertY = true;  // as the title's Controls page would
    game().options->keys[KeyFire] = SDLK_k;
    openPauseMenu();
    follow(4);
    EXPECT_STREQ(settings().invertYItem->text, "Invert Y: Yes");
    follow(4);
    EXPECT_STREQ(settings().keyItems[KeyFire]->text, "Fire: K");
    EXPECT_STREQ(settings().keyItems[KeyNoseUp]->text, "Nose down: Up");

    rebind(KeyTurnLeft, SDLK_j);
    strike(SDLK_ESCAPE);
    state().setMode(Title);
    step();
    EXPECT_STREQ(title.keyItems[KeyTurnLeft]->text, "Turn left: J");
    EXPECT_STREQ(title.invertYItem->text, "Invert Y: Yes");
}

// Pause menu > Sound: the volumes change at once (the music's mixer volume with them; the
// engine loop, silent while paused, comes back at the new level), and leaving the menu with
// Escape writes the file.
TEST_F(PauseSettingsTest, SoundPageSetsTheVolumesAtOnceAndEscapeSavesThem)
{
    step(kSettle);  // the engine loop is up at full
    const int engineFull = Mix_Volume(game().engineChannel, -1);
    ASSERT_GT(engineFull, 0);
    openPauseMenu();
    follow(3);  // Sound
    ASSERT_EQ(world().pauseMenu->currentPage, settings().soundPage);
    strike(SDLK_LEFT);  // music 9
    EXPECT_EQ(game().options->musicVolume, 9);
    EXPECT_EQ(Mix_VolumeMusic(-1), int(MIX_MAX_VOLUME * 0.81f));
    strike(SDLK_DOWN);
    for (int i = 0; i < 5; ++i)
        strike(SDLK_LEFT);  // effects 5: a quarter
    EXPECT_EQ(game().options->effectsVolume, 5);
    strike(SDLK_ESCAPE);
    EXPECT_FALSE(state().paused);
    step();
    EXPECT_NEAR(Mix_Volume(game().engineChannel, -1), engineFull * 0.25f, 1);
    COptions saved;
    saved.load();
    EXPECT_EQ(saved.musicVolume, 9);
    EXPECT_EQ(saved.effectsVolume, 5);
}

// The window's own handling of joystick events, without a game.
class StickEventsTest : public WindowTest {
protected:
    void button(Uint8 which, Uint8 number, bool down)
    {
        SDL_Event event = {};
        event.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        event.jbutton.which = which;
        event.jbutton.button = number;
        sendEvent(event);
    }
    void axis(Uint8 which, Uint8 number, Sint16 value)
    {
        SDL_Event event = {};
        event.type = SDL_JOYAXISMOTION;
        event.jaxis.which = which;
        event.jaxis.axis = number;
        event.jaxis.value = value;
        sendEvent(event);
    }
};

TEST_F(StickEventsTest, ButtonsHoldAndPressTheirKeysAndAnUnpluggedStickLetsGo)
{
    window().setButtonKeys(3, {SDLK_SPACE, SDLK_RETURN});
    button(0, 3, true);
    EXPECT_TRUE(window().isKeyDown(SDLK_SPACE));
    EXPECT_TRUE(window().isKeyDown(SDLK_RETURN));
    button(0, 3, false);
    EXPECT_FALSE(window().isKeyDown(SDLK_SPACE));
    EXPECT_TRUE(window().wasKeyPressed(SDLK_RETURN));  // the press stays for the next step
    EXPECT_FALSE(window().wasKeyPressed(SDLK_RETURN));

    button(1, 3, true);  // a second device was never opened
    button(0, 4, true);  // a button that stands for nothing
    EXPECT_FALSE(window().isKeyDown(SDLK_SPACE));

    axis(0, 0, 32767);
    axis(0, 1, -32768);
    axis(1, 2, 32767);
    EXPECT_EQ(window().stickAxis(0), 1.0f);
    EXPECT_EQ(window().stickAxis(1), -1.0f);
    EXPECT_EQ(window().stickAxis(2), 0.0f);
    EXPECT_EQ(window().stickAxis(CTzGLWindow::kStickAxes), 0.0f);
    axis(0, 0, 0);  // where an axis first reported stays known
    EXPECT_EQ(window().firstStickAxis(0), 1.0f);
    EXPECT_EQ(window().firstStickAxis(1), -1.0f);
    EXPECT_FALSE(window().firstStickAxis(2));

    button(0, 3, true);
    window().releaseStick();
    EXPECT_FALSE(window().isKeyDown(SDLK_SPACE));
    EXPECT_EQ(window().stickAxis(0), 0.0f);
    EXPECT_EQ(window().stickAxis(1), 0.0f);
    EXPECT_FALSE(window().firstStickAxis(0));
    pressKey(SDLK_a);  // the keyboard is untouched
    window().releaseStick();
    EXPECT_TRUE(window().isKeyDown(SDLK_a));
}

}  // namespace
