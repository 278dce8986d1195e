// The toolkit's application object for the start-up dialog.
#pragma once

#include <wx/app.h>

namespace Tz::OpenGL {

// TzGLWxApp: lets the toolkit start without running a main loop of its own. The window
// shell starts the toolkit just before the display dialog and stops it right after; nothing
// of the toolkit outlives that. Has no behaviour of its own.
class TzGLWxApp : public wxApp {
public:
    static bool start();  // installs a TzGLWxApp as the toolkit's application and initialises it
    static void stop();   // shuts the toolkit down; the toolkit deletes the application object
};

}  // namespace Tz::OpenGL
