// The window callbacks, mouse capture and the banner.
#include "app/Entry.h"

#include <SDL/SDL.h>

#include "game/Game.h"
#include "game/ModeController.h"

using namespace Tz::OpenGL;

CTzGLWindow* theWindow = nullptr;
CGame* theGame = nullptr;

namespace {

const char* const kVersion = "0.6.0 alpha";

void releaseMouse()
{
    theGame->modeController->mouseGrabbed = false;
    SDL_ShowCursor(1);
}

}  // namespace

// Capturing only hides the cursor and keeps the pointer at the centre (the craft recentres
// it every step); the input is never grabbed at the system level.
void captureMouse(CTzGLWindow* window)
{
    theGame->modeController->mouseGrabbed = true;
    window->warpMouseToCentre();
    SDL_ShowCursor(0);
}

void printBanner(std::FILE* out)
{
    std::fprintf(out, "\x1b[1;33;41m     Veldraxis      \x1b[0m\n");  // bold yellow on red
    std::fprintf(out, "Version %s\n\n", kVersion);
    std::fprintf(out, "  Remake of a classic by Korvelund\n");
    std::fprintf(out, "  Remade by Ryn, 2026\n");
}

void onFrame(CTzGLWindow*, CTzGLRenderer*) { theGame->frame(); }

void onKey(CTzGLWindow*, CTzGLRenderer*, bool, int) {}

void onMouse(CTzGLWindow* window, CTzGLRenderer*, MouseEventKind kind, MouseButton button, int,
             int)
{
    // The pointer's position plays no part: steering reads the keys, and a captured
    // pointer is recentred by the craft each step.
    if (kind == MouseEventKind::buttonDown && button == MouseButton::left) {
        theGame->modeController->setFireButton(true);
    } else if (kind == MouseEventKind::buttonDown && button == MouseButton::right) {
        if (theGame->modeController->mouseGrabbed)
            releaseMouse();
        else
            captureMouse(window);
    } else if (kind == MouseEventKind::buttonUp && button == MouseButton::left) {
        theGame->modeController->setFireButton(false);
    }
}

void installCallbacks(CTzGLWindow* window)
{
    window->setFrameCallback(onFrame);
    window->setKeyCallback(onKey);
    window->setMouseCallback(onMouse);
}
