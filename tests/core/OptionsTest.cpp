// The options file: where it lives, how its lines are read, what a save writes.
#include "game/core/Options.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <SDL/SDL_keysym.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every test gets its own configuration folder through XDG_CONFIG_HOME.
class OptionsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(scratch.path().empty());
        root = scratch.path();
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        const char* home = std::getenv("HOME");
        savedHome = home ? home : "";
    }
    void TearDown() override
    {
        unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", savedHome.c_str(), 1);
    }

    fs::path file() const { return root / "veldraxis.options"; }
    void write(const std::string& text) const { std::ofstream(file()) << text; }
    static std::string read(const fs::path& path)
    {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestFolder scratch;
    fs::path root;  // the scratch folder's path
    std::string savedHome;
};

// While one lives, no file this process writes may grow past `bytes`; a write past them fails
// (EFBIG) as on a full disk, instead of the signal that would end the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved);
        savedSignal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedSignal);
    }

private:
    rlimit saved{};
    void (*savedSignal)(int) = nullptr;
};

// What f wrote on standard error, through a pipe: gtest's capture writes into a file, which a
// FileSizeLimit would cut short.
template <class F>
std::string standardErrorOf(F f)
{
    int ends[2];
    if (pipe(ends) != 0)
        return "no pipe";
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    dup2(ends[1], STDERR_FILENO);
    close(ends[1]);
    f();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::string text;
    char buffer[256];
    for (ssize_t count; (count = ::read(ends[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(count));
    close(ends[0]);
    return text;
}

// A path of exactly `length` characters under `base`, made of short components so that every
// prefix is a legal folder name.
std::string pathOfLength(const std::string& base, std::size_t length)
{
    std::string path = base + '/';  // inside base, never a sibling with a longer name
    while (path.size() < length)
        path += (path.size() % 16 == 0) ? '/' : 'd';
    return path;
}

}  // namespace

TEST_F(OptionsFile, MissingFileKeepsDefaults)
{
    COptions options;
    options.load();
    EXPECT_FALSE(options.invertY);
    EXPECT_FALSE(options.dust);
    EXPECT_FALSE(options.terrainHD);
    EXPECT_EQ(options.width, -1);
    EXPECT_EQ(options.height, -1);
    EXPECT_TRUE(options.fullScreen);
}

TEST_F(OptionsFile, SwitchIsOnOnlyForTheTextOne)
{
    struct Case { const char* value; bool on; };
    const Case cases[] = {{"1", true}, {"0", false}, {"yes", false}, {"true", false},
                          {"01", false}, {"1x", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        write(std::string("graphics.dust ") + c.value + "\ncontrols.inverty " + c.value +
              "\ngraphics.terrainhd " + c.value + "\nscreen.full " + c.value + "\n");
        COptions options;
        options.dust = options.invertY = options.terrainHD = options.fullScreen = !c.on;
        options.load();
        EXPECT_EQ(options.dust, c.on);
        EXPECT_EQ(options.invertY, c.on);
        EXPECT_EQ(options.terrainHD, c.on);
        EXPECT_EQ(options.fullScreen, c.on);
    }
}

// A side is read from its leading digits; what the command line would not take (1 to
// 16777216) reads as -1, the largest mode, never a window of no size: from the options file
// and from a recording's header alike.
TEST_F(OptionsFile, SizeReadsLeadingDigitsAndOutOfRangeAsTheLargestMode)
{
    struct Case { const char* value; int side; };
    const Case cases[] = {{"1024", 1024},    {"800px", 800},       {"-1", -1},
                          {"1", 1},          {"16777216", 16777216}, {"  640  ", 640},
                          {"abc", -1},       {"", -1},             {"0", -1},
                          {"-7", -1},        {"16777217", -1},     {"2147483648", -1},
                          {"-99999999999999999999", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string width = std::string("screen.width ") + c.value + "\nscreen.height 768\n";
        const std::string height = std::string("screen.width 640\nscreen.height ") + c.value + "\n";
        write(width);
        COptions fromFile;
        fromFile.load();
        EXPECT_EQ(fromFile.width, c.side);
        EXPECT_EQ(fromFile.height, 768);
        COptions fromRecording;
        fromRecording.readText(height);
        EXPECT_EQ(fromRecording.width, 640);
        EXPECT_EQ(fromRecording.height, c.side);
    }
}

TEST_F(OptionsFile, LaterLineWinsAndUnknownOrCapitalisedKeysAreIgnored)
{
    write("screen.height 600\n"
          "Screen.Width 1600\n"
          "screen.width 1024\n"
          "\n"
          "sound.volume 3\n"
          "SCREEN.FULL 0\n"
          "screen.width 1280\n");
    COptions options;
    options.load();
    EXPECT_EQ(options.width, 1280);
    EXPECT_EQ(options.height, 600);
    EXPECT_TRUE(options.fullScreen);
}

TEST_F(OptionsFile, LastLineWithoutNewlineIsRead)
{
    write("screen.full 0\nscreen.height 720");
    COptions options;
    options.load();
    EXPECT_FALSE(options.fullScreen);
    EXPECT_EQ(options.height, 720);
}

TEST_F(OptionsFile, SaveWritesSixLinesInOrderAndLoadsBack)
{
    COptions saved;
    saved.width = 800;
    saved.height = 600;
    saved.fullScreen = false;
    saved.terrainHD = true;
    saved.save();
    EXPECT_EQ(read(file()),
              "graphics.dust 0\n"
              "graphics.terrainhd 1\n"
              "controls.inverty 0\n"
              "screen.width 800\n"
              "screen.height 600\n"
              "screen.full 0\n");

    COptions loaded;
    loaded.load();
    EXPECT_EQ(loaded.width, 800);
    EXPECT_EQ(loaded.height, 600);
    EXPECT_FALSE(loaded.fullScreen);
    EXPECT_TRUE(loaded.terrainHD);
}

TEST_F(OptionsFile, SaveCreatesMissingConfigurationFolder)
{
    const fs::path nested = root / "a" / "b";
    setenv("XDG_CONFIG_HOME", nested.c_str(), 1);
    COptions().save();
    EXPECT_TRUE(fs::exists(nested / "veldraxis.options"));
}

// A folder that cannot be made (its parent is a plain file; root may write anywhere else):
// the game saves at start-up and at exit, and one line says the options were not saved.
TEST_F(OptionsFile, UnwritableFolderIsReportedOnceAndWritesNothing)
{
    std::ofstream(root / "plain") << "a file, not a folder\n";
    const fs::path folder = root / "plain" / "config";
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    COptions options;
    ::testing::internal::CaptureStderr();
    options.save();
    options.save();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "Unable to save the options in " + folder.string() + "\n");

    setenv("XDG_CONFIG_HOME", root.c_str(), 1);  // writable again: saved, and nothing said
    ::testing::internal::CaptureStderr();
    options.save();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(fs::exists(file()));
}

// The disk fills while the options are saved (here: no file may grow past 32 bytes, and a
// write past that fails as on a full disk): the file keeps every setting and binding it had,
// no partial file is left beside it, and one line says the options were not saved.
TEST_F(OptionsFile, ASaveThatCannotBeWrittenWholeKeepsTheFileAsItWas)
{
    COptions saved;
    saved.width = 1024;
    saved.height = 768;
    saved.fullScreen = false;
    saved.musicVolume = 4;
    saved.keys[KeyTurnLeft] = SDLK_k;
    saved.save();
    const std::string before = read(file());
    ASSERT_GT(before.size(), 100u);

    COptions changed = saved;
    changed.width = 640;
    changed.keys[KeyTurnLeft] = SDLK_j;
    std::string said;
    {
        const FileSizeLimit full(32);
        said = standardErrorOf([&] { changed.save(); });
    }
    EXPECT_EQ(said, "Unable to save the options in " + root.string() + "\n");
    EXPECT_EQ(read(file()), before);
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(root))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"veldraxis.options"});

    changed.save();  // room again: replaced whole
    COptions loaded;
    loaded.load();
    EXPECT_EQ(loaded.width, 640);
    EXPECT_EQ(loaded.keys[KeyTurnLeft], SDLK_j);
    EXPECT_EQ(loaded.musicVolume, 4);
}

