// Joystick buttons as keys, menus moved by the stick, and the unplugged device.
#include "game/StickControls.h"

#include "engine/Joystick.h"
#include "engine/TzGLWindow.h"
#include "game/Game.h"
#include "game/ModeController.h"

using namespace Tz::OpenGL;

namespace {

const int kThrottleAxes = 3;        // a device with this many axes has a throttle axis
const int kMenuAxis = 1;            // towards the player positive
const float kMenuDeflection = 0.5f; // of full deflection: one move of the selection
const int kCheckInterval = 40;      // steps between two looks at the device list (1 s)

}  // namespace

CStickControls::CStickControls(CGame* game) : game(game), menuDirection(0), stepsToCheck(0)
{
    CTzGLWindow* window = game->window;
    window->setButtonKeys(kFireButton, {SDLK_SPACE, SDLK_RETURN});
    window->setButtonKeys(kLandingButton, {SDLK_l});
    window->setButtonKeys(kReturnButton, {SDLK_b});
    window->setButtonKeys(kSystemsButton, {SDLK_s});
    window->setButtonKeys(kAirlockButton, {SDLK_a});
    window->setButtonKeys(kEscapeButton, {SDLK_ESCAPE});
    if (game->joystick->axisCount() < kThrottleAxes) {
        window->setButtonKeys(kFasterButton, {SDLK_a});
        window->setButtonKeys(kSlowerButton, {SDLK_z});
    }
}

void CStickControls::update()
{
    CTzGLWindow* window = game->window;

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
    if (!game->joystick->stillConnected())
        window->releaseStick();  // nothing stays held by a button of the lost device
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
