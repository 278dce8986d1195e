// The best score: where its file lies, what the file may hold, when it is written, and the
// game's use of it (offered in flight, written when a game ends, shown on the title).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/core/BestScore.h"
#include "game/screens/TitleMenu.h"
#include "support/TestFolder.h"
#include "support/WorldFixture.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path)
{
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// What f printed on standard output.
template <class F>
std::string outputOf(F f)
{
    ::testing::internal::CaptureStdout();
    f();
    return ::testing::internal::GetCapturedStdout();
}

int lineCount(const std::string& text)
{
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// Sets an environment variable (null: unsets it) until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
            saved = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable()
    {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> saved;
};

}  // namespace

TEST(BestScore, FolderIsAnAbsoluteXdgDataHomeElseUnderHome)
{
    struct Case {
        const char* dataHome;  // null: unset
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/srv/data", "/home/p", "/srv/data/veldraxis"},
        {nullptr, "/home/p", "/home/p/.local/share/veldraxis"},
        {"", "/home/p", "/home/p/.local/share/veldraxis"},
        {"relative/data", "/home/p", "/home/p/.local/share/veldraxis"},
        {"/srv/data", nullptr, "/srv/data/veldraxis"},
        {nullptr, nullptr, ""},
        {"relative", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dataHome ? c.dataHome : "(unset)") + " " +
                     (c.home ? c.home : "(unset)"));
        const ScopedVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const ScopedVariable home("HOME", c.home);
        EXPECT_EQ(CBestScore::folderFromEnvironment(), c.folder);
    }
}

TEST(BestScore, WritesWhenAGameFirstBeatsTheFileAndWhenItEndsAndReadsBackTheFigures)
{
    TestFolder folder;
    const std::string data = folder.path() + "/share/veldraxis";  // neither folder exists yet
    CBestScore best(data);
    const std::string output = outputOf([&] {
        best.load();
        EXPECT_EQ(best.score(), 0);
        EXPECT_EQ(best.level(), 0);

        best.offer(120, 2);  // beats nothing on file: written at once
        EXPECT_EQ(readFile(best.path()), "score 120\nlevel 2\n");
        best.offer(100, 3);
        best.offer(130, 1);
        EXPECT_EQ(best.score(), 130);
        EXPECT_EQ(best.level(), 3);
        EXPECT_EQ(readFile(best.path()), "score 120\nlevel 2\n");  // once a game
        best.endGame();
        EXPECT_EQ(readFile(best.path()), "score 130\nlevel 3\n");

        // The next game writes again as soon as it beats the file.
        best.offer(131, 0);
        EXPECT_EQ(readFile(best.path()), "score 131\nlevel 3\n");
        best.endGame();

        CBestScore again(data);
        again.load();
        EXPECT_EQ(again.score(), 131);
        EXPECT_EQ(again.level(), 3);
    });
    EXPECT_EQ(output, "");
    EXPECT_EQ(best.path(), data + "/best");
    std::vector<std::string> names;  // no partial file left, the lock file beside it
    for (const fs::directory_entry& entry : fs::directory_iterator(data))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"best", "best.lock"}));
    struct stat info {};
    ASSERT_EQ(stat(data.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);  // the player's own
}

// Two instances of the game on one file: each writes the higher of each figure, the file's
// then and its own, so neither lowers what the other kept, and each goes on from there.
TEST(BestScore, TwoGamesOnOneFileNeverLowerEachOthersBest)
{
    TestFolder folder;
    CBestScore first(folder.path()), second(folder.path());
    first.load();
    second.load();
    first.offer(500, 3);
    ASSERT_EQ(readFile(first.path()), "score 500\nlevel 3\n");
    second.offer(100, 7);  // a higher level, a lower score
    EXPECT_EQ(readFile(first.path()), "score 500\nlevel 7\n");
    EXPECT_EQ(second.score(), 500);
    EXPECT_EQ(second.level(), 7);
    first.offer(600, 3);
    first.endGame();
    EXPECT_EQ(readFile(first.path()), "score 600\nlevel 7\n");
}