TEST_F(OptionsFile, WithoutXdgFolderTheFileLivesInHomeDotConfig)
{
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/folder"}) {
        SCOPED_TRACE(xdg ? xdg : "(unset)");
        if (xdg)
            setenv("XDG_CONFIG_HOME", xdg, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        setenv("HOME", root.c_str(), 1);
        COptions options;
        options.width = 1024;
        options.save();
        EXPECT_NE(read(root / ".config" / "veldraxis.options").find("screen.width 1024\n"),
                  std::string::npos);
        fs::remove_all(root / ".config");
    }
}

// A path that does not fit its buffer must not be cut short: the shortened path names a
// different file, which may exist and belong to something else.
TEST_F(OptionsFile, PathTooLongForBufferIsNeitherReadNorWritten)
{
    struct Case { const char* variable; std::size_t length; };
    const std::size_t size = COptions::kPathSize;
    const Case cases[] = {
        {"XDG_CONFIG_HOME", size},   // the folder alone overflows
        {"XDG_CONFIG_HOME", size - 12},  // the folder fits, the file name does not
        {"HOME", size - 6},          // home fits, home + "/.config" does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.variable) + " of " + std::to_string(c.length));
        const std::string value = pathOfLength(root.string(), c.length);
        const bool fromHome = std::string(c.variable) == "HOME";
        const std::string folder = fromHome ? value + "/.config" : value;
        // The file a build that truncates would use, holding a value it would read.
        const std::string file = folder + "/veldraxis.options";
        const fs::path twin = folder.size() < size ? file.substr(0, size - 1)
                                                   : folder.substr(0, size - 1) + "/veldraxis.options";
        fs::create_directories(twin.parent_path());
        std::ofstream(twin) << "screen.width 321\n";

        if (fromHome)
            unsetenv("XDG_CONFIG_HOME");
        setenv(c.variable, value.c_str(), 1);
        char folderPath[COptions::kPathSize];
        char filePath[COptions::kPathSize];
        EXPECT_FALSE(COptions::buildPaths(folderPath, filePath));
        COptions options;
        options.load();
        EXPECT_EQ(options.width, -1);
        options.width = 999;
        options.save();
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);

        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file()) {
                EXPECT_EQ(read(entry.path()), "screen.width 321\n") << entry.path();
            }
        }
        for (const auto& entry : fs::directory_iterator(root))
            fs::remove_all(entry.path());
    }
}

