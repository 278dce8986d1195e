// Process entry point: start-up, the main loop and shutdown. Command-line arguments are not used.
#include <cstdlib>

#include <SDL/SDL.h>

#include "app/Entry.h"
#include "game/Game.h"
#include "game/Options.h"

using Tz::OpenGL::CTzGLWindow;

namespace {
const char* const kCaption = "Veldraxis";
}

int main()
{
    printBanner(stdout);

    // A local copy sizes the window; the game loads its own working copy.
    COptions startOptions;
    startOptions.load();

    // Let SDL centre the window rather than place it where the environment says.
    unsetenv("SDL_VIDEO_WINDOW_POS");
    setenv("SDL_VIDEO_CENTERED", "1", 1);

    theWindow = CTzGLWindow::create(kCaption, startOptions.width, startOptions.height,
                                    startOptions.fullScreen);
    if (theWindow && theWindow->isOpen()) {
        installCallbacks(theWindow);
        theGame = new CGame(theWindow);

        // Remember the size and mode confirmed in the dialog right away.
        theGame->options->width = theWindow->getWidth();
        theGame->options->height = theWindow->getHeight();
        theGame->options->fullScreen = theWindow->isFullScreen();
        theGame->options->save();

        if (theWindow->isFullScreen())
            captureMouse(theWindow);

        theWindow->run();

        // The game first: its destructor still uses the audio and the options, while the
        // window's shuts SDL down.
        delete theGame;
        theGame = nullptr;
    }
    delete theWindow;  // also a window whose video mode was refused: SDL shuts down
    theWindow = nullptr;

    SDL_ShowCursor(1);
    return 0;
}
