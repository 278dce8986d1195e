// The built game on a machine that lacks something: no audio device, a media file, a writable
// options folder, room for a screenshot. Each test runs the real program on the virtual display
// the way a player does (its dialog's Start clicked, keys typed into its window), plays into a
// level and quits with Right-Alt+Escape; the game must carry on, end with status 0 and say what
// it lacks in the lines it prints, and in no others.
#include "support/TestFolder.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>

#include "support/GameProcess.h"  // after gtest: Xlib's macros (None, Bool) clash with its names
#include "support/GameScreens.h"

#include <signal.h>
#include <sys/resource.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kBuiltGame = VELDRAXIS_BUILD_DIR "/veldraxis";
const char* const kBuiltMedia = VELDRAXIS_BUILD_DIR "/media";
const int kScreenshotFileLimit = 64 * 1024;  // bytes the game may write to one file: a full disk

// The lines of `text` that hold `part`.
std::vector<std::string> linesWith(const std::string& text, const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& line : lines(text))
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

bool startsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

class PlayerMachineTest : public ::testing::Test {
public:
    enum Stage {
        Launched = 1,  // Enter on the level screen has opened the launch doors
        Playing = 2,   // the craft flies in the level
    };

protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.path().empty());
        ASSERT_NE(game.display(), nullptr) << "no display: run the tests under xvfb-run";
        fs::create_directories(home());
        fs::create_directories(work());
    }

    std::string home() const { return folder.file("home"); }  // the player's home folder
    std::string work() const { return folder.file("work"); }  // the working folder

    // Gives the working folder a media/ folder of links to the built media, but for `missing`
    // (a path under media/, or empty for none).
    void linkMedia(const std::string& missing = std::string())
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kBuiltMedia)) {
            const fs::path under = fs::relative(entry.path(), kBuiltMedia);
            const fs::path link = fs::path(work()) / "media" / under;
            if (entry.is_directory())
                fs::create_directories(link);
            else if (under != missing)
                fs::create_symlink(entry.path(), link);
        }
    }

    // Starts the built game in the working folder in a 320 x 240 window (small, as the game
    // draws for half a minute beside other tests), with a home and an options folder of the
    // test's own; `environment` goes over these.
    void startGame(const GameProcess::Environment& environment = {},
                   const std::function<void()>& inChild = nullptr)
    {
        GameProcess::Environment all = {{"HOME", home()},
                                        {"XDG_CONFIG_HOME", folder.file("config")}};
        all.insert(all.end(), environment.begin(), environment.end());
        ASSERT_TRUE(game.start(kBuiltGame, {"--windowed", "--size", "320x240"}, work(), all,
                               inChild));
    }

    // From the display dialog through the credits, the title's "Start Game" and the level
    // screen's Enter, until the stage shows.
    void playUntil(Stage stage)
    {
        window = game.startFromTheDialog();
        ASSERT_NE(window, 0u) << game.errors();
        ASSERT_TRUE(game.pointAt(window));
        ASSERT_TRUE(game.awaitPicture(window, GameScreens::showsTitle)) << game.errors();
        ASSERT_TRUE(game.typeKeys("Return"));
        ASSERT_TRUE(game.awaitPicture(window, GameScreens::showsLevelScreen))
            << "Start Game did not lead to the level screen\n" << game.errors();
        ASSERT_TRUE(game.typeKeys("Return"));
        ASSERT_TRUE(game.awaitPicture(window, stage == Playing ? GameScreens::showsPlay
                                                                : GameScreens::showsLaunchTunnel))
            << "the level was not " << (stage == Playing ? "reached" : "launched") << "\n"
            << game.errors();
    }

    // Right-Alt+Escape; the game's exit status, -1 when it did not end.
    int quit()
    {
        int status = -1;
        EXPECT_TRUE(game.quitKeys(window));
        EXPECT_TRUE(game.awaitEnd(status)) << "Right-Alt+Escape did not end the game";
        return status;
    }

    TestFolder folder;
    GameProcess game{folder.path()};  // its output files in the test folder
    Window window = 0;                // the game's, once shown
};

}  // namespace

