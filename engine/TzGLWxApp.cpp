// Starting and stopping the toolkit around the display dialog.
#include "engine/TzGLWxApp.h"

#include <wx/init.h>

namespace Tz::OpenGL {

bool TzGLWxApp::start()
{
    // The toolkit takes the application object we install instead of creating a console one.
    wxApp::SetInstance(new TzGLWxApp);
    return wxInitialize();
}

void TzGLWxApp::stop() { wxUninitialize(); }

}  // namespace Tz::OpenGL