// The mouse and joystick settings came later: a file without them reads their defaults, and
// a save writes them only when they differ, so the six lines an older version wrote stay the
// same file.
TEST_F(OptionsFile, ControlSettingsAreWrittenOnlyWhenTheyDifferFromTheirDefaults)
{
    const std::string sixLines = "graphics.dust 0\ngraphics.terrainhd 0\ncontrols.inverty 1\n"
                                 "screen.width 800\nscreen.height 600\nscreen.full 0\n";
    write(sixLines);
    COptions options;
    options.load();
    EXPECT_TRUE(options.mouseSteering);
    EXPECT_EQ(options.mouseSensitivity, COptions::kDefaultMouseSensitivity);
    EXPECT_EQ(options.joyDeadzone, COptions::kDefaultJoyDeadzone);
    options.save();
    EXPECT_EQ(read(file()), sixLines);

    options.mouseSteering = false;
    options.mouseSensitivity = 40;
    options.joyDeadzone = 0;
    options.save();
    EXPECT_EQ(read(file()), sixLines + "controls.mouse 0\ncontrols.mousesens 40\n"
                                       "controls.joydeadzone 0\n");
    COptions loaded;
    loaded.load();
    EXPECT_FALSE(loaded.mouseSteering);
    EXPECT_EQ(loaded.mouseSensitivity, 40);
    EXPECT_EQ(loaded.joyDeadzone, 0);
}