TEST_F(PlayerMachineTest, WithoutAnAudioDeviceTheGamePlaysSilently)
{
    linkMedia();
    ASSERT_NO_FATAL_FAILURE(startGame({{"SDL_AUDIODRIVER", "no-such-device"}}));
    ASSERT_NO_FATAL_FAILURE(playUntil(Playing));
    EXPECT_EQ(quit(), 0) << game.errors();

    // The mixer's failure once on standard output; with no mixer open every sound fails to
    // load, each with its line, and nothing else is reported.
    EXPECT_EQ(linesWith(game.output(), "Unable"),
              std::vector<std::string>{"Unable to open audio!"});
    const std::string errors = game.errors();
    EXPECT_TRUE(linesWith(errors, "Audio initialised").empty()) << errors;
    std::set<std::string> sounds, unloaded;
    for (const fs::directory_entry& entry :
         fs::directory_iterator(fs::path(kBuiltMedia) / "audio/sound"))
        sounds.insert("media/audio/sound/" + entry.path().filename().string());
    const std::string soundLine = "Unable to load sound ";
    for (const std::string& line : linesWith(errors, "Unable")) {
        if (startsWith(line, soundLine))
            unloaded.insert(line.substr(soundLine.size(), line.find(':') - soundLine.size()));
        else
            EXPECT_TRUE(startsWith(line, "Unable to load music ")) << line;
    }
    EXPECT_EQ(unloaded, sounds);
    EXPECT_EQ(linesWith(errors, "Switching to renderer...").size(), 1u);
}

namespace {

struct MissingMedia {
    const char* file;  // under media/
    const char* line;  // the start of the one line naming the file, on either stream; null: none
    PlayerMachineTest::Stage stage;  // how far into the level the file is put to use
};

// Missing media whose loading rules differ. A TGA texture only announces itself and stays
// without an image; a terrain bitmap that cannot be opened says nothing and stays flat; a sound
// or the music says it could not be loaded; the window opens without its icon, saying so. The
// terrain's files are first drawn and flown over in play; the engine's loop sounds from the
// launch, the music on the title.
const MissingMedia kMissingMedia[] = {
    {"textures/terrain.tga", "Loading texture media/textures/terrain.tga",
     PlayerMachineTest::Playing},
    {"terrains/map.bmp", nullptr, PlayerMachineTest::Playing},
    {"audio/sound/engineloop.wav", "Unable to load sound media/audio/sound/engineloop.wav: ",
     PlayerMachineTest::Launched},
    {"audio/music/theme.ogg", "Unable to load music media/audio/music/theme.ogg: ",
     PlayerMachineTest::Launched},
    {"icons/veldraxis.tga", "Unable to load the window icon media/icons/veldraxis.tga: ",
     PlayerMachineTest::Launched},
};

void PrintTo(const MissingMedia& missing, std::ostream* out) { *out << missing.file; }

class PlayerMachineMediaTest : public PlayerMachineTest,
                               public ::testing::WithParamInterface<MissingMedia> {};

}  // namespace

TEST_P(PlayerMachineMediaTest, GamePlaysWithoutTheFileAndNamesItOnlyAsItsLoadingRuleSays)
{
    const MissingMedia& missing = GetParam();
    linkMedia(missing.file);
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_NO_FATAL_FAILURE(playUntil(missing.stage));
    EXPECT_EQ(quit(), 0) << game.errors();

    const std::string file = fs::path(missing.file).filename().string();
    std::vector<std::string> named = linesWith(game.output(), file);
    for (const std::string& line : linesWith(game.errors(), file))
        named.push_back(line);
    if (missing.line) {
        ASSERT_EQ(named.size(), 1u) << game.output() << game.errors();
        EXPECT_TRUE(startsWith(named[0], missing.line)) << named[0];
    } else {
        EXPECT_TRUE(named.empty()) << named[0];
    }
    // Nothing else is reported missing.
    for (const std::string& line : linesWith(game.output() + game.errors(), "Unable"))
        EXPECT_NE(line.find(file), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Media, PlayerMachineMediaTest, ::testing::ValuesIn(kMissingMedia),
                         [](const ::testing::TestParamInfo<MissingMedia>& info) {
                             std::string name = fs::path(info.param.file).stem().string() +
                                                fs::path(info.param.file).extension().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });

TEST_F(PlayerMachineTest, OptionsFolderThatCannotBeMadeIsReportedOnceAndNothingIsSaved)
{
    linkMedia();
    // The options folder would be a folder inside a plain file: no one can make it.
    const std::string plain = folder.file("plain");
    std::ofstream(plain) << "not a folder\n";
    const std::string unusable = plain + "/veldraxis";
    ASSERT_NO_FATAL_FAILURE(startGame({{"XDG_CONFIG_HOME", unusable}}));
    ASSERT_NO_FATAL_FAILURE(playUntil(Launched));
    EXPECT_EQ(quit(), 0) << game.errors();

    // Saved after start-up and again at exit, both refused: one line.
    EXPECT_EQ(linesWith(game.output() + game.errors(), "options"),
              std::vector<std::string>{"Unable to save the options in " + unusable});
    EXPECT_TRUE(fs::is_regular_file(plain));
    EXPECT_EQ(fs::file_size(plain), std::string("not a folder\n").size());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename(), "veldraxis.options") << entry.path();
}

