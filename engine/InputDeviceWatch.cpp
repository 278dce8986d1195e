// Watching an input device through the system's list.
#include "engine/InputDeviceWatch.h"

namespace Tz::OpenGL {

// Keeps the name only when the opening list holds it; otherwise it stays empty and present()
// answers true for every later list.
CInputDeviceWatch::CInputDeviceWatch(const std::string& deviceName, const std::string& listAtOpen)
    : name(listsInputDevice(listAtOpen, deviceName) ? deviceName : std::string())
{
}

bool CInputDeviceWatch::present(const std::string& listNow) const
{
    return !watching() || listsInputDevice(listNow, name);
}

bool listsInputDevice(const std::string& deviceList, const std::string& name)
{
    // The closing quote and newline force a whole-name match: "Pad" is not found in N: Name="Pad
    // 2".
    return !name.empty() && deviceList.find("N: Name=\"" + name + "\"\n") != std::string::npos;
}

}  // namespace Tz::OpenGL
