// Process entry point: reads the command line, then runs the program with the real window
// (through the display dialog, or straight away with --no-dialog) and the real main loop.
#include "app/CommandLine.h"
#include "app/Entry.h"
#include "game/core/MediaFolder.h"
#include "game/core/MediaTable.h"

using Tz::OpenGL::CTzGLWindow;

namespace {
// The window manager's icon, found like every other media file.
#define ICON_PATH(field, path, format, width, height, seed, recipe) "media/" path
const char* const kIconPath = VELDRAXIS_WINDOW_ICON_FILES(ICON_PATH);
#undef ICON_PATH
}

int main(int argc, char** argv)
{
    const CommandLine commandLine = parseCommandLine(argc, argv);
    if (commandLine.action != CommandLine::Run)
        return answerCommandLine(commandLine, stdout, stderr);

    const std::string iconPath = CMediaFolder().path(kIconPath);
    return runProgram(
        [&](const char* caption, int width, int height, bool fullScreen, bool& cancelled) {
            return commandLine.noDialog
                       ? CTzGLWindow::open(caption, width, height, fullScreen, iconPath.c_str())
                       : CTzGLWindow::create(caption, width, height, fullScreen, iconPath.c_str(),
                                             &cancelled);
        },
        [](CTzGLWindow* window) { window->run(); },
        commandLine);
}
