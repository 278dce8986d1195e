// Keeps the OpenGL driver a test loaded in memory until the process ends.
#pragma once

// Mesa unloads its DRI driver when the window's display closes. Memory the driver still holds
// then loses its last reference, and LeakSanitizer reports it with stack frames in a module
// that no longer exists, which no suppression can name. Pinned, the driver stays mapped: its
// process-lifetime caches stay reachable and anything it does leak carries the driver's name.
// Call once a GL context exists.
void pinLoadedGlDrivers();

// True once an OpenGL driver is loaded in this process (settings it reads once are then fixed).
bool glDriverLoaded();