TEST_F(OptionsFile, ControlSettingOutOfRangeTakesItsDefaultWithOneLine)
{
    struct Case {
        const char* line;
        bool mouse;
        int sensitivity, deadzone;
        const char* said;  // standard output; "" when the value is fine
    };
    const Case cases[] = {
        {"controls.mouse 0", false, 10, 15, ""},
        {"controls.mouse 1", true, 10, 15, ""},
        {"controls.mouse yes", true, 10, 15,
         "Option controls.mouse \"yes\" is not a number from 0 to 1: using 1\n"},
        {"controls.mousesens 1", true, 1, 15, ""},
        {"controls.mousesens 100", true, 100, 15, ""},
        {"controls.mousesens 0", true, 10, 15,
         "Option controls.mousesens \"0\" is not a number from 1 to 100: using 10\n"},
        {"controls.mousesens 101", true, 10, 15,
         "Option controls.mousesens \"101\" is not a number from 1 to 100: using 10\n"},
        {"controls.mousesens 5x", true, 10, 15,
         "Option controls.mousesens \"5x\" is not a number from 1 to 100: using 10\n"},
        {"controls.mousesens", true, 10, 15,
         "Option controls.mousesens \"\" is not a number from 1 to 100: using 10\n"},
        {"controls.mousesens 99999999999999999999", true, 10, 15,
         "Option controls.mousesens \"99999999999999999999\" is not a number from 1 to 100: "
         "using 10\n"},
        {"controls.joydeadzone 0", true, 10, 0, ""},
        {"controls.joydeadzone 90", true, 10, 90, ""},
        {"controls.joydeadzone 91", true, 10, 15,
         "Option controls.joydeadzone \"91\" is not a number from 0 to 90: using 15\n"},
        {"controls.joydeadzone -1", true, 10, 15,
         "Option controls.joydeadzone \"-1\" is not a number from 0 to 90: using 15\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        write(std::string(c.line) + "\n");
        // The setting the line names starts away from its default: a bad value takes the
        // default, not what was there before.
        const std::string key = std::string(c.line).substr(0, std::string(c.line).find(' '));
        COptions options;
        if (key == "controls.mouse")
            options.mouseSteering = !c.mouse;
        else if (key == "controls.mousesens")
            options.mouseSensitivity = 55;
        else
            options.joyDeadzone = 55;
        ::testing::internal::CaptureStdout();
        options.load();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.said);
        EXPECT_EQ(options.mouseSteering, c.mouse);
        EXPECT_EQ(options.mouseSensitivity, c.sensitivity);
        EXPECT_EQ(options.joyDeadzone, c.deadzone);

        ::testing::internal::CaptureStdout();
        COptions().load(false);  // a second reading stays quiet
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    }
}

