// The engine's window, created through the display dialog: the only part of the window that
// starts the dialog toolkit, kept apart so that only what runs the dialog links the toolkit.
#include "engine/TzGLWindow.h"

#include <cstdio>

#include "engine/TzGLDisplayOffer.h"
#include "engine/TzGLOptionsDialog.h"
#include "engine/TzGLWxApp.h"

namespace Tz::OpenGL {

CTzGLWindow* CTzGLWindow::create(const char* caption, int width, int height, bool fullScreen,
                                  const char* iconPath, bool* cancelled)
{
    if (cancelled)
        *cancelled = false;
    if (!startSdl(""))
        return nullptr;
    const CTzGLDisplayOffer offer(SDL_ListModes(nullptr, SDL_FULLSCREEN | SDL_HWSURFACE), width,
                                  height);

    // A toolkit that failed to start cannot be shut down again: leave it as it is.
    if (!TzGLWxApp::start()) {
        std::fprintf(stderr, "Unable to start the display dialog\n");
        SDL_Quit();
        return nullptr;
    }
    CTzGLWindow* window = nullptr;
    {
        TzGLOptionsDialog dialog(nullptr);
        dialog.fullScreen = fullScreen;
        dialog.width = offer.width;
        dialog.height = offer.height;
        dialog.modes = offer.modes;
        dialog.selectedIndex = offer.selectedIndex;
        if (dialog.run())
            window = new CTzGLWindow(caption, dialog.width, dialog.height, dialog.fullScreen,
                                     iconPath);
        else if (cancelled)
            *cancelled = true;
    }
    TzGLWxApp::stop();
    if (!window)
        SDL_Quit();
    return window;
}

}  // namespace Tz::OpenGL
