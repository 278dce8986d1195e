// Reading and writing the options file.
#include "game/core/Options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

const char kFileName[] = "veldraxis.options";
const int kLineSize = 512;  // bytes per line read, terminator included

// Creates the folder and any missing parents (mode 0700, as for a private settings folder).
bool makeFolder(const char* folder)
{
    char partial[COptions::kPathSize];
    std::snprintf(partial, sizeof partial, "%s", folder);  // fits: built in a buffer this size
    for (char* slash = std::strchr(partial + 1, '/'); slash; slash = std::strchr(slash + 1, '/')) {
        *slash = '\0';
        if (mkdir(partial, 0700) != 0 && errno != EEXIST)
            return false;
        *slash = '/';
    }
    return mkdir(partial, 0700) == 0 || errno == EEXIST;
}

// A boolean setting is on only for the exact text "1".
bool isOn(const char* value) { return std::strcmp(value, "1") == 0; }

// A setting that came later: a whole decimal number from lowest to highest, else its default
// with a line saying so (an older version never wrote the key, so a bad value is a hand edit).
int readChecked(const char* key, const char* value, int lowest, int highest, int fallback,
                bool report)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value, &end, 10);
    if (end != value && *end == '\0' && errno == 0 && number >= lowest && number <= highest)
        return int(number);
    if (report)
        std::printf("Option %s \"%s\" is not a number from %d to %d: using %d\n", key,
                    value, lowest, highest, fallback);
    return fallback;
}

}  // namespace

COptions::COptions()
    : invertY(false), dust(false), terrainHD(false), width(-1), height(-1), fullScreen(true),
      mouseSteering(true), mouseSensitivity(kDefaultMouseSensitivity),
      joyDeadzone(kDefaultJoyDeadzone), unsavedReported(false)
{
}

bool COptions::buildPaths(char (&folder)[kPathSize], char (&file)[kPathSize])
{
    // The XDG rule: an unset, empty or relative XDG_CONFIG_HOME means $HOME/.config.
    const char* config = std::getenv("XDG_CONFIG_HOME");
    int length;
    if (config && config[0] == '/') {
        length = std::snprintf(folder, kPathSize, "%s", config);
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] == '\0')
            return false;
        length = std::snprintf(folder, kPathSize, "%s/.config", home);
    }
    // A truncated path would name some other folder: refuse it rather than use it.
    if (length < 0 || static_cast<std::size_t>(length) >= kPathSize)
        return false;
    length = std::snprintf(file, kPathSize, "%s/%s", folder, kFileName);
    return length >= 0 && static_cast<std::size_t>(length) < kPathSize;
}

void COptions::load(bool reportBadValues)
{
    char folder[kPathSize];
    char path[kPathSize];
    if (!buildPaths(folder, path))
        return;
    FILE* file = std::fopen(path, "r");
    if (!file)
        return;

    char line[kLineSize];
    while (std::fgets(line, sizeof line, file)) {
        char key[kLineSize] = "";
        char value[kLineSize] = "";
        std::sscanf(line, "%511s %511s", key, value);

        if (std::strcmp(key, "graphics.dust") == 0)
            dust = isOn(value);
        else if (std::strcmp(key, "graphics.terrainhd") == 0)
            terrainHD = isOn(value);
        else if (std::strcmp(key, "controls.inverty") == 0)
            invertY = isOn(value);
        else if (std::strcmp(key, "screen.full") == 0)
            fullScreen = isOn(value);
        else if (std::strcmp(key, "screen.width") == 0)
            width = std::atoi(value);
        else if (std::strcmp(key, "screen.height") == 0)
            height = std::atoi(value);
        else if (std::strcmp(key, "controls.mouse") == 0)
            mouseSteering = readChecked(key, value, 0, 1, 1, reportBadValues) == 1;
        else if (std::strcmp(key, "controls.mousesens") == 0)
            mouseSensitivity = readChecked(key, value, kMinMouseSensitivity,
                                           kMaxMouseSensitivity, kDefaultMouseSensitivity,
                                           reportBadValues);
        else if (std::strcmp(key, "controls.joydeadzone") == 0)
            joyDeadzone = readChecked(key, value, kMinJoyDeadzone, kMaxJoyDeadzone,
                                      kDefaultJoyDeadzone,
                                      reportBadValues);
    }
    std::fclose(file);
}

void COptions::save() const
{
    char folder[kPathSize];
    char path[kPathSize];
    FILE* file = nullptr;
    if (buildPaths(folder, path) && makeFolder(folder))
        file = std::fopen(path, "w");
    bool written = false;
    if (file) {
        std::fprintf(file, "%s %d\n", "graphics.dust", dust ? 1 : 0);
        std::fprintf(file, "%s %d\n", "graphics.terrainhd", terrainHD ? 1 : 0);
        std::fprintf(file, "%s %d\n", "controls.inverty", invertY ? 1 : 0);
        std::fprintf(file, "%s %d\n", "screen.width", width);
        std::fprintf(file, "%s %d\n", "screen.height", height);
        std::fprintf(file, "%s %d\n", "screen.full", fullScreen ? 1 : 0);
        if (!mouseSteering)
            std::fprintf(file, "%s %d\n", "controls.mouse", 0);
        if (mouseSensitivity != kDefaultMouseSensitivity)
            std::fprintf(file, "%s %d\n", "controls.mousesens", mouseSensitivity);
        if (joyDeadzone != kDefaultJoyDeadzone)
            std::fprintf(file, "%s %d\n", "controls.joydeadzone", joyDeadzone);
        written = !std::ferror(file);
        written = std::fclose(file) == 0 && written;  // a full disk may show only at the flush
    }
    // The game saves after start-up and again at exit: one line says it once.
    if (!written && !unsavedReported) {
        std::fprintf(stderr, "Unable to save the options in %s\n",
                     buildPaths(folder, path) ? folder : "a configuration folder (no usable path)");
        unsavedReported = true;
    }
}
