// The title's demo: a recorded game played on the title while nobody plays.
#pragma once

#include <memory>
#include <string>

#include "engine/TzGLWindow.h"
#include "game/core/Random.h"

class CGame;
class CModeController;
class CWorld;
class CShip;
class CHud;
class CTitleMenu;
class CCreditsScreen;
class CLoadingScreen;
class CStickControls;
class COptions;

// CDemo: owned by the game, one for its life. After kIdleSteps on the title without a key
// (never while the game is recorded or plays a recording), it puts the player's game aside
// whole: the objects of the game in progress (the mode controller with score, level and
// energy, the world, the craft, the cockpit, the screens, the stick's controls), the random
// generator, the options and the window's input. Then it plays the demo recording on a game
// made afresh from the recording's settings, as --play would, with "DEMO" shown. Any key the
// player strikes, or the recording's end, brings the player's game back exactly as it was, on
// the title. The recording is demo.rec beside media/; without a readable one, no demo starts.
class CDemo {
public:
    static constexpr int kIdleSteps = 30 * 40;  // 30 s on the title without a key

    explicit CDemo(CGame* game, std::string file);
    ~CDemo();  // a demo under way ends first
    CDemo(const CDemo&) = delete;
    CDemo& operator=(const CDemo&) = delete;

    // First thing in a step, before its input is taken: counts the title's idle steps and
    // starts the demo, or ends the demo when the player struck a key since the last step.
    void beforeStep();
    void afterStep();  // the recording played out (or left its course): the demo ends
    // Between steps: a demo under way ends now, as a key ends it, and the player's game is
    // back; nothing without one. For the player's input that acts outside the steps (the
    // window's Alt+Enter), which must reach the player's game, not the demo's.
    void stop();
    bool playing() const { return saved != nullptr; }
    void drawLabel();  // "DEMO" over the frame, in the 800 x 600 layout

private:
    struct PlayersGame;  // what is put aside
    bool start();        // false, and never again, without a demo recording to play
    void end();

    CGame* game;       // owner, not owned
    std::string file;  // the demo recording
    int idleSteps = 0;
    bool unavailable = false;
    std::unique_ptr<PlayersGame> saved;  // while the demo plays
};
