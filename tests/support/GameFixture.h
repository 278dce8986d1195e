// Test fixture: the real game object built on the test window.
#pragma once

#include <SDL/SDL_mixer.h>

#include <string>
#include <vector>

#include "game/core/Game.h"
#include "support/WindowFixture.h"

// GameTest: on top of WindowTest's 800 x 600 window, builds a real CGame (audio on SDL's
// dummy driver, the whole loading sequence from media/) with the clock frozen at kStartTicks,
// and keeps what loading wrote to standard error. The options file lives in a fresh
// XDG_CONFIG_HOME folder, and the best score in a fresh XDG_DATA_HOME folder inside it, so
// tests never touch the user's own. A fixture that overrides
// missingMedia() loads from a scratch working folder holding every file of media/ but that one;
// one that overrides startingOptions() has the game read that options file, and one that
// overrides startingBest() that best score file.
class GameTest : public WindowTest {
protected:
    static constexpr Uint32 kStartTicks = 100000;  // ms on the frozen clock while the game is built

    void SetUp() override;
    void TearDown() override;

    // A path under media/ to leave out of the working folder, or null for the full set.
    virtual const char* missingMedia() const { return nullptr; }
    // The options file's text when the game starts, or null for none.
    virtual const char* startingOptions() const { return nullptr; }
    // The best score file's text when the game starts, or null for none.
    virtual const char* startingBest() const { return nullptr; }

    CGame& game() { return *gamePtr; }
    void endGame();  // destroys the game now (it saves the options), before the window
    const std::string& startupLog() const { return log; }  // standard error while the game was built
    const std::string& configFolder() const { return configDir; }
    std::string bestFolder() const { return configDir + "/data/veldraxis"; }  // holds "best"

    // A silent sound of the given length in the mixer's format, freed at tear-down.
    Mix_Chunk* silence(int milliseconds);

private:
    void makeScratchMedia(const char* omitted);

    CGame* gamePtr = nullptr;  // owned
    std::string log;
    std::string configDir;    // temporary XDG_CONFIG_HOME
    std::string previousDir;  // working folder to return to; empty when unchanged
    std::string scratchDir;   // working folder with the partial media; empty when unused
    std::vector<std::vector<Uint8>> silentSamples;
    std::vector<Mix_Chunk*> silentSounds;
};
