// Joystick buttons as keys, menus moved by the stick, and the unplugged device.
#include "game/craft/StickControls.h"

#include <cmath>
#include <optional>

#include "engine/TzGLWindow.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/craft/Steering.h"

using namespace Tz::OpenGL;

namespace {

const int kThrottleAxis = 2;        // back positive; a throttle or a trigger
const float kTriggerRest = 0.9f;    // of full deflection: a first value beyond is a trigger
const int kMenuAxis = 1;            // towards the player positive
const float kMenuDeflection = 0.5f; // of full deflection: one move of the selection
const int kCheckInterval = 40;      // steps between two looks at the device list (1 s)

}  // namespace

CStickControls::CStickControls(CGame* game, int axisCount)
    : game(game),
      menuDirection(0),
      stepsToCheck(0),
      thirdAxis(axisCount > kThrottleAxis ? ThirdAxis::unknown : ThirdAxis::none)
{
    applyBindings();
}

void CStickControls::applyBindings()
{
    CTzGLWindow* window = game->window;
    const KeyBindings& keys = game->options->keys;
    window->setButtonKeys(kFireButton, {keys[KeyFire], SDLK_RETURN});
    window->setButtonKeys(kLandingButton, {keys[KeyLanding]});
    window->setButtonKeys(kReturnButton, {keys[KeyReturn]});
    window->setButtonKeys(kSystemsButton, {keys[KeySystems]});
    window->setButtonKeys(kAirlockButton, {keys[KeyAirlock]});
    window->setButtonKeys(kEscapeButton, {SDLK_ESCAPE});
    if (thirdAxis == ThirdAxis::none || thirdAxis == ThirdAxis::trigger)
        giveThrottleToButtons();
}

void CStickControls::giveThrottleToButtons()
{
    const KeyBindings& keys = game->options->keys;
    game->window->setButtonKeys(kFasterButton, {keys[KeyFaster]});
    game->window->setButtonKeys(kSlowerButton, {keys[KeySlower]});
}

void CStickControls::update()
{
    CTzGLWindow* window = game->window;
    if (thirdAxis == ThirdAxis::unknown)
        judgeThirdAxis();

    // The stick moves a menu's selection once each time it is pushed past half way. The
    // direction is followed outside the menus too, so a stick held on the way into a menu
    // moves nothing until it is pushed again.
    const float axis = window->stickAxis(kMenuAxis);
    const int direction = axis < -kMenuDeflection ? -1 : axis > kMenuDeflection ? 1 : 0;
    if (direction != menuDirection && direction != 0 && inMenu())
        window->strikeKey(direction < 0 ? SDLK_UP : SDLK_DOWN);
    menuDirection = direction;

    // SDL 1.2 keeps reporting an unplugged device as open: ask the system once a second.
    if (--stepsToCheck > 0)
        return;
    stepsToCheck = kCheckInterval;
    if (!game->stickStillConnected())
        window->releaseStick();  // nothing stays held by a button of the lost device
}

float CStickControls::throttle() const
{
    if (thirdAxis != ThirdAxis::throttle)
        return 0;
    return stickThrottle(game->window->stickAxis(kThrottleAxis),
                         game->options->joyDeadzone / 100.0f);
}

void CStickControls::judgeThirdAxis()
{
    // A trigger's first event comes when it is first squeezed, from its rest at one end; a
    // throttle's first value is near the middle, or it gets there in time. Until one of the
    // two shows, the axis asks for nothing and buttons 6 and 7 stay free.
    const CTzGLWindow* window = game->window;
    const std::optional<float> first = window->firstStickAxis(kThrottleAxis);
    if (!first)
        return;
    if (std::fabs(*first) > kTriggerRest) {
        thirdAxis = ThirdAxis::trigger;
        giveThrottleToButtons();
        return;
    }
    const float deadzone = game->options->joyDeadzone / 100.0f;
    if (std::fabs(*first) <= deadzone || std::fabs(window->stickAxis(kThrottleAxis)) <= deadzone)
        thirdAxis = ThirdAxis::throttle;
}

bool CStickControls::inMenu() const
{
    const CModeController& state = *game->modeController;
    switch (state.mode) {
    case Title:
    case TitleAlt:
    case Loading:
        return true;
    case Launch:
    case Play:
    case Return:
        return state.paused && !state.helpVisible;
    default:
        return false;
    }
}