// The file is read and written under the lock: a game that offers a record while another
// holds the lock waits for it, and reads what the other wrote meanwhile.
TEST(BestScore, AWriteWaitsForTheLockAndReadsWhatTheHolderWrote)
{
    TestFolder folder;
    CBestScore best(folder.path());
    best.load();
    const int lock = open((best.path() + ".lock").c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    std::atomic<pid_t> writer{0};
    std::atomic<bool> done{false};
    std::thread game([&] {
        writer = pid_t(syscall(SYS_gettid));
        best.offer(100, 7);
        done = true;
    });
    // Until the game's thread sleeps (in the lock's wait), or has written without it.
    const auto asleep = [&] {
        std::ifstream stat("/proc/self/task/" + std::to_string(writer) + "/stat");
        std::string line;
        std::getline(stat, line);
        const std::size_t name = line.rfind(')');
        return name != std::string::npos && line.compare(name, 4, ") S ") == 0;
    };
    const auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && !(writer != 0 && asleep()) && std::chrono::steady_clock::now() < patience)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(done) << "the record was written while another held the lock";
    writeFile(best.path(), "score 500\nlevel 3\n");  // the holder's record
    flock(lock, LOCK_UN);
    close(lock);
    game.join();
    EXPECT_EQ(readFile(best.path()), "score 500\nlevel 7\n");
}

TEST(BestScore, KeepsAndWritesNothingWhileKeepingIsOff)
{
    TestFolder folder;
    CBestScore best(folder.path());
    writeFile(best.path(), "score 50\nlevel 4\n");
    best.load();
    best.keeping = false;
    best.offer(999, 9);
    best.endGame();
    EXPECT_EQ(best.score(), 50);
    EXPECT_EQ(best.level(), 4);
    EXPECT_EQ(readFile(best.path()), "score 50\nlevel 4\n");

    best.keeping = true;
    best.offer(60, 4);
    EXPECT_EQ(readFile(best.path()), "score 60\nlevel 4\n");
}

TEST(BestScore, AFileThatCannotBeUsedCostsOneLineAndIsReplacedByTheNextRecord)
{
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file; "/": a folder in its place
        bool refused;
        int score, level;
    };
    const Case cases[] = {
        {"missing: a first run", std::nullopt, false, 0, 0},
        {"both figures", "score 5\nlevel 2\n", false, 5, 2},
        {"any order, empty lines, no last newline", "\nlevel 3\n\nscore 7", false, 7, 3},
        {"the score alone", "score 9\n", false, 9, 0},
        {"empty", "", false, 0, 0},
        {"the highest figures", "score 2147483647\nlevel 999\n", false, INT_MAX, 999},
        {"a score beyond an int", "score 2147483648\n", true, 0, 0},
        {"eleven digits", "score 00000000001\n", true, 0, 0},
        {"a level beyond the last", "level 1000\n", true, 0, 0},
        {"a sign", "score -5\n", true, 0, 0},
        {"a plus sign", "score +5\n", true, 0, 0},
        {"words", "score many\n", true, 0, 0},
        {"two spaces", "score  5\n", true, 0, 0},
        {"a space after", "score 5 \n", true, 0, 0},
        {"no value", "score\n", true, 0, 0},
        {"an unknown key", "score 5\nlives 3\n", true, 0, 0},
        {"carriage returns", "score 5\r\nlevel 2\r\n", true, 0, 0},
        {"a zero byte", std::string("score 5\0\n", 9), true, 0, 0},
        {"longer than any best score file", std::string(257, '\n'), true, 0, 0},
        {"a folder in its place", "/", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder folder;
        CBestScore best(folder.path());
        if (c.text == "/")
            fs::create_directory(best.path());
        else if (c.text)
            writeFile(best.path(), *c.text);
        const std::string output = outputOf([&] { best.load(); });
        EXPECT_EQ(lineCount(output), c.refused ? 1 : 0) << output;
        if (c.refused) {
            EXPECT_EQ(output.rfind("Unable to read the best score from " + best.path(), 0), 0u)
                << output;
        }
        EXPECT_EQ(best.score(), c.score);
        EXPECT_EQ(best.level(), c.level);

        // The game goes on, and its next record replaces a file that is only bytes.
        if (c.text == "/")
            continue;
        outputOf([&] { best.offer(INT_MAX, 999); });
        EXPECT_EQ(readFile(best.path()), "score 2147483647\nlevel 999\n");
    }
}

