// Records the title's demo: the scripted player flies level 2 from the title, shooting down its
// turret, rescuing a pilot and going home, and the game is recorded into the file that
// VELDRAXIS_DEMO names. Built only for scripts/record-demo.sh; not part of the test suite.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>

#include <cstdlib>

#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/core/Recording.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"

namespace {
const int kDemoLevel = 2;       // the first level with a turret
const int kStepBudget = 20000;  // steps: a level flown well takes a few thousand
}

TEST_F(GameTest, RecordTheDemo)
{
    const char* path = std::getenv("VELDRAXIS_DEMO");
    ASSERT_NE(path, nullptr) << "VELDRAXIS_DEMO names the file to write";

    // Recorded from the title, with the options a new player has (dust on for the show).
    game().options->dust = true;
    game().modeController->setMode(Title);
    CRecordingHeader header;
    header.program = "Veldraxis demo";
    header.heightmaps = heightmapsHash();
    header.options = game().options->text();
    header.startsOnTitle = true;
    CRecorder* recorder = new CRecorder();
    ASSERT_TRUE(recorder->open(path, header));
    game().startRecording(recorder);

    const CModeController& state = *game().modeController;
    ScriptedPlayer player(game(), window());
    player.levelWanted = kDemoLevel;
    player.fightTurrets = true;
    player.pilotsWanted = 1;
    int steps = 0;
    while (!(state.mode == Loading && state.level == kDemoLevel + 1) && steps < kStepBudget) {
        player.step();
        ++steps;
        ASSERT_FALSE(state.crashed) << player.intent();
    }
    EXPECT_EQ(state.level, kDemoLevel + 1) << player.intent();
    std::printf("demo: %d steps, score %d\n", steps, state.score);
    endGame();  // writes the last second
}
