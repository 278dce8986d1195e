// Reading, raising and writing the best score file.
#include "game/core/BestScore.h"

#include "engine/TzGLUserFolders.h"


#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kAppFolder = "veldraxis";
const char* const kDataUnderHome = ".local/share";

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
    errno = 0;
    std::FILE* in = std::fopen(file.c_str(), "r");
    if (!in) {
        if (errno != ENOENT)
            refuse(std::strerror(errno));
        return;
    }
    // One byte more than a file may hold tells a longer one apart.
    char buffer[kMaxFileSize + 1];
    errno = 0;
    const std::size_t size = std::fread(buffer, 1, sizeof buffer, in);
    const bool failed = std::ferror(in) != 0;
    const int failure = errno;
    std::fclose(in);
    if (failed)
        refuse(failure ? std::strerror(failure) : "read error");
    else if (size > kMaxFileSize)
        refuse("longer than a best score file");
    else if (!parse(std::string(buffer, size)))
        refuse("not a best score file");
}

bool CBestScore::parse(const std::string& text)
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
    bestScore = score;
    bestLevel = level;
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
    // Written beside the file and renamed over it: a run cut short mid-write leaves the old
    // figures, never half a file.
    const std::string partial = file + ".new";
    std::FILE* out = nullptr;
    if (!file.empty() && Tz::OpenGL::CTzGLUserFolders::make(folder))
        out = std::fopen(partial.c_str(), "w");
    bool written = false;
    if (out) {
        written = std::fprintf(out, "score %d\nlevel %d\n", bestScore, bestLevel) > 0;
        written = std::fclose(out) == 0 && written &&
                  std::rename(partial.c_str(), file.c_str()) == 0;
        if (!written)
            std::remove(partial.c_str());
    }
    if (written || writeFailureReported)
        return;
    writeFailureReported = true;
    std::printf("Unable to save the best score in %s\n",
                folder.empty() ? "a data folder (neither XDG_DATA_HOME nor HOME is set)"
                               : folder.c_str());
}