TEST(BestScore, AFolderThatCannotBeWrittenCostsOneLineOnceAndTheFiguresStay)
{
    TestFolder folder;
    writeFile(folder.file("blocker"), "a file where a folder should be\n");
    struct Case {
        const char* what;
        std::string folder;
        std::string line;
    };
    const Case cases[] = {
        {"a file in the way", folder.file("blocker") + "/veldraxis",
         "Unable to save the best score in " + folder.file("blocker") + "/veldraxis\n"},
        {"no data folder", "",
         "Unable to save the best score in a data folder (neither XDG_DATA_HOME nor HOME is "
         "set)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBestScore best(c.folder);
        const std::string output = outputOf([&] {
            best.offer(10, 1);
            best.offer(20, 2);
            best.endGame();
            best.offer(30, 3);
            best.endGame();
        });
        EXPECT_EQ(output, c.line);
        EXPECT_EQ(best.score(), 30);
        EXPECT_EQ(best.level(), 3);
    }
}

// The game's own: offered each step of a level, written when a game ends (back to the title,
// or the program's end), left alone while the game says not to keep scores.
class BestScoreGameTest : public WorldTest {
protected:
    std::string bestFile() const { return bestFolder() + "/best"; }
    std::string filed() const { return readFile(bestFile()); }
    static std::string figures(int score, int level)
    {
        return "score " + std::to_string(score) + "\nlevel " + std::to_string(level) + "\n";
    }
};

TEST_F(BestScoreGameTest, FlyingKeepsTheScoreAndLevelAndTheEndOfAGameWritesThem)
{
    ASSERT_FALSE(fs::exists(bestFile()));
    flyEmptyLevel(5, 0, 60, 0);
    mc().score = 300;
    gameStep();
    const int firstScore = mc().score;  // a second of manual flight may have counted
    EXPECT_EQ(game().bestScore->score(), firstScore);
    EXPECT_EQ(game().bestScore->level(), 5);
    EXPECT_EQ(filed(), figures(firstScore, 5));

    mc().score += 1000;
    gameStep();
    EXPECT_EQ(filed(), figures(firstScore, 5));  // once a game until it ends
    mc().setMode(Title);
    EXPECT_EQ(filed(), figures(mc().score, 5));
    const int titleScore = mc().score;

    // A demo or a playback: its figures go nowhere.
    game().bestScore->keeping = false;
    flyEmptyLevel(9, 0, 60, 0);
    mc().score += 5000;
    gameStep();
    mc().setMode(Title);
    EXPECT_EQ(game().bestScore->score(), titleScore);
    EXPECT_EQ(filed(), figures(titleScore, 5));

    // The player's own again; leaving the program ends the game too.
    game().bestScore->keeping = true;
    mc().score = titleScore;
    flyEmptyLevel(6, 0, 60, 0);
    gameStep();
    mc().score += 50;
    gameStep();
    endGame();
    EXPECT_NE(filed(), figures(titleScore, 5));
    CBestScore kept(bestFolder());
    kept.load();
    EXPECT_GE(kept.score(), titleScore + 50);
    EXPECT_EQ(kept.level(), 6);
}

TEST_F(BestScoreGameTest, TheLevelScreenAndTheLaunchCountNoLevelAsReached)
{
    mc().level = 12;
    mc().setMode(Loading);
    gameStep();
    mc().setMode(Launch);
    gameStep();
    EXPECT_EQ(game().bestScore->level(), 0);
    EXPECT_FALSE(fs::exists(bestFile()));
}

class TitleBestScoreTest : public GameTest {
protected:
    const char* startingBest() const override { return "score 12345\nlevel 7\n"; }
};

// The figures stand centred under the logo; without any, the title is as it always was.
TEST_F(TitleBestScoreTest, TheTitleShowsTheFiguresKeptAndNothingWithoutThem)
{
    game().modeController->setMode(Title);
    const auto picture = [&] {
        std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 3);
        game().draw();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const auto shown = picture();
    const std::string keyShown = game().titleMenu->pictureKey();
    *game().bestScore = CBestScore("");
    const auto none = picture();
    EXPECT_NE(game().titleMenu->pictureKey(), keyShown);

    // "Best score: 12345   Highest level: 7": 36 characters of 10 pixels, 16 high, on y = 300.
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t at = (size_t(y) * kWidth + x) * 3;
            if (std::equal(&shown[at], &shown[at] + 3, &none[at]))
                continue;
            const bool inLine = y >= 298 && y < 318 && x >= 218 && x < 582;
            (inLine ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 500);
    EXPECT_EQ(outside, 0);
}
