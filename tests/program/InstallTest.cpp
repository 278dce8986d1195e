// The installed game: `cmake --install` into a prefix of the test's own puts every file in its
// place, the menu entry, the software centres' entry and the manual page pass their tools, the
// software centres' entry names what was installed and the README's pictures, and the installed
// program started from an unrelated folder finds its media, opens its window with the game's
// class and icon, and reaches the title, whose Exit entry ends it; there it acts on key taps
// shorter than a step.
#include "support/PngFile.h"
#include "support/TestFolder.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>

#include "support/GameProcess.h"  // after gtest: Xlib's macros (None, Bool) clash with its names
#include "support/GameScreens.h"
#include "support/WindowIcon.h"
#include "support/ShellCommand.h"

#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kIconSizes[] = {48, 64, 128, 256};  // pixels, the hicolor sizes installed
const int kWindowIconSide = 64;               // pixels
const char* const kMetainfo = "share/metainfo/example.veldraxis.veldraxis.metainfo.xml";
std::string readText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The files under a folder, as paths relative to it.
std::set<std::string> filesUnder(const fs::path& folder)
{
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

// The value of "Key=" in a desktop entry; empty when the key is missing.
std::string entryValue(const std::string& entry, const std::string& key)
{
    for (const std::string& line : lines(entry))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return std::string();
}

// The groups of every match of `pattern` in the text, in order: the first, or the first two.
std::vector<std::pair<std::string, std::string>> matchPairs(const std::string& text,
                                                             const std::string& pattern)
{
    std::vector<std::pair<std::string, std::string>> found;
    const std::regex expression(pattern);
    for (std::sregex_iterator it(text.begin(), text.end(), expression), end; it != end; ++it)
        found.emplace_back((*it)[1], (*it)[2]);
    return found;
}
std::vector<std::string> matches(const std::string& text, const std::string& pattern)
{
    std::vector<std::string> found;
    for (const auto& groups : matchPairs(text, pattern))
        found.push_back(groups.first);
    return found;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.path().empty());
        // A prefix nowhere near the build folder: the game must find its media from its own place.
        prefix = fs::path(folder.path()) / "games" / "veldraxis-prefix";
        std::string output;
        ASSERT_EQ(runCommand(quoted(CMAKE_COMMAND) + " --install " + quoted(VELDRAXIS_BUILD_DIR) +
                          " --prefix " + quoted(prefix.string()) + " --component veldraxis",
                      output),
                  0)
            << output;
    }
    // Starts the installed game in `workingFolder` with its options in a folder of its own.
    bool startGame(const fs::path& workingFolder, const std::string& options)
    {
        const fs::path config = fs::path(folder.path()) / "config";
        fs::create_directories(config);
        std::ofstream(config / "veldraxis.options") << options;
        return game.start((prefix / "bin/veldraxis").string(), {}, workingFolder.string(),
                          {{"XDG_CONFIG_HOME", config.string()},
                           {"XDG_DATA_HOME", config.string()},
                           {"SDL_AUDIODRIVER", "dummy"}});
    }

    TestFolder folder;
    fs::path prefix;
    GameProcess game{folder.path()};  // its output beside the prefix
};

}  // namespace

