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

const COptions::Key COptions::kKeys[] = {
    // name                flag                      number             default, original, range
    {"graphics.dust",        &COptions::dust,          nullptr,                   0,  true,  0, 0},
    {"graphics.terrainhd",   &COptions::terrainHD,     nullptr,                   0,  true,  0, 0},
    {"controls.inverty",     &COptions::invertY,       nullptr,                   0,  true,  0, 0},
    {"screen.width",         nullptr,                  &COptions::width,          -1, true,  0, 0},
    {"screen.height",        nullptr,                  &COptions::height,         -1, true,  0, 0},
    {"screen.full",          &COptions::fullScreen,    nullptr,                   1,  true,  0, 0},
    {"controls.mouse",       &COptions::mouseSteering, nullptr,                   1,  false, 0, 1},
    {"controls.mousesens",   nullptr,                  &COptions::mouseSensitivity,
     kDefaultMouseSensitivity, false, kMinMouseSensitivity, kMaxMouseSensitivity},
    {"controls.joydeadzone", nullptr,                  &COptions::joyDeadzone,
     kDefaultJoyDeadzone, false, kMinJoyDeadzone, kMaxJoyDeadzone},
    {"graphics.quality",     nullptr,                  &COptions::quality,
     QualityAuto, false, QualityFast, QualityAuto},
    {"audio.music",          nullptr,                  &COptions::musicVolume,
     kMaxVolume, false, kMinVolume, kMaxVolume},
    {"audio.effects",        nullptr,                  &COptions::effectsVolume,
     kMaxVolume, false, kMinVolume, kMaxVolume},
};

COptions::COptions() : unsavedReported(false)
{
    for (const Key& key : kKeys) {
        if (key.flag)
            this->*key.flag = key.defaultValue != 0;
        else
            this->*key.number = key.defaultValue;
    }
}

float COptions::volumeGain(int level)
{
    const float fraction = float(level) / kMaxVolume;
    return fraction * fraction;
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
    if (!persistent || !buildPaths(folder, path))
        return;
    FILE* file = std::fopen(path, "r");
    if (!file)
        return;
    readFrom(file, reportBadValues);
    std::fclose(file);
}

void COptions::readText(const std::string& text)
{
    if (text.empty())
        return;  // fmemopen refuses an empty buffer; nothing to read either way
    FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!file)
        return;
    readFrom(file, false);
    std::fclose(file);
}

std::string COptions::text() const
{
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* file = open_memstream(&buffer, &size);
    if (!file)
        return std::string();
    writeTo(file);
    std::fclose(file);
    std::string text(buffer, size);
    std::free(buffer);
    return text;
}

void COptions::readFrom(FILE* file, bool reportBadValues)
{
    char line[kLineSize];
    while (std::fgets(line, sizeof line, file)) {
        char key[kLineSize] = "";
        char value[kLineSize] = "";
        std::sscanf(line, "%511s %511s", key, value);

        for (const Key& setting : kKeys) {
            if (std::strcmp(key, setting.name) != 0)
                continue;
            int number;
            if (setting.original)
                number = setting.flag ? int(isOn(value)) : std::atoi(value);
            else
                number = readChecked(key, value, setting.lowest, setting.highest,
                                     setting.defaultValue, reportBadValues);
            if (setting.flag)
                this->*setting.flag = number != 0;
            else
                this->*setting.number = number;
        }
    }
}

void COptions::writeTo(FILE* file) const
{
    for (const Key& setting : kKeys) {
        const int number = setting.flag ? int(this->*setting.flag) : this->*setting.number;
        if (setting.original || number != setting.defaultValue)
            std::fprintf(file, "%s %d\n", setting.name, number);
    }
}

void COptions::save() const
{
    if (!persistent)
        return;
    char folder[kPathSize];
    char path[kPathSize];
    FILE* file = nullptr;
    if (buildPaths(folder, path) && makeFolder(folder))
        file = std::fopen(path, "w");
    bool written = false;
    if (file) {
        writeTo(file);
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
