// A whole level flown with the mouse, the keys only for the throttle, landing and airlock.
#include <gtest/gtest.h>

#include <cmath>

#include "app/Entry.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/craft/Ship.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"

namespace {

const int kStepBudget = 20000;  // steps: about eight minutes of play; a level takes two

TEST_F(GameTest, AWholeLevelIsFlownWithTheMouseSteering)
{
    theWindow = &window();
    theGame = &game();
    installCallbacks(&window());
    CModeController& state = *game().modeController;
    state.setMode(Loading);
    ASSERT_EQ(state.level, 1);

    ScriptedPlayer player(game(), window());
    player.steersByMouse = true;
    int steps = 0, turningSteps = 0, climbingSteps = 0, landings = 0;
    FlightState before = state.flightState;
    while (!(state.mode == Loading && state.level == 2) && steps < kStepBudget) {
        player.step();
        ++steps;
        ASSERT_FALSE(state.crashed) << "step " << steps << ", " << player.intent();
        // No arrow key is ever held: every turn and pitch comes from the pointer.
        for (SDLKey arrow : {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN})
            ASSERT_FALSE(window().isKeyDown(arrow));
        if (state.mode == Play && state.flightState == Manual) {
            turningSteps += std::fabs(game().ship->yawRate) > 0.01f;
            climbingSteps += std::fabs(game().ship->pitchRate) > 0.01f;
        }
        landings += state.flightState == Landed && before != Landed;
        before = state.flightState;
    }
    theGame = nullptr;
    theWindow = nullptr;
    ASSERT_EQ(state.mode, Loading) << "still " << player.intent() << " after " << steps << " steps";
    EXPECT_EQ(state.level, 2);
    EXPECT_EQ(state.pilotsRescued, 1);
    EXPECT_EQ(landings, 1);
    EXPECT_GT(turningSteps, 0);
    EXPECT_GT(climbingSteps, 0);
    EXPECT_TRUE(state.mouseGrabbed);
}

}  // namespace