TEST_F(InstallTest, EveryFileLandsInItsPlaceAndNothingElse)
{
    std::set<std::string> expected = {
        "bin/veldraxis",
        "share/applications/veldraxis.desktop",
        kMetainfo,
        "share/man/man6/veldraxis.6",
        "share/doc/veldraxis/README.md",
        "share/veldraxis/demo.rec",
    };
    for (int side : kIconSizes)
        expected.insert("share/icons/hicolor/" + std::to_string(side) + "x" + std::to_string(side) +
                        "/apps/veldraxis.png");
    const fs::path builtMedia = fs::path(VELDRAXIS_BUILD_DIR) / "media";
    for (const std::string& file : filesUnder(builtMedia))
        expected.insert("share/veldraxis/media/" + file);
    EXPECT_EQ(filesUnder(prefix), expected);

    EXPECT_EQ(access((prefix / "bin/veldraxis").c_str(), X_OK), 0);
    for (const std::string& file : filesUnder(builtMedia)) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(readText(builtMedia / file) == readText(prefix / "share/veldraxis/media" / file));
    }
    // Each icon is a PNG of its size: the round emblem, clear in the corners, solid in the middle.
    for (int side : kIconSizes) {
        SCOPED_TRACE(side);
        const std::string text = readText(prefix / ("share/icons/hicolor/" + std::to_string(side) + "x" +
                                                    std::to_string(side) + "/apps/veldraxis.png"));
        TestFiles::PngImage icon;
        ASSERT_EQ(TestFiles::readPng(std::vector<unsigned char>(text.begin(), text.end()), icon), "");
        EXPECT_EQ(icon.width, side);
        EXPECT_EQ(icon.height, side);
        auto alphaAt = [&](int x, int y) { return icon.rgba[(std::size_t(y) * side + x) * 4 + 3]; };
        EXPECT_EQ(alphaAt(0, 0), 0);
        EXPECT_EQ(alphaAt(side - 1, side - 1), 0);
        EXPECT_EQ(alphaAt(side / 2, side / 2), 255);
    }
}

TEST_F(InstallTest, MenuEntryPassesTheValidatorAndNamesTheInstalledProgramIconAndWindow)
{
    const fs::path entryPath = prefix / "share/applications/veldraxis.desktop";
    std::string output;
    EXPECT_EQ(runCommand("desktop-file-validate " + quoted(entryPath.string()), output), 0) << output;
    EXPECT_EQ(output, "");  // not even a hint

    // What the menu starts, shows and matches a window to must be what was installed.
    const std::string entry = readText(entryPath);
    EXPECT_TRUE(fs::exists(prefix / "bin" / entryValue(entry, "Exec")));
    for (int side : kIconSizes)
        EXPECT_TRUE(fs::exists(prefix / ("share/icons/hicolor/" + std::to_string(side) + "x" +
                                         std::to_string(side) + "/apps/" +
                                         entryValue(entry, "Icon") + ".png")));
    EXPECT_EQ(entryValue(entry, "StartupWMClass"), "veldraxis");  // the window's class
}

