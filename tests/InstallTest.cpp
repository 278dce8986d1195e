// The installed game: `cmake --install` into a prefix of the test's own puts every file in its
// place, the menu entry and the manual page pass their tools, and the installed program started
// from an unrelated folder finds its media, opens its window with the game's class and icon,
// and reaches the title, whose Exit entry ends it; there it acts on key taps shorter than a step.
#include "support/PngFile.h"
#include "support/TestFolder.h"
#include "support/TextLines.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>  // after gtest: Xlib's macros (None, Bool) would clash with its names
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kIconSizes[] = {48, 64, 128, 256};  // pixels, the hicolor sizes installed
const int kWindowIconSide = 64;               // pixels
// How long the game may take at most to get from start to the dialog, from the dialog to its
// window, and from there through loading and the credits to the title. Far beyond what it
// needs (a few seconds, tens in a sanitised build): these only stop a hung game.
const std::chrono::seconds kPatience(90);
const std::chrono::milliseconds kPoll(200);

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Runs a shell command; its exit status, with what it printed on standard output and standard
// error gathered in `output`.
int run(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return -1;
    char chunk[4096];
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

// The first mapped window anywhere below `top` that `wanted` accepts; 0 when there is none.
// Searching the whole tree finds client windows under a window manager's frames too.
Window findWindow(Display* display, Window top, const std::function<bool(Window)>& wanted)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, top, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && wanted(children[i]))
            found = children[i];
        else
            found = findWindow(display, children[i], wanted);
    }
    if (children)
        XFree(children);
    return found;
}

bool isNamed(Display* display, Window window, const char* name)
{
    char* title = nullptr;
    const bool named = XFetchName(display, window, &title) && title && std::string(title) == name;
    if (title)
        XFree(title);
    return named;
}

// The window's WM_CLASS as "name/class"; empty without one.
std::string classOf(Display* display, Window window)
{
    XClassHint hint = {};
    if (!XGetClassHint(display, window, &hint))
        return std::string();
    const std::string text = std::string(hint.res_name ? hint.res_name : "") + "/" +
                             (hint.res_class ? hint.res_class : "");
    XFree(hint.res_name);
    XFree(hint.res_class);
    return text;
}

// A window's picture as the X server holds it: what the game's last swap showed.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows top first, 3 bytes a pixel

    // Pixels of the block (fractions of the width and height, from the top left) that `wanted`
    // accepts, as a fraction of the block.
    double share(double left, double top, double right, double bottom,
                 const std::function<bool(const unsigned char*)>& wanted) const
    {
        int hits = 0, all = 0;
        for (int y = int(top * height); y < int(bottom * height); ++y)
            for (int x = int(left * width); x < int(right * width); ++x, ++all)
                hits += wanted(&rgb[(std::size_t(y) * width + x) * 3]);
        return all ? double(hits) / all : 0;
    }
    std::vector<unsigned char> block(double left, double top, double right, double bottom) const
    {
        std::vector<unsigned char> pixels;
        for (int y = int(top * height); y < int(bottom * height); ++y)
            pixels.insert(pixels.end(), rgb.begin() + (std::size_t(y) * width + int(left * width)) * 3,
                          rgb.begin() + (std::size_t(y) * width + int(right * width)) * 3);
        return pixels;
    }
};

Picture grab(Display* display, Window window)
{
    Picture picture;
    XWindowAttributes area;
    if (!XGetWindowAttributes(display, window, &area))
        return picture;
    XImage* image = XGetImage(display, window, 0, 0, area.width, area.height, AllPlanes, ZPixmap);
    if (!image)
        return picture;
    picture.width = area.width;
    picture.height = area.height;
    picture.rgb.reserve(std::size_t(area.width) * area.height * 3);
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask && !(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        return static_cast<unsigned char>((pixel >> shift) & 0xff);
    };
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.rgb.push_back(channel(pixel, image->red_mask));
            picture.rgb.push_back(channel(pixel, image->green_mask));
            picture.rgb.push_back(channel(pixel, image->blue_mask));
        }
    XDestroyImage(image);
    return picture;
}

bool isDark(const unsigned char* c) { return c[0] + c[1] + c[2] < 60; }
bool isHot(const unsigned char* c) { return c[0] > 160 && c[2] < 100; }  // the logo's metal

// The title: night and stars around a lit logo (100..700 x 64..254 from the top of 800 x 600).
// The credits are as dark, with grey logos.
bool showsTitle(const Picture& p)
{
    return p.share(0, 0, 1, 1, isDark) > 0.6 && p.share(0.125, 0.107, 0.875, 0.423, isHot) > 0.02;
}

// The level screen: the grey doors of the launch bay fill it.
bool showsLevelScreen(const Picture& p) { return p.share(0, 0, 1, 1, isDark) < 0.3; }