// The picture's quality came later too: auto by default and not written then, so an older
// file reads and writes the same; fast and full are written and read back; anything else in
// the file is a hand edit and means auto.
TEST_F(OptionsFile, QualityIsReadCheckedAndWrittenOnlyWhenNotAuto)
{
    EXPECT_EQ(COptions().quality, COptions::QualityAuto);
    struct Case {
        const char* line;
        int quality;
        const char* said;  // standard output; "" when the value is fine
        const char* saved;  // the quality line a save writes back; "" for none
    };
    const Case cases[] = {
        {"graphics.quality 0", COptions::QualityFast, "", "graphics.quality 0\n"},
        {"graphics.quality 1", COptions::QualityFull, "", "graphics.quality 1\n"},
        {"graphics.quality 2", COptions::QualityAuto, "", ""},
        {"graphics.quality 3", COptions::QualityAuto,
         "Option graphics.quality \"3\" is not a number from 0 to 2: using 2\n", ""},
        {"graphics.quality -1", COptions::QualityAuto,
         "Option graphics.quality \"-1\" is not a number from 0 to 2: using 2\n", ""},
        {"graphics.quality fast", COptions::QualityAuto,
         "Option graphics.quality \"fast\" is not a number from 0 to 2: using 2\n", ""},
    };
    const std::string sixLines = "graphics.dust 1\ngraphics.terrainhd 0\ncontrols.inverty 0\n"
                                 "screen.width 640\nscreen.height 480\nscreen.full 0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        write(sixLines + c.line + "\n");
        COptions options;
        options.quality = COptions::QualityFull == c.quality ? COptions::QualityFast
                                                             : COptions::QualityFull;
        ::testing::internal::CaptureStdout();
        options.load();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.said);
        EXPECT_EQ(options.quality, c.quality);
        options.save();
        EXPECT_EQ(read(file()), sixLines + c.saved);
    }
}

// The volumes came later: full (10) by default and not written then; any level from silent to
// full is read and written back; anything else is a hand edit and means full.
TEST_F(OptionsFile, VolumesAreReadCheckedAndWrittenOnlyWhenNotFull)
{
    EXPECT_EQ(COptions().musicVolume, COptions::kMaxVolume);
    EXPECT_EQ(COptions().effectsVolume, COptions::kMaxVolume);
    struct Case {
        const char* line;
        int music, effects;
        const char* said;   // standard output; "" when the value is fine
        const char* saved;  // the volume line a save writes back; "" for none
    };
    const Case cases[] = {
        {"audio.music 0", 0, 10, "", "audio.music 0\n"},
        {"audio.music 5", 5, 10, "", "audio.music 5\n"},
        {"audio.music 10", 10, 10, "", ""},
        {"audio.effects 0", 10, 0, "", "audio.effects 0\n"},
        {"audio.effects 9", 10, 9, "", "audio.effects 9\n"},
        {"audio.music 11", 10, 10,
         "Option audio.music \"11\" is not a number from 0 to 10: using 10\n", ""},
        {"audio.effects -1", 10, 10,
         "Option audio.effects \"-1\" is not a number from 0 to 10: using 10\n", ""},
        {"audio.effects loud", 10, 10,
         "Option audio.effects \"loud\" is not a number from 0 to 10: using 10\n", ""},
    };
    const std::string sixLines = "graphics.dust 1\ngraphics.terrainhd 0\ncontrols.inverty 0\n"
                                 "screen.width 640\nscreen.height 480\nscreen.full 0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        write(sixLines + c.line + "\n");
        // Both start away from their defaults: a bad value takes the default, not what was there.
        COptions options;
        options.musicVolume = c.line[6] == 'm' ? 3 : c.music;
        options.effectsVolume = c.line[6] == 'e' ? 3 : c.effects;
        ::testing::internal::CaptureStdout();
        options.load();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.said);
        EXPECT_EQ(options.musicVolume, c.music);
        EXPECT_EQ(options.effectsVolume, c.effects);
        options.save();
        EXPECT_EQ(read(file()), sixLines + c.saved);
    }
}

