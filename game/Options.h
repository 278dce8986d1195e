// The six settings that persist between runs, and their text file.
#pragma once

#include <cstddef>

// COptions: screen size and mode, two graphics switches and the steering inversion.
// The program entry loads a copy to size the window; the game object owns the working copy,
// which the title menu changes and which is saved after start-up and again at exit.
// The file is "veldraxis.options" in the user's configuration folder ($XDG_CONFIG_HOME, else
// $HOME/.config), one "key value" line per setting. Never reports an error: a missing or
// unreadable file leaves the values as they are, a file that cannot be written is skipped.
class COptions {
public:
    static const std::size_t kPathSize = 512;  // bytes, terminator included, for folder and file path

    COptions();  // the defaults: no inversion, no dust, normal terrain, -1 x -1, full screen

    void load();        // reads the file if it exists; settings not in it keep their values
    void save() const;  // creates the folder if missing, then writes all six settings

    // Fills the folder and the file path; false (nothing usable) when the environment gives
    // no folder or either path would not fit in kPathSize.
    static bool buildPaths(char (&folder)[kPathSize], char (&file)[kPathSize]);

    bool invertY;     // invert the vertical steering axis
    bool dust;        // floating dust particles in the levels
    bool terrainHD;   // use the high-detail terrain
    int width;        // window width in pixels; -1 = the largest full-screen mode
    int height;       // window height in pixels; -1 as for width
    bool fullScreen;  // open the window full screen
};
