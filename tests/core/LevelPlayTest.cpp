// A whole level played through the keys, from the level screen to the next level's screen.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/world/World.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"

namespace {

const int kStepBudget = 20000;  // steps: about eight minutes of play; a level takes two
const int kStepsPerFrame = 250; // a frame drawn now and then, to see the drawing cope

// The distinct successive values of something watched each step.
template <class T>
void noteChange(std::vector<T>& seen, const T& value)
{
    if (seen.empty() || !(seen.back() == value))
        seen.push_back(value);
}

// True when `wanted` appears in `seen` in the same order, other entries allowed between.
template <class T>
bool inOrder(const std::vector<T>& seen, const std::vector<T>& wanted)
{
    size_t next = 0;
    for (const T& value : seen)
        if (next < wanted.size() && value == wanted[next])
            ++next;
    return next == wanted.size();
}

struct Phase {
    GameMode mode;
    FlightState flightState;
    bool operator==(const Phase& other) const
    {
        return mode == other.mode && (mode != Play || flightState == other.flightState);
    }
};

std::ostream& operator<<(std::ostream& out, const Phase& phase)
{
    return out << "(" << phase.mode << ", " << phase.flightState << ")";
}

}  // namespace

TEST_F(GameTest, AWholeLevelIsPlayedFromItsScreenToTheNextLevelsScreen)
{
    CModeController& state = *game().modeController;
    state.setMode(Loading);  // the level screen of level 1, where "Start Game" leads
    ASSERT_EQ(state.level, 1);
    const int startScore = state.score;

    ScriptedPlayer player(game(), window());
    std::vector<Phase> phases;
    std::vector<std::string> messages;
    std::vector<int> scoreGains;
    int rescueStep = -1, lowestEnergy = 5000, energyBeforeRescue = 0;
    int steps = 0;
    while (!(state.mode == Loading && state.level == 2) && steps < kStepBudget) {
        const int score = state.score;
        const int energy = state.energy;
        const int rescued = state.pilotsRescued;
        player.step();
        ++steps;
        ASSERT_FALSE(state.crashed) << "step " << steps << ", " << player.intent();

        noteChange(phases, Phase{state.mode, state.flightState});
        noteChange(messages, std::string(state.statusText));
        if (state.score != score)
            scoreGains.push_back(state.score - score);
        if (state.mode == Play)
            lowestEnergy = std::min(lowestEnergy, state.energy);
        if (state.pilotsRescued > rescued) {
            rescueStep = steps;
            energyBeforeRescue = energy;
        }
        if (steps % kStepsPerFrame == 0) {
            player.draw();
            ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "step " << steps;
        }
    }
    ASSERT_EQ(state.mode, Loading) << "still " << player.intent() << " after " << steps << " steps";
    ASSERT_EQ(state.level, 2);

    const std::vector<Phase> course = {
        {Launch, Entering},  {Play, Entering},  {Play, Manual},   {Play, Landing},
        {Play, Landed},      {Play, Launching}, {Play, Manual},   {Play, Returning},
        {Return, Returning}, {Loading, Returning},
    };
    EXPECT_TRUE(inOrder(phases, course)) << ::testing::PrintToString(phases);
    const std::vector<std::string> said = {
        "Entering Veldraxis Atmosphere", "Manual Control", "Landing...", "Landed",
        "Systems OFF", "Airlock opened", "Pilot rescued!", "Systems ON", "Launching...",
        "Manual", "Returning to Mothership", "Leaving Veldraxis",
    };
    EXPECT_TRUE(inOrder(messages, said)) << ::testing::PrintToString(messages);

    // One pilot aboard: 200 points at once, every other point a second of manual flight;
    // the craft came through unscathed, so the rescue's 500 left the energy full.
    ASSERT_GT(rescueStep, 0);
    EXPECT_EQ(state.pilotsRescued, 1);
    EXPECT_EQ(std::count(scoreGains.begin(), scoreGains.end(), 200), 1);
    EXPECT_EQ(std::count(scoreGains.begin(), scoreGains.end(), 1), int(scoreGains.size()) - 1);
    EXPECT_EQ(state.score, startScore + 200 + int(scoreGains.size()) - 1);
    EXPECT_EQ(lowestEnergy, 5000);
    EXPECT_EQ(energyBeforeRescue, 5000);
    EXPECT_EQ(state.energy, 5000);
}
