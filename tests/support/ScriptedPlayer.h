// Test helper: a player that plays the game through the window's keys, deciding each step
// from what the game shows.
#pragma once

#include <SDL/SDL.h>

#include <set>
#include <string>
#include <vector>

class CGame;
class CTerrain;
struct CPilot;
struct CSaucer;
struct CTurret;
namespace Tz::OpenGL {
class CTzGLWindow;
}

// ScriptedPlayer: looks at the game as a player would — the screen (mode) and its menu, the
// flight state and the cockpit's gauges (speed, height, systems, airlock), the pilots, turrets
// and saucers on the map and the ground ahead — and each step holds, releases or taps keys
// through the window's event handling, runs one game step (CGame::update) and moves the frozen
// engine clock on by the step's 25 ms. It reads the game's state and never writes it; apart
// from the plan, the orders below and a remembered calculation it keeps nothing of its own
// between steps, so it can take over at any point.
//
// Its plan: past the credits, "Start Game" on the title's main page (back from any other page
// first); on the level screen, Up, Down or X to the wanted level, then Enter. In a level: wait
// out the launch and the entry descent; shoot down any saucer before anything else (turn to
// face it, climb above the mountains while it is far, then at the slowest speed the nose on
// where the bolts will meet it, fire while aimed); with fightTurrets, destroy every turret
// from a spot out of its reach with a clear line to it; then fly to the nearest pilot still
// waiting, land beside it, switch the systems off and open the airlock, wait for the rescue,
// close the airlock, switch the systems on, take off, and once enough pilots are aboard climb
// clear of the mountains and press "b" to return. After a crash it restarts the level from the
// pause menu.
class ScriptedPlayer {
public:
    // One-off orders, carried out at the next chance and then forgotten.
    enum class Order {
        None,
        SwitchOffInFlight,  // systems off low and fast in manual flight, until it crashes
        Resume,             // pause menu, "Resume"
        RestartLevel,       // pause menu, "Restart level"
        ReturnToTitle,      // pause menu, "Return to title"
        Help,               // F1 in play; the next step closes the help again
        NightVision,        // "o" in play: the visual overlay on or off
    };
    static const int kEveryPilot = 1 << 20;  // as pilotsWanted: rescue all of them

    ScriptedPlayer(CGame& game, Tz::OpenGL::CTzGLWindow& window);
    ~ScriptedPlayer();  // lets go of every key still held

    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    void step();  // choose this step's keys, run one game step, the clock 25 ms on
    void draw();  // one frame, as the game draws and shows it (the buffer swap); runs no step
    const std::string& intent() const { return doing; }  // what it is about, for messages
    // The key events of the last step in the order sent: +key pressed, -key released.
    const std::vector<int>& keysOfLastStep() const { return sent; }

    // The plan
    int pilotsWanted = 1;       // rescues in a level before it heads home
    bool fightTurrets = false;  // destroy every turret of a level before the pilots
    int levelWanted = 0;        // on the level screen: 1..16 or 999; 0 takes the level shown
    bool lingering = false;     // with its pilots aboard, circle above the mountains instead of
                                // going home
    // Steers with the mouse instead of the arrow keys: captures it with the right button and
    // moves it as far as a held key asks for. Needs the program's mouse callback installed.
    bool steersByMouse = false;
    void give(Order order) { pending = order; }
    Order orderPending() const { return pending; }

    // Steering, one step's keys each (held until a later step changes them)
    void flyTowards(float x, float z, double height, float speed);  // world units, per step
    void climbTo(double height);     // straight on, wings level, full speed
    void letGo();                    // no key held

    // What the player sees
    const CPilot* nearestPilot() const;      // waiting pilot nearest across the wrapped field
    const CTurret* nearestTurret() const;    // turret still standing, nearest likewise
    const CSaucer* nearestSaucer() const;    // nearest saucer in flight, by 3D distance
    float groundAhead(float distance) const; // highest ground under the next units of the path
    float groundAlong(float heading, float distance) const;  // the same on another course

private:
    void decide();
    void decideTitle();
    void decideLevelScreen();
    void decidePlay();
    void decidePauseMenu();
    void decideFlight();
    void decideOnTheGround();
    void fightSaucer(const CSaucer& saucer);
    // Where a bolt fired now meets the saucer, relative to the eye; false beyond a short flight.
    bool interceptSaucer(const CSaucer& saucer, float& x, float& y, float& z) const;
    void fightTurret(const CTurret& turret);
    void standOffSpot(const CTurret& turret, float& x, float& y, float& z);  // remembers the last
    bool fireAt(float x, float y, float z, float speed);  // aims and fires at a point
    bool lineIsClear(float fromX, float fromY, float fromZ, float toX, float toY,
                     float toZ) const;  // no ground above the straight line between the points
    bool readyToTakeOff();           // turns and raises the nose; true once both are done
    float clearestHeading() const;   // radians: where the ground around stays lowest
    bool aimNose(float heading, float pitch);  // turn and pitch keys; true when none is needed
    void hold(SDLKey key, bool down);  // press or release, only on a change
    void tap(SDLKey key);              // pressed for this step
    void send(SDLKey key, bool down);  // one event through the window's event handling
    void moveMouse();                  // the pointer as far as the arrows held ask for
    void clickRight();                 // capture or release the mouse

    CGame& game;
    Tz::OpenGL::CTzGLWindow& window;
    Order pending = Order::None;
    std::set<int> held;    // keys down now
    std::set<int> tapped;  // keys to release after this step
    std::set<int> arrows;  // arrow keys the mouse stands for now, when it steers
    std::vector<int> sent; // this step's events
    // The last stand-off spot worked out, for the turret at spotFor on spotTerrain: the search
    // takes thousands of height samples, and its answer changes only with the turret.
    float spotFor[3] = {0, 0, 0}, spot[3] = {0, 0, 0};
    const CTerrain* spotTerrain = nullptr;
    std::string doing;
};