namespace {

struct UnwritableScreenshot {
    const char* name;
    bool folderInTheWay;  // "screenshot.tga" in the working folder is a folder: no file opens
    bool diskFillsUp;     // the file opens but the game may write only the first few kilobytes
    const char* line;     // the line on standard error
};

// The pictures folder, where a shot the working folder refuses goes, is made impossible too.
const UnwritableScreenshot kUnwritableScreenshots[] = {
    {"NoFileCanBeMade", true, false,
     "Unable to save screenshot.tga in the working folder or as PICTURES/screenshot.tga"},
    {"DiskFillsUpWhileWriting", false, true, "Unable to save screenshot.tga: File too large"},
};

void PrintTo(const UnwritableScreenshot& unwritable, std::ostream* out) { *out << unwritable.name; }

class PlayerMachineScreenshotTest : public PlayerMachineTest,
                                    public ::testing::WithParamInterface<UnwritableScreenshot> {
};

}  // namespace

TEST_P(PlayerMachineScreenshotTest, ScreenshotThatCannotBeWrittenIsReportedAndPlayGoesOn)
{
    const UnwritableScreenshot& unwritable = GetParam();
    linkMedia();
    const fs::path shot = fs::path(work()) / "screenshot.tga";
    if (unwritable.folderInTheWay)
        fs::create_directory(shot);
    const std::string plain = folder.file("plain");
    std::ofstream(plain) << "not a folder\n";
    const std::string pictures = plain + "/Pictures";
    ASSERT_NO_FATAL_FAILURE(startGame({{"XDG_PICTURES_DIR", pictures}}, [&] {
        if (!unwritable.diskFillsUp)
            return;
        // A write past the limit then fails as on a full disk, instead of killing the game.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit = {kScreenshotFileLimit, kScreenshotFileLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
    }));
    ASSERT_NO_FATAL_FAILURE(playUntil(Playing));

    std::string line = unwritable.line;
    const std::string placeholder = "PICTURES";
    if (line.find(placeholder) != std::string::npos)
        line.replace(line.find(placeholder), placeholder.size(), pictures);
    ASSERT_TRUE(game.typeKeys("F12"));
    ASSERT_TRUE(game.awaitErrors(line)) << "F12 was not reported\n" << game.errors();
    // The game carries on: the level still shows and the quit keys still end it.
    EXPECT_TRUE(game.awaitPicture(window, GameScreens::showsPlay));
    EXPECT_EQ(quit(), 0) << game.errors();

    EXPECT_EQ(linesWith(game.output() + game.errors(), "screenshot"), std::vector<std::string>{line});
    // No partial file anywhere, nothing in the folder in the way.
    if (unwritable.folderInTheWay)
        EXPECT_TRUE(fs::is_directory(shot) && fs::is_empty(shot));
    else
        EXPECT_FALSE(fs::exists(shot)) << fs::file_size(shot) << " bytes left";
    EXPECT_TRUE(fs::is_regular_file(plain));
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder.path()))
        EXPECT_TRUE(entry.path().filename() != "screenshot.tga" || entry.path() == shot)
            << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Screenshot, PlayerMachineScreenshotTest,
                         ::testing::ValuesIn(kUnwritableScreenshots),
                         [](const ::testing::TestParamInfo<UnwritableScreenshot>& info) {
                             return std::string(info.param.name);
                         });
