// Reading and writing the options file.
#include "game/core/Options.h"

#include "engine/TzGLUserFolders.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char kFileName[] = "veldraxis.options";
const int kLineSize = 512;  // bytes per line read, terminator included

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

// An original number: its leading digits, as the first version read them with atoi; outside
// lowest to highest, or past a long, its default (a hand edit, or a received recording's
// header, never asks for what the game would not open).
int readLenient(const char* value, int lowest, int highest, int fallback)
{
    errno = 0;
    const long number = std::strtol(value, nullptr, 10);
    return errno == 0 && number >= lowest && number <= highest ? int(number) : fallback;
}

const char kKeyPrefix[] = "keys.";  // a key binding's line: "keys.<action> <key symbol>"
const std::size_t kKeyPrefixLength = sizeof kKeyPrefix - 1;

// A "keys.<action>" line: the key symbol, if it is one an action may take.
void readKeyBinding(KeyBindings& keys, const char* key, const char* value, bool report)
{
    const char* actionName = key + kKeyPrefixLength;
    for (int action = 0; action < kKeyActionCount; ++action) {
        if (std::strcmp(actionName, kKeyActions[action].name) != 0)
            continue;
        char* end = nullptr;
        errno = 0;
        const long number = std::strtol(value, &end, 10);
        if (end != value && *end == '\0' && errno == 0 && number >= 0 && number < 1 << 16 &&
            isBindableKey(int(number))) {
            keys[action] = int(number);
        } else {
            keys[action] = kKeyActions[action].defaultKey;
            if (report)
                std::printf("Option %s \"%s\" is not a key: using %d\n", key, value,
                            kKeyActions[action].defaultKey);
        }
        return;
    }
    if (report)
        std::printf("Option %s is not an action: ignored\n", key);
}

// Two actions of a shared context on one key would both act on it: the one that is not on
// its default key gets its default back, the later one in the table when both are moved.
// Defaults never clash, and an action once back on its default stays there, so this ends.
void settleKeyClashes(KeyBindings& keys, bool report)
{
    for (int action = 0; action < kKeyActionCount; ++action) {
        const int other = actionUsingKey(keys, action, keys[action]);
        if (other < 0)
            continue;
        const auto atDefault = [&keys](int a) { return keys[a] == kKeyActions[a].defaultKey; };
        int moved = action;
        if (atDefault(action) || (other > action && !atDefault(other)))
            moved = other;
        const int holder = moved == action ? other : action;
        if (atDefault(moved))
            continue;  // two defaults never clash
        if (report)
            std::printf("Option %s%s %d is the key of %s%s: using %d\n", kKeyPrefix,
                        kKeyActions[moved].name, keys[moved], kKeyPrefix,
                        kKeyActions[holder].name, kKeyActions[moved].defaultKey);
        keys[moved] = kKeyActions[moved].defaultKey;
        action = -1;  // look again from the start: the default may meet a moved key
    }
}

}  // namespace

const COptions::Key COptions::kKeys[] = {
    // name                flag                      number             default, original, range
    {"graphics.dust",        &COptions::dust,          nullptr,                   0,  true,  0, 0},
    {"graphics.terrainhd",   &COptions::terrainHD,     nullptr,                   0,  true,  0, 0},
    {"controls.inverty",     &COptions::invertY,       nullptr,                   0,  true,  0, 0},
    {"screen.width",         nullptr,                  &COptions::width,
     -1, true, 1, kLargestSide},
    {"screen.height",        nullptr,                  &COptions::height,
     -1, true, 1, kLargestSide},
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

COptions::COptions() : keys(defaultKeyBindings()), unsavedReported(false)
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
    const std::string config = Tz::OpenGL::CTzGLUserFolders::resolve("XDG_CONFIG_HOME", ".config");
    if (config.empty())
        return false;
    // A truncated path would name some other folder: refuse it rather than use it.
    int length = std::snprintf(folder, kPathSize, "%s", config.c_str());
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
    const bool failed = std::ferror(file) != 0;
    std::string text;
    if (std::fclose(file) == 0 && !failed)  // out of memory: nothing rather than part
        text.assign(buffer, size);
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
        if (std::strncmp(key, kKeyPrefix, kKeyPrefixLength) == 0) {
            readKeyBinding(keys, key, value, reportBadValues);
            continue;
        }

        for (const Key& setting : kKeys) {
            if (std::strcmp(key, setting.name) != 0)
                continue;
            int number;
            if (setting.original)
                number = setting.flag ? int(isOn(value))
                                      : readLenient(value, setting.lowest, setting.highest,
                                                    setting.defaultValue);
            else
                number = readChecked(key, value, setting.lowest, setting.highest,
                                     setting.defaultValue, reportBadValues);
            if (setting.flag)
                this->*setting.flag = number != 0;
            else
                this->*setting.number = number;
        }
    }
    settleKeyClashes(keys, reportBadValues);
}

void COptions::writeTo(FILE* file) const
{
    for (const Key& setting : kKeys) {
        const int number = setting.flag ? int(this->*setting.flag) : this->*setting.number;
        if (setting.original || number != setting.defaultValue)
            std::fprintf(file, "%s %d\n", setting.name, number);
    }
    for (int action = 0; action < kKeyActionCount; ++action)
        if (keys[action] != kKeyActions[action].defaultKey)
            std::fprintf(file, "%s%s %d\n", kKeyPrefix, kKeyActions[action].name, keys[action]);
}

void COptions::save() const
{
    if (!persistent)
        return;
    char folder[kPathSize];
    char path[kPathSize];
    // Never truncated in place: a full disk or a kill mid-write keeps the old file whole. The
    // text always holds the original settings' lines; empty, it could not be made.
    const std::string contents = text();
    const bool written = !contents.empty() && buildPaths(folder, path) &&
                         Tz::OpenGL::CTzGLUserFolders::make(folder) &&
                         Tz::OpenGL::CTzGLUserFolders::replaceFile(path, contents);
    // The game saves after start-up and again at exit: one line says it once.
    if (!written && !unsavedReported) {
        std::fprintf(stderr, "Unable to save the options in %s\n",
                     buildPaths(folder, path) ? folder : "a configuration folder (no usable path)");
        unsavedReported = true;
    }
}
