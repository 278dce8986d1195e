// Test helper: a player that flies a level through the window's keys, deciding each step
// from what the game shows.
#pragma once

#include <SDL/SDL.h>

#include <set>
#include <string>

class CGame;
struct CPilot;
namespace Tz::OpenGL {
class CTzGLWindow;
}

// ScriptedPlayer: looks at the game as a player would — the screen (mode), the flight state
// and the cockpit's gauges (speed, height, systems, airlock), the pilots on the map and the
// ground ahead — and each step holds, releases or taps keys through the window's event
// handling, then runs one game step (CGame::update). It keeps no state of the game of its
// own: every decision comes from what it sees in that step, so it can take over at any point.
//
// Its plan for a level: start it from the level screen, wait out the launch and the entry
// descent, fly to the nearest pilot still waiting, land beside it, switch the systems off and
// open the airlock, wait for the rescue, close the airlock, switch the systems on, take off,
// and once enough pilots are aboard climb clear of the mountains and press "b" to return.
// It never fires. Built for tests; a bot that fights can reuse its steering.
class ScriptedPlayer {
public:
    ScriptedPlayer(CGame& game, Tz::OpenGL::CTzGLWindow& window);
    ~ScriptedPlayer();  // lets go of every key still held

    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    void step();                     // choose this step's keys, then run one game step
    const std::string& intent() const { return doing; }  // what it is about, for messages

    int pilotsWanted = 1;            // rescues before it heads home
    // Steers with the mouse instead of the arrow keys: captures it with the right button and
    // moves it as far as a held key asks for. Needs the program's mouse callback installed.
    bool steersByMouse = false;

    // Steering, one step's keys each (held until a later step changes them)
    void flyTowards(float x, float z, double height, float speed);  // world units, per step
    void climbTo(double height);     // straight on, wings level, full speed
    void letGo();                    // no key held

    // What the player sees
    const CPilot* nearestPilot() const;   // waiting pilot nearest across the wrapped field
    float groundAhead(float distance) const;  // highest ground under the next units of the path

private:
    void decide();
    void decideFlight();
    void decideOnTheGround();
    bool readyToTakeOff();           // turns and raises the nose; true once both are done
    float clearestHeading() const;   // radians: where the ground around stays lowest
    void hold(SDLKey key, bool down);  // press or release, only on a change
    void tap(SDLKey key);              // pressed for this step
    void send(SDLKey key, bool down);  // one event through the window's event handling
    void moveMouse();                  // the pointer as far as the arrows held ask for
    void clickRight();                 // capture or release the mouse

    CGame& game;
    Tz::OpenGL::CTzGLWindow& window;
    std::set<int> held;    // keys down now
    std::set<int> tapped;  // keys to release after this step
    std::set<int> arrows;  // arrow keys the mouse stands for now, when it steers
    std::string doing;
};