// "keys.<action> <key symbol>": a key any action may take is read and written back only when
// it is not the action's default; an unknown action, a number that is no key (or a key the
// game keeps), and a key another action of a shared context holds each cost one line and
// leave the default. Flight and the ground are apart: the airlock may take what is faster in
// flight, while systems, being read in both, may not take "a".
TEST_F(OptionsFile, KeyBindingsAreReadCheckedAndWrittenOnlyWhenNotDefault)
{
    EXPECT_EQ(COptions().keys, defaultKeyBindings());
    struct Case {
        const char* lines;
        std::vector<std::pair<KeyAction, int>> bound;  // what differs from the defaults
        const char* said;   // standard output; "" when every line is fine
        const char* saved;  // the key lines a save writes back; "" for none
    };
    const Case cases[] = {
        {"keys.left 106\n", {{KeyTurnLeft, 106}}, "", "keys.left 106\n"},
        {"keys.left 276\n", {}, "", ""},
        {"keys.fire 305\nkeys.help 104\n", {{KeyFire, 305}, {KeyHelp, 104}}, "",
         "keys.fire 305\nkeys.help 104\n"},
        {"keys.airlock 122\n", {{KeyAirlock, 122}}, "", "keys.airlock 122\n"},
        {"keys.faster 32\nkeys.fire 97\n", {{KeyFaster, 32}, {KeyFire, 97}}, "",
         "keys.faster 32\nkeys.fire 97\n"},
        {"keys.up 264\n", {{KeyNoseUp, 264}}, "", "keys.up 264\n"},
        {"keys.jump 106\n", {}, "Option keys.jump is not an action: ignored\n", ""},
        {"keys.left 37\n", {}, "Option keys.left \"37\" is not a key: using 276\n", ""},
        {"keys.left 323\n", {}, "Option keys.left \"323\" is not a key: using 276\n", ""},
        {"keys.left -1\n", {}, "Option keys.left \"-1\" is not a key: using 276\n", ""},
        {"keys.left j\n", {}, "Option keys.left \"j\" is not a key: using 276\n", ""},
        {"keys.left\n", {}, "Option keys.left \"\" is not a key: using 276\n", ""},
        {"keys.fire 27\n", {}, "Option keys.fire \"27\" is not a key: using 32\n", ""},
        {"keys.fire 293\n", {}, "Option keys.fire \"293\" is not a key: using 32\n", ""},
        {"keys.fire 301\n", {}, "Option keys.fire \"301\" is not a key: using 32\n", ""},
        {"keys.systems 13\n", {}, "Option keys.systems \"13\" is not a key: using 115\n", ""},
        {"keys.help 271\n", {}, "Option keys.help \"271\" is not a key: using 282\n", ""},
        {"keys.fire 307\n", {}, "Option keys.fire \"307\" is not a key: using 32\n", ""},
        {"keys.fire 97\n", {}, "Option keys.fire 97 is the key of keys.faster: using 32\n", ""},
        {"keys.systems 97\n", {},
         "Option keys.systems 97 is the key of keys.faster: using 115\n", ""},
        {"keys.fire 260\n", {}, "Option keys.fire 260 is the key of keys.left: using 32\n", ""},
        {"keys.fire 106\nkeys.return 106\n", {{KeyFire, 106}},
         "Option keys.return 106 is the key of keys.fire: using 98\n", "keys.fire 106\n"},
    };
    const std::string sixLines = "graphics.dust 0\ngraphics.terrainhd 0\ncontrols.inverty 0\n"
                                 "screen.width 640\nscreen.height 480\nscreen.full 0\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        write(sixLines + c.lines);
        // Turning left starts on K: a file without its line keeps it, a bad value for it takes
        // the default, not what was there.
        COptions options;
        options.keys[KeyTurnLeft] = SDLK_k;
        const bool namesLeft = std::string(c.lines).find("keys.left") != std::string::npos;
        KeyBindings expected = defaultKeyBindings();
        std::string saved = c.saved;
        if (!namesLeft) {
            expected[KeyTurnLeft] = SDLK_k;
            saved = "keys.left 107\n" + saved;
        }
        for (const auto& [action, key] : c.bound)
            expected[action] = key;
        ::testing::internal::CaptureStdout();
        options.load();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.said);
        EXPECT_EQ(options.keys, expected);
        options.save();
        EXPECT_EQ(read(file()), sixLines + saved);
    }
}
