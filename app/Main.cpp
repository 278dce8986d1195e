// Process entry point: the program with the real window and main loop. Command-line arguments
// are not used.
#include "app/Entry.h"
#include "game/MediaFolder.h"

using Tz::OpenGL::CTzGLWindow;

namespace {
// The window manager's icon, found like every other media file.
const char* const kIconPath = "media/icons/veldraxis.tga";
}

int main()
{
    const std::string iconPath = CMediaFolder().path(kIconPath);
    return runProgram(
        [&iconPath](const char* caption, int width, int height, bool fullScreen) {
            return CTzGLWindow::create(caption, width, height, fullScreen, iconPath.c_str());
        },
        [](CTzGLWindow* window) { window->run(); });
}
