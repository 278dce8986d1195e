// Whether an input device is still plugged in, by the system's list of input devices.
#pragma once

#include <string>

namespace Tz::OpenGL {

// CInputDeviceWatch: SDL 1.2 never notices a device going away, so the watch looks for the
// device's name in the kernel's list of input devices. It watches only a name the list held
// when the device was opened: sdl12-compat (over SDL 2) cleans names up ("Xbox 360 Controller"
// for the kernel's "Microsoft X-Box 360 pad"), and such a name is never in the list, so a
// device opened under it is taken as present for as long as it is open. A plain value; the
// list's text is read by the caller.
class CInputDeviceWatch {
public:
    CInputDeviceWatch() = default;  // watches nothing
    // name: the device's name as SDL gives it ("" for none); listAtOpen: the list's text when
    // it was opened ("" when it could not be read).
    CInputDeviceWatch(const std::string& name, const std::string& listAtOpen);

    bool watching() const { return !name.empty(); }
    // False only when the device is watched and the list no longer names it.
    bool present(const std::string& listNow) const;

private:
    std::string name;  // as the list names it; empty: not watched
};

// Whether the text of an input device list names a device: a line N: Name="name".
bool listsInputDevice(const std::string& deviceList, const std::string& name);

}  // namespace Tz::OpenGL
