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
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/world/World.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"

namespace {

const int kStepsPerFrame = 250;  // a frame drawn now and then, to see the drawing cope
const int kSmallWidth = 160;     // pixels: the window while every step is drawn
const int kSmallHeight = 120;
const int kRescueScore = 200;
const int kTurretScore = 100;
const int kSaucerScore = 250;
const int kRescueEnergy = 500;
const int kBeamHit = 200;        // energy a turret's beam takes when it hits
const int kSaucerRam = 2500;     // and a saucer that rams the craft

// What one step changed, and whether the rules explain it.
struct StepWatch {
    GameMode mode;
    bool paused, crashed, systemsOn;
    int score, energy, kills, rescued;
    int beams, beamsEnding;  // beams shown, and those in their last step
    int saucers, turretsStanding;
};

int turretsStanding(const CWorld& world)
{
    int standing = 0;
    for (int i = 0; i < world.turrets.size(); ++i)
        standing += world.turrets.at(i)->hitPoints > 0;
    return standing;
}

StepWatch look(const CGame& game)
{
    const CModeController& state = *game.modeController;
    const CWorld& world = *game.world;
    int ending = 0;
    for (int i = 0; i < world.beams.size(); ++i)
        ending += world.beams.at(i)->life <= 1;
    return {state.mode,   state.paused, state.crashed,       state.systemsOn,
            state.score,  state.energy, state.kills,         state.pilotsRescued,
            world.beams.size(), ending, world.saucers.size(), turretsStanding(world)};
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

    void TearDown() override
    {
        playerPtr.reset();  // it lets go of the keys it holds while the game is still there
        GameTest::TearDown();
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
        secondsSeen += second;
        // Each kill is a turret (100) or a saucer (250); the turrets are those that fell.
        const int turretKills = sameLevel ? before.turretsStanding - after.turretsStanding : 0;
        EXPECT_EQ(after.score - before.score,
                  kRescueScore * rescues + kTurretScore * turretKills +
                      kSaucerScore * (kills - turretKills) + (second ? 1 : 0))
            << "step " << steps << ", " << player().intent();
        turretsSeenFalling += turretKills;

        // Energy, while flying under power: a crash empties it; otherwise rescues add, beams
        // that hit and saucers that ram take away (an unpowered fall scrapes the ground).
        if (!sameLevel || !before.systemsOn || before.crashed)
            return;
        if (after.crashed) {
            EXPECT_EQ(after.energy, 0) << "step " << steps;
            return;
        }
        const int newBeams = after.beams - (before.beams - before.beamsEnding);
        int energy = before.energy;
        for (int i = 0; i < rescues; ++i)
            energy = std::min(energy + kRescueEnergy, int(CModeController::kFullEnergy));
        bool explained = false;
        for (int rams = 0; rams <= before.saucers && !explained; ++rams) {
            const int hits = (energy - kSaucerRam * rams - after.energy) / kBeamHit;
            explained = hits >= 0 && hits <= newBeams &&
                        after.energy == energy - kSaucerRam * rams - kBeamHit * hits;
            if (explained) {
                beamHits += hits;
                ramsSeen += rams;
            }
        }
        EXPECT_TRUE(explained) << "step " << steps << ": energy " << before.energy << " -> "
                               << after.energy << " with " << rescues << " rescues, "
                               << newBeams << " beams, " << before.saucers << " saucers, "
                               << player().intent();
    }

    int steps = 0;
    int rescuesSeen = 0, killsSeen = 0, secondsSeen = 0, beamHits = 0, ramsSeen = 0;
    int turretsSeenFalling = 0;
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
    EXPECT_EQ(turretsSeenFalling, killsSeen);
    EXPECT_EQ(state.score, startScore + kRescueScore * rescuesSeen + kTurretScore * killsSeen +
                               secondsSeen);
    EXPECT_GT(state.energy, 0);
    std::printf("levels 1-3: %d steps, %d seconds of manual flight, %d beam hits, energy %d\n",
                steps, secondsSeen, beamHits, state.energy);
}

TEST_F(GamePlayTest, ACrashBySwitchingTheSystemsOffIsRestartedFromThePauseMenu)
{
    CModeController& state = *game().modeController;
    playUntil([&] { return state.mode == Play && state.flightState == Manual; }, 10000);
    ASSERT_FALSE(HasFatalFailure());

    // Systems off low and fast: the fall scrapes away the energy, the next touch is the crash.
    player().give(ScriptedPlayer::Order::SwitchOffInFlight);
    playUntil([&] { return state.crashed; }, 5000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_STREQ(state.warningText, "Crashed");
    EXPECT_STREQ(state.statusText, "Escape: restart level or return to title");
    EXPECT_EQ(state.energy, 0);
    EXPECT_FALSE(state.systemsOn);
    EXPECT_EQ(state.speed, 0.0f);
    const int score = state.score;

    // The pause menu's "Restart level" launches the same level again.
    bool pausedSeen = false;
    playUntil(
        [&] {
            pausedSeen = pausedSeen || state.paused;
            return state.mode == Launch;
        },
        100);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(pausedSeen);
    EXPECT_EQ(state.level, 1);
    EXPECT_FALSE(state.crashed);
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(state.energy, CModeController::kFullEnergy);
    EXPECT_EQ(state.score, score);  // a crash costs no points

    // A clean relaunch: the level is populated afresh and flown to its end.
    playUntil([&] { return state.mode == Play; }, 5000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(game().world->pilots.size(), 3);
    EXPECT_EQ(game().world->turrets.size(), 0);
    EXPECT_EQ(state.pilotsRescued, 0);
    EXPECT_TRUE(state.systemsOn);
    playUntil([&] { return state.mode == Loading; }, 20000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(state.level, 2);
    EXPECT_EQ(state.pilotsRescued, 1);
    EXPECT_FALSE(state.crashed);
}

TEST_F(GamePlayTest, ReturnToTitleMidLevelThenANewGameFromLevelOne)
{
    CModeController& state = *game().modeController;
    player().levelWanted = 2;  // Up on the level screen
    playUntil([&] { return state.mode == Play && state.flightState == Manual; }, 10000);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(state.level, 2);
    EXPECT_EQ(game().world->turrets.size(), 1);
    playUntil([&] { return state.score > 0; }, 1000);  // a second or more of manual flight
    ASSERT_FALSE(HasFatalFailure());

    player().give(ScriptedPlayer::Order::ReturnToTitle);
    playUntil([&] { return state.mode == Title; }, 100);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(state.paused);
    EXPECT_EQ(game().world->pilots.size(), 0);  // the title empties the world
    const int score = state.score;

    // "Start Game" shows the level left; Down brings it to 1, and level 1 is what is flown.
    player().levelWanted = 1;
    playUntil([&] { return state.mode == Loading; }, 100);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(state.level, 2);
    playUntil([&] { return state.mode == Play; }, 5000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(state.level, 1);
    EXPECT_EQ(game().world->pilots.size(), 3);
    EXPECT_EQ(game().world->turrets.size(), 0);
    EXPECT_EQ(state.score, score);  // the score survives a return to the title
    playUntil([&] { return state.mode == Loading; }, 20000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(state.level, 2);
}

TEST_F(GamePlayTest, Level999EnteredOnTheLevelScreenIsFlownForAMinute)
{
    const int kMinute = 40 * 60;  // steps
    CModeController& state = *game().modeController;
    player().levelWanted = 999;  // X on the level screen
    player().pilotsWanted = ScriptedPlayer::kEveryPilot;
    playUntil([&] { return state.mode == Play; }, 10000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(state.level, 999);
    EXPECT_EQ(game().world->turrets.size(), 998);
    EXPECT_EQ(game().world->pilots.size(), 502);

    int playSteps = 0;
    playUntil(
        [&] {
            playSteps += state.mode == Play;
            return playSteps > kMinute;
        },
        4 * kMinute);  // room for a crash and its relaunch
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(state.level, 999);
    std::printf("level 999: %d rescues, %d beam hits, %d rams, %d kills, energy %d\n",
                rescuesSeen, beamHits, ramsSeen, killsSeen, state.energy);
}

// From level 4 on saucers come, one at a time, and chase the craft to ram it: the craft meets
// them and shoots them down, one after the other. It circles above the mountains, where they
// arrive. (Now and then one arrives close behind it, across the playfield's edge, and rams it
// before it has turned round; a ram costs half the energy, so it survives one.)
TEST_F(GamePlayTest, SaucersOfLevelFourAreShotDown)
{
    const int kSaucers = 3;
    CModeController& state = *game().modeController;
    player().levelWanted = 4;
    player().pilotsWanted = 0;
    player().lingering = true;
    playUntil([&] { return state.mode == Play; }, 10000);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(state.level, 4);
    const int score = state.score;

    // The first arrives 2000 steps into the level, each later one 1600 steps after the last.
    playUntil([&] { return killsSeen == kSaucers; }, 12000);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_LE(ramsSeen, 1);
    EXPECT_EQ(state.kills, kSaucers);
    EXPECT_EQ(state.score, score + kSaucerScore * kSaucers + secondsSeen);
    EXPECT_FALSE(state.crashed);
    std::printf("level 4: %d saucers shot down in %d steps, %d rams, %d beam hits, energy %d\n",
                killsSeen, steps, ramsSeen, beamHits, state.energy);
}

namespace {

// One step as the player sees it: the keys sent, where the craft is, the score, the kills and
// the two message lines.
std::string describeStep(const CGame& game, const ScriptedPlayer& player)
{
    const CModeController& state = *game.modeController;
    std::string keys;
    for (int key : player.keysOfLastStep())
        keys += std::to_string(key) + " ";
    char line[512];
    std::snprintf(line, sizeof line, "%d/%d [%s] (%.9g %.9g %.9g) %d %d '%s' '%s'", state.mode,
                  state.flightState, keys.c_str(), state.camera->position.x,
                  state.camera->position.y, state.camera->position.z, state.score, state.kills,
                  state.statusText, state.warningText);
    return line;
}

}  // namespace

// The course of a level depends only on the keys of each step: a game built afresh, with the
// same random sequence and the same keys, runs the same steps whether a frame is drawn after
// every second step or after every fifth one.
TEST_F(GameTest, ALevelTakesTheSameCourseWhateverTheFrameRate)
{
    // The first run plays the fixture's game, the second a game built afresh: both draw their
    // random numbers from seed 1.
    resizeWindow(kSmallWidth, kSmallHeight);  // many frames: small ones, to be quick
    std::vector<std::string> courses[2];
    const int framesEvery[2] = {2, 5};
    CGame* fresh = nullptr;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1) {
            endGame();
            freezeClock(kStartTicks);
            ::testing::internal::CaptureStderr();  // the loading lines
            fresh = new CGame(&window());
            ::testing::internal::GetCapturedStderr();
        }
        CGame& played = run == 0 ? game() : *fresh;
        {
            ScriptedPlayer player(played, window());
            player.pilotsWanted = 0;  // launch, descent, a climb and home: the shortest level
            const CModeController& state = *played.modeController;
            // Up to the craft leaving the planet: the return that follows is a fixed sequence.
            for (int step = 0; step < 20000 && state.mode != Return; ++step) {
                player.step();
                courses[run].push_back(describeStep(played, player));
                if (step % framesEvery[run] == 0)
                    player.draw();
            }
            EXPECT_EQ(state.mode, Return);
        }
    }
    Mix_HaltChannel(-1);
    delete fresh;
    ASSERT_FALSE(courses[0].empty());
    for (size_t i = 0; i < std::min(courses[0].size(), courses[1].size()); ++i)
        ASSERT_EQ(courses[0][i], courses[1][i]) << "step " << i;
    EXPECT_EQ(courses[0].size(), courses[1].size());
}
