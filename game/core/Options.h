// The settings that persist between runs, and their text file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "game/core/KeyActions.h"

// COptions: screen size and mode, two graphics switches and the picture's quality, the
// steering inversion, the mouse and joystick settings, the music and effects volumes, and the
// key bound to each action (KeyActions.h). The
// program entry loads a copy to size the window; the game object owns the working copy, which
// the title menu changes and which is saved after start-up, when the player leaves a menu page
// that changed it, and again at exit. The file is "veldraxis.options" in the user's
// configuration folder ($XDG_CONFIG_HOME, else $HOME/.config), one "key value" line per setting
// of kKeys: always a line for each original setting, and a line for a later one only when it
// differs from its default, so a file of an older version reads the same and is written the
// same. Never fails: a missing or unreadable file leaves the values as they are, a file that
// cannot be written is kept as it was and the first such save says so on standard error. A later
// setting outside its range is reported with one line on standard output and takes its default.
// A key binding is a line "keys.<action> <SDL 1.2 key symbol>", written only when it is not the
// action's default key; an unknown action, a number that is no key an action may take, or a
// key another action of the same context holds is reported likewise and the default kept.
class COptions {
public:
    static const std::size_t kPathSize = 512;  // bytes, terminator included, for folder and file path
    // The longest side of a window, in pixels: the command line's and the display dialog's too.
    static constexpr int kLargestSide = 16777216;

    // Mouse and joystick settings: ranges and defaults
    static constexpr int kMinMouseSensitivity = 1;
    static constexpr int kMaxMouseSensitivity = 100;
    static constexpr int kDefaultMouseSensitivity = 10;
    static constexpr int kMinJoyDeadzone = 0;          // percent of full deflection
    static constexpr int kMaxJoyDeadzone = 90;
    static constexpr int kDefaultJoyDeadzone = 15;

    // "audio.music" and "audio.effects": volume levels; the default is the full volume
    static constexpr int kMinVolume = 0;   // silent: no sound is started
    static constexpr int kMaxVolume = 10;
    // A level's gain on the design's volume: (level / kMaxVolume)^2, so that equal steps of
    // the level sound like equal steps to the ear; 1 at the default.
    static float volumeGain(int level);

    // "graphics.quality": which picture the levels draw
    enum Quality {
        QualityFast = 0,  // the lighter picture
        QualityFull = 1,  // the design's picture at the window's resolution, always
        QualityAuto = 2,  // full while frames keep up; else a lower-resolution 3D view
    };

    // One setting of the file. An original setting (one of the first version's) is always
    // written and read leniently: a flag is on only for the text "1", a number is read from its
    // leading digits (as atoi) and takes its default, quietly, outside lowest to highest. A
    // later one is written only when it differs from its default and must be a whole number
    // from lowest to highest (a flag: 0 or 1).
    struct Key {
        const char* name;           // the key in the file
        bool COptions::*flag;       // the setting when it is a flag, else null
        int COptions::*number;      // the setting when it is a number, else null
        int defaultValue;           // a flag's as 0 or 1
        bool original;
        int lowest, highest;        // a number's range (its default is taken outside it)
    };
    static const Key kKeys[];  // every setting, in the order of the file

    COptions();  // every setting at its default (kKeys)

    // Reads the file if it exists; settings not in it keep their values. reportBadValues:
    // print the line for a setting out of range (a second reading of the same file need not).
    void load(bool reportBadValues = true);
    // Creates the folder if missing, then replaces the file with the settings as kKeys says
    // (written beside it and renamed over it: a failure keeps the old file whole); the first
    // failure prints "Unable to save the options in FOLDER".
    void save() const;
    // The file's text as save() writes it ("" only when memory ran out), and a reading of
    // such a text as load() reads the file (quietly): a recording keeps the settings it was
    // made with this way.
    std::string text() const;
    void readText(const std::string& text);

    // Fills the folder and the file path; false (nothing usable) when the environment gives
    // no folder or either path would not fit in kPathSize.
    static bool buildPaths(char (&folder)[kPathSize], char (&file)[kPathSize]);

    bool invertY;     // invert the vertical steering axis
    bool dust;        // floating dust particles in the levels
    bool terrainHD;   // use the high-detail terrain
    int width;        // pixels, 1 to kLargestSide; -1 = the largest full-screen mode
    int height;       // pixels, 1 to kLargestSide; -1 as for width
    bool fullScreen;  // open the window full screen
    bool mouseSteering;    // "controls.mouse": a captured mouse steers the craft
    int mouseSensitivity;  // "controls.mousesens": a pointer offset of 200 / this many pixels
                           // in one step asks for a held key's turn or pitch
    int joyDeadzone;       // "controls.joydeadzone": percent of a stick's full deflection
                           // that does nothing
    int quality;           // "graphics.quality": a Quality
    int musicVolume;       // "audio.music": kMinVolume..kMaxVolume
    int effectsVolume;     // "audio.effects": kMinVolume..kMaxVolume
    KeyBindings keys;      // "keys.<action>": the key symbol bound to each action
    // False for settings that are not the player's (a recording's): load() and save() then
    // leave the player's file alone.
    bool persistent = true;

private:
    void readFrom(std::FILE* file, bool reportBadValues);  // the lines of a file, as load()
    void writeTo(std::FILE* file) const;                    // the lines save() writes

    mutable bool unsavedReported;  // a failed save has been reported; later ones stay quiet
};
