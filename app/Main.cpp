// Process entry point: the program with the real window and main loop. Command-line arguments
// are not used.
#include "app/Entry.h"

using Tz::OpenGL::CTzGLWindow;

int main()
{
    return runProgram(CTzGLWindow::create, [](CTzGLWindow* window) { window->run(); });
}