// The band of the lower door where the level number stands.
std::vector<unsigned char> levelNumber(const Picture& p)
{
    return p.block(0.3125, 0.55, 0.6875, 0.625);
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(folder.path().empty());
        // A prefix nowhere near the build folder: the game must find its media from its own place.
        prefix = fs::path(folder.path()) / "games" / "veldraxis-prefix";
        std::string output;
        ASSERT_EQ(run(quoted(CMAKE_COMMAND) + " --install " + quoted(VELDRAXIS_BUILD_DIR) +
                          " --prefix " + quoted(prefix.string()) + " --component veldraxis",
                      output),
                  0)
            << output;
    }
    void TearDown() override
    {
        if (gamePid > 0) {
            kill(gamePid, SIGKILL);
            waitpid(gamePid, nullptr, 0);
        }
        if (display)
            XCloseDisplay(display);
    }

    // Starts the installed game in `workingFolder` with its options in a folder of its own,
    // standard output and standard error into files of the test folder.
    void startGame(const fs::path& workingFolder, const std::string& options)
    {
        const fs::path config = fs::path(folder.path()) / "config";
        fs::create_directories(config);
        std::ofstream(config / "veldraxis.options") << options;
        gameOutput = fs::path(folder.path()) / "game.out";
        gameErrors = fs::path(folder.path()) / "game.err";
        const std::string program = (prefix / "bin/veldraxis").string();
        gamePid = fork();
        ASSERT_GE(gamePid, 0);
        if (gamePid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (chdir(workingFolder.c_str()) != 0 || !std::freopen(gameOutput.c_str(), "w", stdout) ||
                !std::freopen(gameErrors.c_str(), "w", stderr))
                _exit(126);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }

    // True once the game has ended; its exit status goes to `status`.
    bool gameEnded(int& status)
    {
        int raw = 0;
        if (waitpid(gamePid, &raw, WNOHANG) != gamePid)
            return false;
        gamePid = -1;
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return true;
    }

    // Waits for a window that `wanted` accepts while the game runs; 0 when the game ended or
    // ran out of patience first.
    Window awaitWindow(const std::function<bool(Window)>& wanted)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline && !gameEnded(status)) {
            if (Window window = findWindow(display, DefaultRootWindow(display), wanted))
                return window;
            std::this_thread::sleep_for(kPoll);
        }
        return 0;
    }

    // Grabs the game window until `wanted` accepts its picture, kept in `seen`; false when the
    // game ended or ran out of patience first.
    bool awaitPicture(Window window, const std::function<bool(const Picture&)>& wanted,
                      Picture* seen = nullptr)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        int status = 0;
        while (std::chrono::steady_clock::now() < deadline && !gameEnded(status)) {
            Picture picture = grab(display, window);
            if (wanted(picture)) {
                if (seen)
                    *seen = std::move(picture);
                return true;
            }
            std::this_thread::sleep_for(kPoll);
        }
        return false;
    }

    // Presses the display dialog's Start (the first button, at its lower left corner) and waits
    // for the game's window, known by its name and the class the menu entry names (the test
    // windows share the name); 0 when it never came.
    Window startFromTheDialog()
    {
        const Window dialog =
            awaitWindow([&](Window w) { return isNamed(display, w, "Display Configuration"); });
        EXPECT_NE(dialog, 0u) << readText(gameErrors);
        if (!dialog)
            return 0;
        XWindowAttributes dialogArea;
        EXPECT_TRUE(XGetWindowAttributes(display, dialog, &dialogArea));
        std::string output;
        EXPECT_EQ(run("xdotool mousemove --window " + std::to_string(dialog) + " 30 " +
                          std::to_string(dialogArea.height - 20) + " click 1",
                      output),
                  0)
            << output;
        const Window game = awaitWindow([&](Window w) {
            return isNamed(display, w, "Veldraxis") && classOf(display, w) == "veldraxis/veldraxis";
        });
        EXPECT_NE(game, 0u) << readText(gameErrors);
        return game;
    }

    TestFolder folder;
    fs::path prefix;
    pid_t gamePid = -1;
    fs::path gameOutput, gameErrors;
    Display* display = nullptr;
};

}  // namespace

