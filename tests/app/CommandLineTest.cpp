// The command line: reading it, and the real program answering it.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "support/TestFolder.h"

namespace {

TEST(CommandLine, ReadsEachOptionAndRefusesMistakes)
{
    struct Case {
        std::vector<const char*> args;  // after the program's name
        CommandLine::Action action;
        int fullScreen, width, height;
        bool noDialog;
        const char* errorPart;  // in the error text; "" when there is none
    };
    const Case cases[] = {
        {{}, CommandLine::Run, -1, 0, 0, false, ""},
        {{"--help"}, CommandLine::Help, -1, 0, 0, false, ""},
        {{"--version"}, CommandLine::Version, -1, 0, 0, false, ""},
        {{"--windowed"}, CommandLine::Run, 0, 0, 0, false, ""},
        {{"--fullscreen"}, CommandLine::Run, 1, 0, 0, false, ""},
        {{"--windowed", "--fullscreen"}, CommandLine::Run, 1, 0, 0, false, ""},
        {{"--size", "800x600"}, CommandLine::Run, -1, 800, 600, false, ""},
        {{"--size=1024x768"}, CommandLine::Run, -1, 1024, 768, false, ""},
        {{"--size", "640x480", "--size", "1x16777216"}, CommandLine::Run, -1, 1, 16777216, false, ""},
        {{"--no-dialog", "--windowed", "--size", "800x600"}, CommandLine::Run, 0, 800, 600, true, ""},
        {{"--windowed", "--help", "--bogus"}, CommandLine::Help, 0, 0, 0, false, ""},
        {{"--bogus"}, CommandLine::Usage, -1, 0, 0, false, "unknown option '--bogus'"},
        {{"800x600"}, CommandLine::Usage, -1, 0, 0, false, "unknown option '800x600'"},
        {{"-h"}, CommandLine::Usage, -1, 0, 0, false, "unknown option '-h'"},
        {{"--size"}, CommandLine::Usage, -1, 0, 0, false, "--size needs WIDTHxHEIGHT"},
        {{"--size", "800"}, CommandLine::Usage, -1, 0, 0, false, "malformed size '800'"},
        {{"--size", "800x"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
        {{"--size", "x600"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
        {{"--size", "800X600"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
        {{"--size", "800x600x2"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
        {{"--size", "-800x600"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
        {{"--size", "0x600"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
        {{"--size", " 800x600"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
        {{"--size", "16777217x600"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
        {{"--size", "99999999999999999999x600"}, CommandLine::Usage, -1, 0, 0, false, "malformed size"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"veldraxis"};
        std::string shown;
        for (const char* arg : c.args) {
            argv.push_back(arg);
            shown += std::string(" ") + arg;
        }
        SCOPED_TRACE("veldraxis" + shown);
        const CommandLine result = parseCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(result.action, c.action);
        if (c.action == CommandLine::Usage) {
            EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
            continue;
        }
        EXPECT_EQ(result.error, "");
        if (c.action != CommandLine::Run)
            continue;
        EXPECT_EQ(result.fullScreen, c.fullScreen);
        EXPECT_EQ(result.width, c.width);
        EXPECT_EQ(result.height, c.height);
        EXPECT_EQ(result.noDialog, c.noDialog);
    }
}

TEST(CommandLine, ReadsTheRecordingOptions)
{
    struct Case {
        std::vector<const char*> args;
        CommandLine::Action action;
        const char* record;
        const char* play;
        bool verify, noDialog;
        const char* errorPart;
    };
    const Case cases[] = {
        {{"--record", "a.rec"}, CommandLine::Run, "a.rec", "", false, false, ""},
        {{"--record=b.rec", "--windowed"}, CommandLine::Run, "b.rec", "", false, false, ""},
        {{"--play", "a.rec"}, CommandLine::Run, "", "a.rec", false, true, ""},
        {{"--verify", "--play=a.rec"}, CommandLine::Run, "", "a.rec", true, true, ""},
        {{"--play", "a.rec", "--play", "b.rec"}, CommandLine::Run, "", "b.rec", false, true, ""},
        {{"--record"}, CommandLine::Usage, "", "", false, false, "--record needs a FILE"},
        {{"--play="}, CommandLine::Usage, "", "", false, false, "--play needs a FILE"},
        {{"--verify"}, CommandLine::Usage, "", "", false, false, "--verify needs --play FILE"},
        {{"--record", "a.rec", "--play", "b.rec"}, CommandLine::Usage, "", "", false, false,
         "cannot go together"},
        {{"--recording", "a.rec"}, CommandLine::Usage, "", "", false, false, "unknown option"},
    };
    for (const Case& c : cases) {
        std::vector<const char*> argv = {"veldraxis"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args[0]);
        const CommandLine result = parseCommandLine(int(argv.size()), argv.data());
        EXPECT_EQ(result.action, c.action);
        if (c.action == CommandLine::Usage) {
            EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << result.error;
            continue;
        }
        EXPECT_EQ(result.recordFile, c.record);
        EXPECT_EQ(result.playFile, c.play);
        EXPECT_EQ(result.verify, c.verify);
        EXPECT_EQ(result.noDialog, c.noDialog);
    }
}

// How long the game may take at most from its start to the credits (a few seconds; tens in a
// sanitised build). Only stops a hung game.
const std::chrono::seconds kPatience(90);
const std::chrono::milliseconds kPoll(100);
const int kConnectAttempts = 5;
// Between two attempts to reach a display that dropped the program: a loaded server has been
// seen to drop every new client for a few seconds on end.
const std::chrono::seconds kConnectPause(2);

std::string readText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The built program run from the build folder (where media/ is), with its options in a folder
// of the test's own and its standard output and standard error kept in files there.
class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }
    void TearDown() override
    {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }

    std::string optionsPath() const { return folder.file("veldraxis.options"); }
    void writeOptions(const std::string& text) const { std::ofstream(optionsPath()) << text; }

    // videoDriver: SDL_VIDEODRIVER for the program; null to leave the environment's.
    // checkLeaks: false for a game that drew without the display dialog. SDL then unloads
    // the GL driver when it quits, and a sanitised build reports the driver's per-process
    // allocations from a module that is gone, which no suppression can name. (With the dialog
    // the toolkit keeps the driver loaded; the installed-game test checks that exit for leaks.)
    void start(const std::vector<const char*>& args, const char* videoDriver = nullptr,
               bool checkLeaks = true)
    {
        const std::string program = std::string(VELDRAXIS_BUILD_DIR) + "/veldraxis";
        std::vector<const char*> argv = {program.c_str()};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(nullptr);
        pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlive the test
            setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
            setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (videoDriver)
                setenv("SDL_VIDEODRIVER", videoDriver, 1);
            const char* sanitizer = std::getenv("ASAN_OPTIONS");
            if (!checkLeaks && sanitizer)
                setenv("ASAN_OPTIONS", (std::string(sanitizer) + ":detect_leaks=0").c_str(), 1);
            if (chdir(VELDRAXIS_BUILD_DIR) != 0 ||
                !std::freopen(folder.file("out").c_str(), "w", stdout) ||
                !std::freopen(folder.file("err").c_str(), "w", stderr))
                _exit(126);
            execv(program.c_str(), const_cast<char* const*>(argv.data()));
            _exit(127);
        }
    }

    // True once the program has ended within the patience; its exit status goes to `status`.
    bool awaitEnd(int& status)
    {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < deadline) {
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                pid = -1;
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
                return true;
            }
            std::this_thread::sleep_for(kPoll);
        }
        return false;
    }

    // Runs the program to its end: exit status, with what it printed.
    int run(const std::vector<const char*>& args, const char* videoDriver = nullptr,
            bool checkLeaks = true)
    {
        start(args, videoDriver, checkLeaks);
        int status = -1;
        EXPECT_TRUE(awaitEnd(status)) << "the program did not end";
        output = readText(folder.file("out"));
        errors = readText(folder.file("err"));
        return status;
    }

    // As run, started again while it could not reach the display at all (a loaded virtual X
    // server now and then drops a new client during its handshake). The game draws without
    // the display dialog, so its leaks are not checked (see start).
    int runOnDisplay(const std::vector<const char*>& args)
    {
        int status = -1;
        for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
            if (attempt > 0)
                std::this_thread::sleep_for(kConnectPause);
            status = run(args, nullptr, false);
            if (errors.find("No display: cannot open the X display") == std::string::npos)
                break;
        }
        return status;
    }

    // Runs the program to its end on a terminal of its own, as from a text console or a remote
    // shell, with no X display: its exit status, with everything it wrote there in `shown`
    // (standard output and error both). `kept`: the terminal's modes were the same after.
    int runOnTerminal(const std::vector<const char*>& args, std::string& shown, bool& kept)
    {
        const std::string program = std::string(VELDRAXIS_BUILD_DIR) + "/veldraxis";
        std::vector<const char*> argv = {program.c_str()};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.push_back(nullptr);
        int terminal = -1, line = -1;
        if (openpty(&terminal, &line, nullptr, nullptr, nullptr) != 0) {
            ADD_FAILURE() << "no pseudo-terminal";
            return -1;
        }
        termios before{}, after{};
        tcgetattr(line, &before);
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(terminal);
            setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
            setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            unsetenv("DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            if (login_tty(line) != 0 || chdir(VELDRAXIS_BUILD_DIR) != 0)
                _exit(126);
            execv(program.c_str(), const_cast<char* const*>(argv.data()));
            _exit(127);
        }
        // The test keeps its end of the line open to read the modes after the program: the
        // terminal then never reports an end, so reading stops once the program has ended and
        // nothing more is waiting.
        int status = -1;
        bool ended = false;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            pollfd waiting = {terminal, POLLIN, 0};
            if (poll(&waiting, 1, ended ? 0 : int(kPoll.count())) > 0) {
                char buffer[4096];
                const ssize_t got = read(terminal, buffer, sizeof buffer);
                if (got > 0) {
                    shown.append(buffer, std::size_t(got));
                    continue;
                }
            }
            if (ended || std::chrono::steady_clock::now() > deadline)
                break;
            int raw = 0;
            if (waitpid(pid, &raw, WNOHANG) == pid) {
                pid = -1;
                ended = true;
                status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            }
        }
        EXPECT_TRUE(ended) << "the program did not end";
        tcgetattr(line, &after);
        kept = before.c_iflag == after.c_iflag && before.c_oflag == after.c_oflag &&
               before.c_cflag == after.c_cflag && before.c_lflag == after.c_lflag &&
               std::equal(std::begin(before.c_cc), std::end(before.c_cc), std::begin(after.c_cc));
        close(line);
        close(terminal);
        return status;
    }

    TestFolder folder;
    pid_t pid = -1;
    std::string output, errors;
};

TEST_F(ProgramRunTest, AnswersHelpVersionAndMistakesWithoutStarting)
{
    struct Case {
        std::vector<const char*> args;
        int status;
        const char* outputStart;  // what standard output begins with; "" for nothing at all
        const char* errorsStart;  // what standard error begins with; "" for nothing at all
    };
    const Case cases[] = {
        {{"--help"}, 0, "Usage: veldraxis [OPTION]...\n", ""},
        {{"--version"}, 0, "Veldraxis 0.6.0 alpha\n", ""},
        {{"--bogus"}, 2, "", "veldraxis: unknown option '--bogus'\nUsage: veldraxis [OPTION]...\n"},
        {{"--size", "800by600"}, 2, "", "veldraxis: malformed size '800by600'"},
        {{"--windowed", "--size"}, 2, "", "veldraxis: --size needs WIDTHxHEIGHT\nUsage: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(output.rfind(c.outputStart, 0), 0u) << output;
        EXPECT_EQ(errors.rfind(c.errorsStart, 0), 0u) << errors;
        if (*c.outputStart == '\0') {
            EXPECT_EQ(output, "");
        }
        if (*c.errorsStart == '\0') {
            EXPECT_EQ(errors, "");
        }
        if (c.status == 2) {  // the usage follows the mistake
            EXPECT_NE(errors.find("--no-dialog"), std::string::npos) << errors;
        }
    }
    EXPECT_FALSE(std::ifstream(optionsPath()).good());  // no run wrote the options
}

// A hand-written file the program would rewrite in its own order and values.
const char* const kHandWrittenOptions = "screen.full 1\nscreen.height 480\nscreen.width 640\n";

TEST_F(ProgramRunTest, NoDialogOpensTheGivenWindowAndReachesTheCredits)
{
    writeOptions(kHandWrittenOptions);
    // A loaded virtual X server now and then drops a new client during its handshake (the
    // window fixture meets it too): a program that could not reach the display at all is
    // started again, anything else is not.
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(kConnectPause);
        start({"--no-dialog", "--windowed", "--size", "800x600"}, nullptr, false);
        ASSERT_FALSE(HasFatalFailure());
        int status = -1;
        const auto waitUntil = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        bool ended = false;
        while (!ended && std::chrono::steady_clock::now() < waitUntil) {
            int raw = 0;
            ended = waitpid(pid, &raw, WNOHANG) == pid;
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            std::this_thread::sleep_for(kPoll);
        }
        if (!ended)
            break;
        pid = -1;
        ASSERT_NE(readText(folder.file("err")).find("No display: cannot open the X display"),
                  std::string::npos)
            << "ended with " << status << ": " << readText(folder.file("err"));
    }
    // Right after the game is built, in the credits, the window opened is remembered. A dialog
    // would have waited for a click that never comes.
    const std::string expected = "graphics.dust 0\ngraphics.terrainhd 0\ncontrols.inverty 0\n"
                                 "screen.width 800\nscreen.height 600\nscreen.full 0\n";
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (readText(optionsPath()) != expected && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kPoll);
    EXPECT_EQ(readText(optionsPath()), expected) << readText(folder.file("err"));
    EXPECT_NE(readText(folder.file("err")).find("Switching to renderer..."), std::string::npos);

    kill(pid, SIGTERM);  // SDL turns it into a window close: the game ends as usual
    int status = -1;
    ASSERT_TRUE(awaitEnd(status));
    EXPECT_EQ(status, 0) << readText(folder.file("err"));
    EXPECT_EQ(readText(optionsPath()), expected);
}

TEST_F(ProgramRunTest, NoDialogWithARefusedModeSaysSoAndLeavesTheOptions)
{
    writeOptions(kHandWrittenOptions);
    // SDL's dummy video driver offers no OpenGL: every mode is refused.
    const int status = run({"--no-dialog", "--windowed", "--size", "800x600"}, "dummy");
    EXPECT_NE(status, 0);
    EXPECT_NE(errors.find("Unable to set 800x600 video: "), std::string::npos) << errors;
    EXPECT_EQ(readText(optionsPath()), kHandWrittenOptions);
}

TEST_F(ProgramRunTest, WithoutADisplaySaysSoInOneLineLeavesTheTerminalAsItWasAndExitsOne)
{
    // The terminal shows the banner, in its colours, and one line; no driver draws on it.
    // (The terminal ends each line with a carriage return too.)
    const std::string expected =
        "\x1b[1;33;41m     Veldraxis      \x1b[0m\r\nVersion 0.6.0 alpha\r\n\r\n"
        "  Remake of a classic by Korvelund\r\n  Remade by Ryn, 2026\r\n"
        "No display: DISPLAY is not set; an X display with OpenGL is needed (a desktop "
        "session, or ssh -X)\r\n";
    for (const std::vector<const char*>& args :
         {std::vector<const char*>{}, std::vector<const char*>{"--no-dialog"}}) {
        SCOPED_TRACE(args.empty() ? "with the dialog" : "--no-dialog");
        std::string shown;
        bool kept = false;
        EXPECT_EQ(runOnTerminal(args, shown, kept), 1);
        EXPECT_EQ(shown, expected);
        EXPECT_TRUE(kept);
    }
    EXPECT_FALSE(std::ifstream(optionsPath()).good());
}

}  // namespace

// A recording checked by the built program: the demo verifies (standard output holds the one
// line), one cut inside its last block verifies its whole blocks and says where they end, one
// whose checkpoint was changed diverges, and a file that is no recording it can play gets one
// line and status 2 before any window opens: SDL's dummy video driver offers no OpenGL, so a
// program that tried to open one would say so and end with status 1.
TEST_F(ProgramRunTest, PlayVerifyChecksARecordingAndRefusesWhatIsNoneWithoutAWindow)
{
    const std::string demo = std::string(VELDRAXIS_BUILD_DIR) + "/demo.rec";
    std::string bytes = readText(demo);
    ASSERT_GT(bytes.size(), 200u);
    const std::string changed = folder.file("changed.rec");
    // The first block's checkpoint: after the magic, the version, the header and the step count.
    const size_t header = size_t((unsigned char)bytes[24]) | size_t((unsigned char)bytes[25]) << 8;
    const size_t blocksAt = 20 + 8 + header;
    bytes[blocksAt + 4] ^= 1;
    std::ofstream(changed, std::ios::binary) << bytes;

    EXPECT_EQ(runOnDisplay({"--play", demo.c_str(), "--verify", "--windowed", "--size", "320x240"}),
              0) << errors;
    EXPECT_NE(output.find("Replay " + demo + ": "), std::string::npos) << output;
    EXPECT_NE(output.find(" steps, every checkpoint matched\n"), std::string::npos) << output;
    EXPECT_EQ(
        runOnDisplay({"--play", changed.c_str(), "--verify", "--windowed", "--size", "320x240"}), 3)
        << errors;
    EXPECT_NE(output.find("Replay " + changed + ": diverged at step 40\n"), std::string::npos)
        << output;

    // Its writer killed inside the last block: the whole blocks before it play.
    const std::string cut = folder.file("cut.rec");
    const std::string whole = readText(demo);
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() - 3);
    EXPECT_EQ(runOnDisplay({"--play", cut.c_str(), "--verify", "--windowed", "--size", "320x240"}),
              0) << errors;
    const size_t matched = output.find(" steps, every checkpoint matched; the file is cut short "
                                       "after step ");
    ASSERT_NE(matched, std::string::npos) << output;
    const size_t number = output.rfind(' ', matched - 1) + 1;
    const std::string steps = output.substr(number, matched - number);
    EXPECT_EQ(output.substr(matched), " steps, every checkpoint matched; the file is cut short "
                                      "after step " + steps + "\n");
    EXPECT_EQ(std::stoul(steps) % 40, 0u) << output;  // whole seconds

    std::ofstream(folder.file("empty.rec"));
    std::ofstream(folder.file("text.rec")) << "graphics.dust 1\n";
    std::string otherVersion = readText(demo);
    otherVersion[20] = 9;
    std::ofstream(folder.file("other.rec"), std::ios::binary) << otherVersion;
    std::string damaged = readText(demo);
    damaged[damaged.size() - 3] ^= 0x55;
    std::ofstream(folder.file("damaged.rec"), std::ios::binary) << damaged;
    std::ofstream(folder.file("header.rec"), std::ios::binary) << whole.substr(0, blocksAt);
    std::ofstream(folder.file("first-cut.rec"), std::ios::binary) << whole.substr(0, blocksAt + 30);
    // A recording's start and then nothing to 64 MB and a byte (sparse: no room taken).
    std::ofstream(folder.file("huge.rec"), std::ios::binary) << whole.substr(0, blocksAt);
    ASSERT_EQ(truncate(folder.file("huge.rec").c_str(), (64 << 20) + 1), 0);
    struct Case {
        std::string file;
        const char* says;
    } cases[] = {
        {folder.file("empty.rec"), "not a recording"},
        {folder.file("text.rec"), "not a recording"},
        {folder.file("other.rec"), "format version 9; this program reads version 1"},
        {folder.file("damaged.rec"), "damaged: block "},
        {folder.file("missing.rec"), "cannot be read: No such file or directory"},
        {folder.file("header.rec"), "damaged: no whole block of steps"},
        {folder.file("first-cut.rec"), "damaged: no whole block of steps"},
        {"/dev/zero", "not a recording"},  // endless: only its start is read
        {folder.file("huge.rec"), "larger than 64 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(run({"--play", c.file.c_str(), "--verify"}, "dummy"), 2);
        EXPECT_EQ(output.rfind("Replay " + c.file + ": " + c.says, 0), 0u) << output;
        EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
        EXPECT_EQ(errors, "");
    }
    EXPECT_FALSE(std::ifstream(optionsPath()).good());  // playback writes no options
}
