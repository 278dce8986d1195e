// Reading and writing the options file.
#include "game/Options.h"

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

}  // namespace

COptions::COptions()
    : invertY(false), dust(false), terrainHD(false), width(-1), height(-1), fullScreen(true)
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

void COptions::load()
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
    }
    std::fclose(file);
}

void COptions::save() const
{
    char folder[kPathSize];
    char path[kPathSize];
    if (!buildPaths(folder, path) || !makeFolder(folder))
        return;
    FILE* file = std::fopen(path, "w");
    if (!file)
        return;

    std::fprintf(file, "%s %d\n", "graphics.dust", dust ? 1 : 0);
    std::fprintf(file, "%s %d\n", "graphics.terrainhd", terrainHD ? 1 : 0);
    std::fprintf(file, "%s %d\n", "controls.inverty", invertY ? 1 : 0);
    std::fprintf(file, "%s %d\n", "screen.width", width);
    std::fprintf(file, "%s %d\n", "screen.height", height);
    std::fprintf(file, "%s %d\n", "screen.full", fullScreen ? 1 : 0);
    std::fclose(file);
}