TEST_F(InstallTest, EveryFileLandsInItsPlaceAndNothingElse)
{
    std::set<std::string> expected = {
        "bin/veldraxis",
        "share/applications/veldraxis.desktop",
        "share/man/man6/veldraxis.6",
        "share/doc/veldraxis/README.md",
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
    EXPECT_EQ(run("desktop-file-validate " + quoted(entryPath.string()), output), 0) << output;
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

TEST_F(InstallTest, ManualPageRendersWithoutWarnings)
{
    std::string errors;
    const fs::path page = prefix / "share/man/man6/veldraxis.6";
    // Every groff warning, and no pager: standard error must stay empty.
    EXPECT_EQ(run("LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -l " + quoted(page.string()) +
                      " 2>&1 >/dev/null",
                  errors),
              0);
    EXPECT_EQ(errors, "");
    std::string text;
    ASSERT_EQ(run("LC_ALL=C.UTF-8 MANWIDTH=80 man -l " + quoted(page.string()), text), 0) << text;
    for (const char* part :
         {"NAME", "SYNOPSIS", "DESCRIPTION", "CONTROLS", "OPTIONS FILE", "SCREENSHOT", "FILES",
          "ENVIRONMENT", "graphics.dust", "graphics.terrainhd", "controls.inverty", "screen.width",
          "screen.height", "screen.full", "screenshot.tga", "XDG_PICTURES_DIR"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
}

TEST_F(InstallTest, InstalledGameStartedElsewhereLoadsEveryAssetAndReachesTheTitle)
{
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no display: run the tests under xvfb-run";
    // A working folder without media, as a menu launch gives, and a small window.
    const fs::path elsewhere = fs::path(folder.path()) / "elsewhere";
    fs::create_directories(elsewhere);
    startGame(elsewhere, "screen.width 640\nscreen.height 480\nscreen.full 0\n");
    ASSERT_FALSE(HasFatalFailure());

    // The game's window carries the class the menu entry names and the 64-pixel emblem.
    const Window game = startFromTheDialog();
    ASSERT_NE(game, 0u);
    XWMHints* hints = XGetWMHints(display, game);
    ASSERT_NE(hints, nullptr);
    EXPECT_TRUE((hints->flags & IconPixmapHint) && (hints->flags & IconMaskHint));
    if (hints->flags & IconPixmapHint) {
        Window root;
        int x, y;
        unsigned width = 0, height = 0, border, depth;
        XGetGeometry(display, hints->icon_pixmap, &root, &x, &y, &width, &height, &border, &depth);
        EXPECT_EQ(width, unsigned(kWindowIconSide));
        EXPECT_EQ(height, unsigned(kWindowIconSide));
    }
    XFree(hints);

    // Past the credits the title menu takes keys: Down, Down, Enter on the main page is Exit.
    // Keys sent earlier expire unread; a stray press that opens the options page is undone by
    // the next round ("Back to main menu" is its last entry too).
    std::string output;
    ASSERT_EQ(run("xdotool mousemove --window " + std::to_string(game) + " 100 100", output), 0)
        << output;
    int status = -1;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        run("xdotool key --delay 150 Down Down Return", output);
        for (int i = 0; i < 3 && !ended; ++i) {
            std::this_thread::sleep_for(kPoll);
            ended = gameEnded(status);
        }
    }
    ASSERT_TRUE(ended) << "the title's Exit never ended the game\n" << readText(gameErrors);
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
    const std::vector<std::string> log = lines(readText(gameErrors));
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
    EXPECT_TRUE(loaded) << readText(gameErrors);
    int installedTextures = 0;  // every TGA texture announces itself once
    for (const std::string& file : filesUnder(prefix / "share/veldraxis/media/textures"))
        installedTextures += file.size() > 4 && file.compare(file.size() - 4, 4, ".tga") == 0;
    EXPECT_EQ(textures, installedTextures);
}

TEST_F(InstallTest, InstalledGameActsOnKeyTapsShorterThanAStep)
{
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr) << "no display: run the tests under xvfb-run";
    startGame(folder.path(), "screen.width 640\nscreen.height 480\nscreen.full 0\n");
    ASSERT_FALSE(HasFatalFailure());
    const Window game = startFromTheDialog();
    ASSERT_NE(game, 0u);
    std::string output;
    ASSERT_EQ(run("xdotool mousemove --window " + std::to_string(game) + " 100 100", output), 0)
        << output;

    // xdotool's taps: 12 ms from key to key, each held down for 6 of them, where a step is 25.
    // A tap that fell between two frames' event batches acted even when a release undid its
    // press, so every one of several taps must act.
    auto tap = [&](const char* key) {
        ASSERT_EQ(run(std::string("xdotool key --delay 12 ") + key, output), 0) << output;
    };
    Picture picture;
    ASSERT_TRUE(awaitPicture(game, showsTitle)) << readText(gameErrors);
    tap("Return");  // Start Game
    ASSERT_TRUE(awaitPicture(game, showsLevelScreen, &picture)) << "Enter did not start the game";

    std::vector<std::vector<unsigned char>> numbers = {levelNumber(picture)};  // levels 1 to 4
    for (int level = 2; level <= 4; ++level) {
        tap("Up");
        ASSERT_TRUE(awaitPicture(
            game, [&](const Picture& p) { return levelNumber(p) != numbers.back(); }, &picture))
            << "Up did not change level " << level - 1;
        numbers.push_back(levelNumber(picture));
    }
    for (int level = 3; level >= 1; --level) {
        tap("Down");
        ASSERT_TRUE(awaitPicture(
            game, [&](const Picture& p) { return levelNumber(p) == numbers[level - 1]; }))
            << "Down did not bring level " << level << " back";
    }
}
