// Reading, raising and writing the best score file.
#include "game/core/BestScore.h"

#include "engine/TzGLUserFolders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kAppFolder = "veldraxis";
const char* const kDataUnderHome = ".local/share";
const char* const kLockSuffix = ".lock";  // the lock file beside the best score's

// A plain decimal number from 0 to highest: digits only, no sign, no spaces.
bool readNumber(const std::string& text, int highest, int& number)
{
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);  // 10 digits fit
    if (value > highest)
        return false;
    number = int(value);
    return true;
}

}  // namespace

CBestScore::CBestScore(const std::string& folder)
    : folder(folder), file(folder.empty() ? std::string() : folder + '/' + kFileName)
{
}

std::string CBestScore::folderFromEnvironment()
{
    const std::string data = Tz::OpenGL::CTzGLUserFolders::resolve("XDG_DATA_HOME", kDataUnderHome);
    return data.empty() ? data : data + '/' + kAppFolder;
}

void CBestScore::load()
{
    bestScore = bestLevel = 0;
    if (file.empty())
        return;
    const std::string problem = readFigures(bestScore, bestLevel);
    if (!problem.empty())
        refuse(problem.c_str());
}

std::string CBestScore::readFigures(int& score, int& level) const
{
    score = level = 0;
    errno = 0;
    std::FILE* in = std::fopen(file.c_str(), "r");
    if (!in)
        return errno == ENOENT ? std::string() : std::strerror(errno);
    // One byte more than a file may hold tells a longer one apart.
    char buffer[kMaxFileSize + 1];
    errno = 0;
    const std::size_t size = std::fread(buffer, 1, sizeof buffer, in);
    const bool failed = std::ferror(in) != 0;
    const int failure = errno;
    std::fclose(in);
    if (failed)
        return failure ? std::strerror(failure) : "read error";
    if (size > kMaxFileSize)
        return "longer than a best score file";
    if (!parse(std::string(buffer, size), score, level))
        return "not a best score file";
    return std::string();
}

bool CBestScore::parse(const std::string& text, int& scoreRead, int& levelRead)
{
    int score = 0, level = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        const std::size_t space = line.find(' ');
        if (space == std::string::npos)
            return false;
        const std::string key = line.substr(0, space);
        const std::string value = line.substr(space + 1);
        if (key == "score" ? !readNumber(value, kMaxScore, score)
                           : key != "level" || !readNumber(value, kMaxLevel, level))
            return false;
    }
    scoreRead = score;
    levelRead = level;
    return true;
}

void CBestScore::refuse(const char* reason)
{
    std::printf("Unable to read the best score from %s: %s\n", file.c_str(), reason);
}

void CBestScore::offer(int score, int level)
{
    if (!keeping)
        return;
    bool beaten = false;
    if (score > bestScore) {
        bestScore = score;
        beaten = true;
    }
    if (level > bestLevel && level <= kMaxLevel) {
        bestLevel = level;
        beaten = true;
    }
    if (!beaten)
        return;
    unwritten = true;
    if (!beatenThisGame) {
        beatenThisGame = true;
        write();
    }
}

void CBestScore::endGame()
{
    if (!keeping)
        return;
    beatenThisGame = false;
    if (unwritten)
        write();
}

void CBestScore::write()
{
    unwritten = false;
    bool written = false;
    if (!file.empty() && Tz::OpenGL::CTzGLUserFolders::make(folder)) {
        // Another instance of the game may keep the same file. Under a lock on a file beside
        // it, each figure written is the higher of the file's now and this game's, so neither
        // instance lowers a best the other kept.
        const int lock =
            open((file + kLockSuffix).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        int locked = -1;
        if (lock >= 0) {
            do
                locked = flock(lock, LOCK_EX);
            while (locked != 0 && errno == EINTR);
        }
        if (locked == 0) {
            int score = 0, level = 0;
            if (readFigures(score, level).empty()) {  // one refused at load() is replaced
                bestScore = std::max(bestScore, score);
                bestLevel = std::max(bestLevel, level);
            }
            // Written beside the file and renamed over it: a run cut short mid-write leaves
            // the old figures, never half a file.
            written = Tz::OpenGL::CTzGLUserFolders::replaceFile(
                file, "score " + std::to_string(bestScore) + "\nlevel " +
                          std::to_string(bestLevel) + "\n");
        }
        if (lock >= 0)
            close(lock);  // the lock goes with it
    }
    if (written || writeFailureReported)
        return;
    writeFailureReported = true;
    std::printf("Unable to save the best score in %s\n",
                folder.empty() ? "a data folder (neither XDG_DATA_HOME nor HOME is set)"
                               : folder.c_str());
}
