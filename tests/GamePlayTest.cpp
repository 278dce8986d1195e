// The game played through the keys by the scripted player, from the credits on: several
// levels in a row, a crash and a restart, a return to the title, the level beyond 16, and
// the same course whatever the frame rate.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "engine/TzGLCamera.h"
#include "game/Game.h"
#include "game/ModeController.h"
#include "game/World.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"

namespace {

const int kStepsPerFrame = 250;  // a frame drawn now and then, to see the drawing cope
const int kRescueScore = 200;
const int kTurretScore = 100;
const int kRescueEnergy = 500;
const int kBeamHit = 200;        // energy a turret's beam takes when it hits

// What one step changed, and whether the rules explain it.
struct StepWatch {
    GameMode mode;
    bool paused, crashed;
    int score, energy, kills, rescued, beams, level;
};

StepWatch look(const CGame& game)
{
    const CModeController& state = *game.modeController;
    return {state.mode,   state.paused,        state.crashed, state.score,
            state.energy, state.kills,         state.pilotsRescued,
            game.world->beams.size(),          state.level};
}

int turretsStanding(const CWorld& world)
{
    int standing = 0;
    for (int i = 0; i < world.turrets.size(); ++i)
        standing += world.turrets.at(i)->hitPoints > 0;
    return standing;
}

}  // namespace

// Plays with the scripted player until `done` says so or the budget of steps runs out,
// checking after every step that the score and the energy moved only as the events of that
// step earn: 200 a rescue, 100 a turret, one point a second of manual flight; +500 energy a
// rescue up to the full 5000, -200 a turret beam that hit. Draws a frame now and then and
// fails on any GL error.
class GamePlayTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        while (glGetError() != GL_NO_ERROR)
            continue;  // what the loading screen left is not the play's
    }

    ScriptedPlayer& player()
    {
        if (!playerPtr)
            playerPtr = std::make_unique<ScriptedPlayer>(game(), window());
        return *playerPtr;
    }

    void playUntil(const std::function<bool()>& done, int budget)
    {
        const CModeController& state = *game().modeController;
        for (int n = 0; n < budget && !done(); ++n) {
            const StepWatch before = look(game());
            player().step();
            ++steps;
            const StepWatch after = look(game());
            checkStep(before, after);
            if (HasFatalFailure())
                return;
            if (steps % kStepsPerFrame == 0) {
                player().draw();
                ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "step " << steps;
            }
            if (state.mode == Play) {
                levelPilots = game().world->pilots.size();
                levelTurrets = game().world->turrets.size();
                levelTurretsStanding = turretsStanding(*game().world);
            }
        }
        ASSERT_TRUE(done()) << "still " << player().intent() << " after " << steps << " steps";
    }

    void checkStep(const StepWatch& before, const StepWatch& after)
    {
        const CModeController& state = *game().modeController;
        const bool sameLevel = before.mode == Play && after.mode == Play;
        const int rescues = sameLevel ? after.rescued - before.rescued : 0;
        const int kills = sameLevel ? after.kills - before.kills : 0;
        ASSERT_GE(rescues, 0);
        ASSERT_GE(kills, 0);
        rescuesSeen += rescues;
        killsSeen += kills;
        // A second of manual flight: the world's score tick, skipped while paused, with the
        // help up or after a crash.
        const bool second = sameLevel && !before.paused && !state.helpVisible && !before.crashed &&
                            state.flightState == Manual && state.scoreTickPhase == 0;
        EXPECT_EQ(after.score - before.score,
                  kRescueScore * rescues + kTurretScore * kills + (second ? 1 : 0))
            << "step " << steps << ", " << player().intent();
        secondsSeen += second;

        if (!sameLevel)
            return;
        const int newBeams = std::max(after.beams - before.beams, 0);
        int energy = before.energy;
        for (int i = 0; i < rescues; ++i)
            energy = std::min(energy + kRescueEnergy, int(CModeController::kFullEnergy));
        const int hits = (energy - after.energy) / kBeamHit;
        EXPECT_TRUE(after.energy == energy - hits * kBeamHit && hits >= 0 && hits <= newBeams)
            << "step " << steps << ": energy " << before.energy << " -> " << after.energy
            << " with " << rescues << " rescues and " << newBeams << " beams, "
            << player().intent();
        beamHits += hits;
    }

    int steps = 0;
    int rescuesSeen = 0, killsSeen = 0, secondsSeen = 0, beamHits = 0;
    int levelPilots = 0, levelTurrets = 0, levelTurretsStanding = 0;  // last seen in play

private:
    std::unique_ptr<ScriptedPlayer> playerPtr;
};

TEST_F(GamePlayTest, LevelsOneToThreeWithEveryPilotRescuedEndOnTheLevelFourScreen)
{
    CModeController& state = *game().modeController;
    ASSERT_EQ(state.mode, Credits);
    player().pilotsWanted = ScriptedPlayer::kEveryPilot;
    player().fightTurrets = true;
    const int startScore = state.score;

    // Past the credits and the title's menu to the level screen of level 1.
    playUntil([&] { return state.mode == Loading; }, 1000);
    ASSERT_EQ(state.level, 1);

    // Each level from its screen to the next one's: every pilot aboard, every turret down.
    const int pilots[] = {3, 4, 4};
    const int turrets[] = {0, 1, 2};
    int levelKills = 0;
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE(level);
        const int killsBefore = killsSeen, rescuesBefore = rescuesSeen;
        playUntil([&] { return state.mode == Loading && state.level == level + 1; }, 30000);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(levelPilots, pilots[level - 1]);
        EXPECT_EQ(rescuesSeen - rescuesBefore, pilots[level - 1]);
        EXPECT_EQ(levelTurrets, turrets[level - 1]);
        EXPECT_EQ(levelTurretsStanding, 0);
        levelKills = killsSeen - killsBefore;
        EXPECT_EQ(levelKills, turrets[level - 1]);
    }

    // The level-4 screen shows what level 3 left, and the score of all three.
    EXPECT_EQ(state.mode, Loading);
    EXPECT_EQ(state.level, 4);
    EXPECT_EQ(state.kills, levelKills);
    EXPECT_EQ(rescuesSeen, 3 + 4 + 4);
    EXPECT_EQ(state.score, startScore + kRescueScore * rescuesSeen + kTurretScore * killsSeen +
                               secondsSeen);
    EXPECT_GT(state.energy, 0);
    std::printf("levels 1-3: %d steps, %d seconds of manual flight, %d beam hits, energy %d\n",
                steps, secondsSeen, beamHits, state.energy);
}
