// Mode changes with their entry actions, and the per-step phases and boarding sounds.
#include "game/core/ModeController.h"

#include <cstdlib>

#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/LoadingScreen.h"
#include "game/core/BestScore.h"
#include "game/core/Game.h"
#include "game/core/Options.h"
#include "game/craft/Ship.h"
#include "game/world/World.h"

using namespace Tz::OpenGL;

namespace {

const double kFarSpace = 8000.0;                   // units: screens and cutscenes
const float kBlinkRate = 0.05f;       // per step: one blink cycle every 20 steps
const int kScoreTickPeriod = 40;      // steps: one second
const int kFootstepReload = 15;       // steps between footsteps
const int kKnockReload = 20;          // steps between knocks
const float kPowerRate = 0.025f;      // per step, up and down

// One countdown of the boarding sounds: when the timer runs out, play the sound and reload
// for the next one while any are left. A timer or count at 0 stops the sequence silently.
void runSoundTimer(CGame* game, int& timer, int& left, int reload, Mix_Chunk* sound)
{
    if (timer <= 0 || left <= 0)
        return;
    timer -= 1;
    if (timer != 0)
        return;
    game->audio->playSound(sound, 1.0f);
    left -= 1;
    if (left > 0)
        timer = reload;
}

}  // namespace

CModeController::CModeController(CGame* game)
    : game(game), mode(Credits), mouseGrabbed(false), fireHeld(false), fireButtonDown(false),
      fireClicked(false), pointerX(0), pointerY(0), pointerBaseX(0), pointerBaseY(0), menuPointerX(0),
      menuPointerY(0), menuPointerMoved(false), menuClicked(false), menuWheelUp(false),
      menuWheelDown(false), score(0),
      camera(new CTzGLCamera(CTzGLVector3(0, 0, 0), CTzGLVector3(0, 0, 1), CTzGLVector3(0, 1, 0),
                             CTzGLVector3(1, 0, 0))),
      speed(0), shake(0), blinkPhase(0), sunAngle(0), weaponHeat(0), mapMarkerSize(0),
      visualOverlay(false), statusText{}, statusTime(0), warningText{}, warningTime(0),
      offscreenTimer(0), kills(0), pilotsRescued(0), scoreTickPhase(0), flightState(Manual),
      cutsceneTicks(0), level(1), paused(false), focusAway(false), helpVisible(false), sunColour{0, 0, 0, 1},
      fogColour{0, 0, 0, 1}, energy(0), systemsOn(false), powerLevel(0), airlockOpen(false),
      crashed(false), knockTimer(0), knocksLeft(0), boarding(false), boardingTimer(0),
      footstepsLeft(0), gunCooldown(0)
{
    setMode(Credits);
}

CModeController::~CModeController() { delete camera; }

void CModeController::setMode(GameMode newMode)
{
    // Common to every change: the world leaves glow lights on while drawing, the pilot
    // range beeps and a pilot's boarding belong to the level (a pilot left behind is neither
    // heard on the next screen nor boarded later), and the new mode starts without a
    // backlog of steps.
    GLint lightCount = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lightCount);
    for (int n = 0; n < lightCount; ++n)
        game->renderer->disableLight(n);
    game->audio->haltChannel(game->pilotRangeChannel);
    game->pilotRangeSound = 0;
    endBoarding();
    game->lastUpdateTicks = CTzGLClock::ticks();

    // Entry actions.
    switch (newMode) {
    case Credits:
        setProjection(kFarSpace);
        game->world->clearEntities();
        placeCamera(0, 0, 0);
        game->credits->reset();
        break;
    case Title:
        game->bestScore->endGame();  // a game in progress ends here
        setProjection(kFarSpace);
        game->world->clearEntities();
        placeCamera(0, 0, 0);
        game->audio->playMusic(game->assets->music);  // once, from the beginning
        break;
    case Loading:
        setProjection(kFarSpace);
        game->loadingScreen->forgetScene();
        visualOverlay = false;
        systemsOn = false;
        powerLevel = 0;
        placeCamera(4, 0, 0);
        camera->rotate(degToRad(90), 0, 0);  // looks along -x, down the tunnel
        speed = 0;
        shake = 0;
        break;
    case Launch:
        setProjection(kFarSpace);
        game->audio->haltMusic();
        game->world->clearEntities();
        paused = false;
        helpVisible = false;
        placeCamera(4, 0, 0);
        camera->rotate(degToRad(90), 0, 0);
        resetFlight();
        flightState = Entering;
        cutsceneTicks = 0;
        game->audio->playSound(game->assets->sndEngineStart, 1.0f);
        systemsOn = true;
        airlockOpen = false;
        clearMessages();
        break;
    case Play:
        setProjection(kFarFlight);
        game->world->clearEntities();
        game->ship->reset();
        paused = false;
        helpVisible = false;
        placeCamera(0, 40, 0);
        resetFlight();
        scoreTickPhase = 0;
        systemsOn = true;
        airlockOpen = false;
        game->audio->haltChannel(game->pilotRangeChannel);
        game->pilotRangeSound = 0;
        game->world->populateLevel(level, game->options->dust);
        // The player left before the level began and has not come back: it waits for them.
        if (focusAway) {
            game->world->openPauseMenu();
            focusAway = false;
        }
        break;
    case Return:
        setProjection(kFarSpace);
        game->world->clearEntities();
        paused = false;
        helpVisible = false;
        placeCamera(-1000, 0, 0);
        camera->rotate(degToRad(-90), 0, 0);  // looks along +x, towards the mothership
        cutsceneTicks = 0;
        speed = 0;
        shake = 0;
        break;
    default:  // TitleAlt and unknown values: nothing to enter
        break;
    }
    mode = newMode;
}