TEST_F(InstallTest, SoftwareCentreEntryPassesTheValidatorAndNamesTheInstalledEntryProgramAndVersion)
{
    // The file alone, then the installed tree, where the launchable's menu entry must be found.
    // The one remark allowed: the id's domain, the reserved "example", is no TLD the validator
    // knows; it is made pedantic, so any other remark, even a hint, fails.
    const std::string options = " --no-net --strict --override=cid-maybe-not-rdns=pedantic ";
    for (const std::string& command :
         {"appstreamcli validate" + options + quoted((prefix / kMetainfo).string()),
          "appstreamcli validate-tree" + options + quoted(prefix.string())}) {
        SCOPED_TRACE(command);
        std::string output;
        EXPECT_EQ(runCommand(command, output), 0) << output;
    }

    // What a software centre starts and lists as provided must be what was installed.
    const std::string metainfo = readText(prefix / kMetainfo);
    const std::vector<std::string> launchables =
        matches(metainfo, R"(<launchable type="desktop-id">([^<]*)</launchable>)");
    ASSERT_EQ(launchables.size(), 1u) << metainfo;
    EXPECT_TRUE(fs::exists(prefix / "share/applications" / launchables[0])) << launchables[0];
    const std::vector<std::string> binaries = matches(metainfo, R"(<binary>([^<]*)</binary>)");
    ASSERT_EQ(binaries.size(), 1u) << metainfo;
    EXPECT_EQ(access((prefix / "bin" / binaries[0]).c_str(), X_OK), 0) << binaries[0];

    // The newest release, listed first, is the installed program's version: "0.6.0 alpha" is
    // written "0.6.0~alpha", which sorts before "0.6.0".
    std::string version;
    ASSERT_EQ(runCommand(quoted((prefix / "bin/veldraxis").string()) + " --version", version), 0)
        << version;
    ASSERT_EQ(version.rfind("Veldraxis ", 0), 0u) << version;
    version = version.substr(std::string("Veldraxis ").size());
    version.erase(version.find_last_not_of('\n') + 1);
    std::replace(version.begin(), version.end(), ' ', '~');
    const std::vector<std::string> releases = matches(metainfo, R"x(<release version="([^"]*)")x");
    ASSERT_FALSE(releases.empty()) << metainfo;
    EXPECT_EQ(releases[0], version);
}

TEST_F(InstallTest, SoftwareCentreScreenshotsAreTheReadmePicturesWithTheirCaptions)
{
    // The README's pictures, "![caption](docs/screenshots/name.png)", in its order.
    const auto pictures = matchPairs(readText(prefix / "share/doc/veldraxis/README.md"),
                                     R"(!\[([^\]]*)\]\(docs/screenshots/([^)]*)\))");
    ASSERT_FALSE(pictures.empty()) << "the README shows no pictures";
    for (const auto& [caption, file] : pictures)
        EXPECT_TRUE(fs::exists(fs::path(VELDRAXIS_SOURCE_DIR) / "docs/screenshots" / file)) << file;

    // Each screenshot keeps the picture's caption, and its file name under an absolute https
    // address; the first is the one a software centre shows large.
    const std::string metainfo = readText(prefix / kMetainfo);
    const auto screenshots = matchPairs(
        metainfo, R"(<screenshot(?: type="default")?>\s*<caption>([^<]*)</caption>\s*)"
                  R"(<image>https://[^<]*/([^</]*)</image>\s*</screenshot>)");
    EXPECT_EQ(screenshots, pictures);
    std::vector<std::string> defaultFirst(pictures.size());  // no screenshot left out above
    defaultFirst[0] = R"( type="default")";
    EXPECT_EQ(matches(metainfo, R"(<screenshot( [^>]*)?>)"), defaultFirst) << metainfo;
}

TEST_F(InstallTest, ManualPageRendersWithoutWarnings)
{
    std::string errors;
    const fs::path page = prefix / "share/man/man6/veldraxis.6";
    // Every groff warning, and no pager: standard error must stay empty.
    EXPECT_EQ(runCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l " + quoted(page.string()) +
                      " 2>&1 >/dev/null",
                  errors),
              0);
    EXPECT_EQ(errors, "");
    std::string text;
    ASSERT_EQ(runCommand("LC_ALL=C.UTF-8 MANWIDTH=80 man -l " + quoted(page.string()), text), 0) << text;
    for (const char* part :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "CONTROLS", "OPTIONS FILE", "SCREENSHOT", "FILES",
          "ENVIRONMENT", "graphics.dust", "graphics.terrainhd", "controls.inverty", "screen.width",
          "screen.height", "screen.full", "graphics.quality", "keys.left", "screenshot.tga",
          "XDG_PICTURES_DIR"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(InstallTest, InstalledGameStartedElsewhereLoadsEveryAssetAndReachesTheTitle)
{
    Display* display = game.display();
    ASSERT_NE(display, nullptr) << "no display: run the tests under xvfb-run";
    // A working folder without media, as a menu launch gives, and a small window.
    const fs::path elsewhere = fs::path(folder.path()) / "elsewhere";
    fs::create_directories(elsewhere);
    ASSERT_TRUE(startGame(elsewhere, "screen.width 640\nscreen.height 480\nscreen.full 0\n"));

    // The game's window carries the class the menu entry names and the 64-pixel emblem.
    const Window window = game.startFromTheDialog();
    ASSERT_NE(window, 0u) << game.errors();
    const WindowIcon icon = WindowIcon::read(display, window);
    EXPECT_TRUE(icon.found);
    EXPECT_EQ(icon.width, kWindowIconSide);
    EXPECT_EQ(icon.height, kWindowIconSide);

    // The title menu takes keys: Down, Down, Enter on the main page is Exit.
    ASSERT_TRUE(game.pointAt(window));
    ASSERT_TRUE(game.awaitPicture(window, GameScreens::showsTitle)) << game.errors();
    ASSERT_TRUE(game.typeKeys("Down Down Return"));
    int status = -1;
    ASSERT_TRUE(game.awaitEnd(status)) << "the title's Exit never ended the game\n" << game.errors();
    EXPECT_EQ(status, 0);

    // The loading log names every file it loads under the installed media folder, and reports
    // nothing missing: between its first and last line only the stages and texture lines.
    const std::set<std::string> stages = {
        "Loading assets...",        "Loading textures...",           "Loading brushes...",
        "Preparing FBO...",         "Preparing sprites...",          "Preparing high detail terrain...",
        "Preparing low detail terrain...", "Loading occlusion query...", "Loading materials...",
        "Loading audio...",
    };
    const std::string installedMedia = (prefix / "share/veldraxis/media/").string();
    const std::string textureLine = "Loading texture ";
    const std::vector<std::string> log = lines(game.errors());
    bool loading = false, loaded = false;
    int textures = 0;
    for (const std::string& line : log) {
        if (line == "Preparing loading screen...") {
            loading = true;
        } else if (line == "Switching to renderer...") {
            loaded = loading;
            loading = false;
        } else if (loading && line.rfind(textureLine, 0) == 0) {
            const std::string file = line.substr(textureLine.size());
            EXPECT_EQ(file.rfind(installedMedia, 0), 0u) << line;
            EXPECT_TRUE(fs::exists(file)) << line;
            ++textures;
        } else if (loading) {
            EXPECT_TRUE(stages.count(line)) << "unexpected while loading: " << line;
        }
        EXPECT_EQ(line.find("Unable"), std::string::npos) << line;
    }
    EXPECT_TRUE(loaded) << game.errors();
    int installedTextures = 0;  // every TGA texture announces itself once
    for (const std::string& file : filesUnder(prefix / "share/veldraxis/media/textures"))
        installedTextures += file.size() > 4 && file.compare(file.size() - 4, 4, ".tga") == 0;
    EXPECT_EQ(textures, installedTextures);
}

TEST_F(InstallTest, InstalledGameActsOnKeyTapsShorterThanAStep)
{
    ASSERT_NE(game.display(), nullptr) << "no display: run the tests under xvfb-run";
    ASSERT_TRUE(startGame(folder.path(), "screen.width 640\nscreen.height 480\nscreen.full 0\n"));
    const Window window = game.startFromTheDialog();
    ASSERT_NE(window, 0u) << game.errors();
    ASSERT_TRUE(game.pointAt(window));

    // xdotool's taps: 12 ms from key to key, each held down for 6 of them, where a step is 25.
    // A tap that fell between two frames' event batches acted even when a release undid its
    // press, so every one of several taps must act.
    auto tap = [&](const char* key) { ASSERT_TRUE(game.typeKeys(key, 12)); };
    WindowPicture picture;
    ASSERT_TRUE(game.awaitPicture(window, GameScreens::showsTitle)) << game.errors();
    tap("Return");  // Start Game
    ASSERT_TRUE(game.awaitPicture(window, GameScreens::showsLevelScreen, &picture))
        << "Enter did not start the game";

    std::vector<std::vector<unsigned char>> numbers = {GameScreens::levelNumber(picture)};  // 1 to 4
    for (int level = 2; level <= 4; ++level) {
        tap("Up");
        ASSERT_TRUE(game.awaitPicture(
            window,
            [&](const WindowPicture& p) { return GameScreens::levelNumber(p) != numbers.back(); },
            &picture))
            << "Up did not change level " << level - 1;
        numbers.push_back(GameScreens::levelNumber(picture));
    }
    for (int level = 3; level >= 1; --level) {
        tap("Down");
        ASSERT_TRUE(game.awaitPicture(window, [&](const WindowPicture& p) {
            return GameScreens::levelNumber(p) == numbers[level - 1];
        })) << "Down did not bring level " << level << " back";
    }
}