void CModeController::update()
{
    if (game->stepInput.struckKeyOrClicked())
        focusAway = false;  // the player is back

    scoreTickPhase += 1;
    if (scoreTickPhase >= kScoreTickPeriod)
        scoreTickPhase = 0;

    blinkPhase += kBlinkRate;
    if (blinkPhase > 1)
        blinkPhase -= 1;

    runSoundTimer(game, boardingTimer, footstepsLeft, kFootstepReload,
                  game->assets->sndPilotFootstep);
    runSoundTimer(game, knockTimer, knocksLeft, kKnockReload, game->assets->sndPilotKnock);

    // Cockpit lighting: powers up with the systems and flickers at random while the energy
    // is exhausted; fades to half when the systems are off.
    if (systemsOn) {
        if (powerLevel < 1) {
            powerLevel += kPowerRate;
            if (powerLevel > 0.99f)
                powerLevel = 1;
        }
        if (energy <= 0)
            powerLevel = (game->random.next() % 1000) / 1000.0f;
    } else if (powerLevel > 0.5f) {
        powerLevel -= kPowerRate;
        if (powerLevel < 0.51f)
            powerLevel = 0.5f;
    }
}

void CModeController::endStep()
{
    // A loss of the focus no flight step read (the title, the level screen, the credits) waits
    // for Play as well.
    if (game->window->wasFocusLost())
        focusAway = true;
    // A click shorter than a step has now been seen by one step.
    fireHeld = fireButtonDown;
    fireClicked = false;
    // Motion this step did not steer with (paused, menus, not captured) is spent as well.
    pointerBaseX = pointerX;
    pointerBaseY = pointerY;
    menuPointerMoved = menuClicked = menuWheelUp = menuWheelDown = false;
}

void CModeController::pointerMoved(int x, int y)
{
    pointerX = x;
    pointerY = y;
    if (mouseGrabbed)
        return;
    menuPointerX = x;
    menuPointerY = y;
    menuPointerMoved = true;
}

void CModeController::pointerClicked(int x, int y)
{
    if (mouseGrabbed)
        return;
    menuPointerX = x;
    menuPointerY = y;
    menuClicked = true;
}

void CModeController::wheelTurned(bool up, int x, int y)
{
    if (mouseGrabbed)
        return;
    menuPointerX = x;
    menuPointerY = y;
    (up ? menuWheelUp : menuWheelDown) = true;
}

// Positions, not SDL's relative motion: the warp comes back as a motion event to the centre,
// whose relative motion would read as a jerk the other way, while its position adds nothing.
void CModeController::pointerRecentred(int x, int y)
{
    pointerX = pointerBaseX = x;
    pointerY = pointerBaseY = y;
}

int CModeController::pointerOffsetX() const { return pointerX - pointerBaseX; }

int CModeController::pointerOffsetY() const { return pointerY - pointerBaseY; }

void CModeController::setFireButton(bool down)
{
    // A click released before any step saw it keeps fireHeld for the next step, which
    // endStep then clears; a release after that stops firing at once.
    fireButtonDown = down;
    if (down) {
        fireHeld = true;
        fireClicked = true;
    } else if (!fireClicked) {
        fireHeld = false;
    }
}

float CModeController::heading() const
{
    CTzGLVector3 ahead = camera->offsetPoint(1, 0, 0);
    return headingTo(float(camera->position.x), float(camera->position.z), float(ahead.x),
                     float(ahead.z));
}

float CModeController::pitch() const
{
    CTzGLVector3 ahead = camera->offsetPoint(1, 0, 0);
    float across = distance2D(float(camera->position.x), float(camera->position.z),
                              float(ahead.x), float(ahead.z));
    // headingTo answers 270 degrees for a line straight down; as a pitch that is -90, so
    // a nose pointing down is never taken for one pointing up past the vertical.
    float elevation = headingTo(0, float(camera->position.y), across, float(ahead.y));
    if (elevation > degToRad(90))
        elevation -= degToRad(360);
    return elevation;
}

void CModeController::endBoarding()
{
    boarding = false;
    boardingTimer = 0;
    footstepsLeft = 0;
    knockTimer = 0;
    knocksLeft = 0;
}

void CModeController::setProjection(double farDistance)
{
    game->renderer->setPerspectiveParams(kFieldOfView, kNearDistance, farDistance);
}

void CModeController::placeCamera(double x, double y, double z)
{
    *camera = CTzGLCamera();
    camera->position = CTzGLVector3(x, y, z);
}

void CModeController::resetFlight()
{
    speed = 0;
    shake = 0;
    gunCooldown = 0;
    fireHeld = false;
    fireButtonDown = false;  // a button held into the level fires only when pressed again
    fireClicked = false;
    energy = kFullEnergy;
    crashed = false;
    blinkPhase = 0;
    sunAngle = degToRad(55);
    weaponHeat = 0;
    mapMarkerSize = 0.25f;
    offscreenTimer = 0;
    visualOverlay = false;
    kills = 0;
    pilotsRescued = 0;
}

void CModeController::clearMessages()
{
    statusText[0] = '\0';
    warningText[0] = '\0';
    statusTime = 0;
    warningTime = 0;
}

void wrapAngle(float& angle)
{
    const float fullTurn = degToRad(360);
    while (angle >= fullTurn)
        angle -= fullTurn;
    while (angle < 0)
        angle += fullTurn;
}
