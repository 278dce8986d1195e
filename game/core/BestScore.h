// The best score and the highest level reached, kept across runs.
#pragma once

#include <climits>
#include <cstddef>
#include <string>

// CBestScore: the game object owns one and reads it at start-up; the title shows its figures.
// The figures live in the text file "best" in the player's data folder ($XDG_DATA_HOME/veldraxis,
// else $HOME/.local/share/veldraxis; an unset, empty or relative XDG_DATA_HOME is passed over),
// one "key value" line each:
//
//   score 12345
//   level 7
//
// The game offers its figures every step of flight. A figure beaten raises the kept one; the
// file is written in the step where the game first beats what it holds (so a run that is cut
// short still keeps most of its record), and again when the game ends with better figures.
// Two instances of the game may share the file: each writes under a lock on "best.lock" beside
// it, keeping each figure at the higher of the file's then and its own (which it takes too),
// so neither lowers a best the other kept. The file is replaced whole, never truncated.
// Reading takes at most kMaxFileSize bytes; every line must be "score N" or "level N", N a
// plain decimal number from 0 to kMaxScore or kMaxLevel (empty lines pass), else the whole file
// is refused. A missing file is a first run: nothing kept, nothing said. A file that cannot be
// read or is refused, and a write that fails, each cost one line on standard output and nothing
// else (a refused file is replaced by the next write; only the first failed write is reported).
// While keeping is off, offers change nothing and nothing is written: a demo or the playback
// of a recording turns it off, and on again only once the game's score is the player's own.
class CBestScore {
public:
    static constexpr int kMaxScore = INT_MAX;
    static constexpr int kMaxLevel = 999;  // the highest level number the level screen gives
    static constexpr std::size_t kMaxFileSize = 256;  // bytes
    static constexpr const char* kFileName = "best";

    explicit CBestScore(const std::string& folder);  // "": nothing is read or written
    // The data folder the environment names, with "veldraxis" under it; "" when it names none.
    static std::string folderFromEnvironment();

    void load();                       // the file's figures, or none; see above
    void offer(int score, int level);  // the game's figures now; level: the level being flown
    void endGame();                    // a game ended: better figures than the file's are written
    bool keeping = true;               // false: offer and endGame change and write nothing

    int score() const { return bestScore; }
    int level() const { return bestLevel; }  // 0 while none was reached
    const std::string& path() const { return file; }

private:
    void refuse(const char* reason);  // the line for a file that cannot be used
    // The file's figures, 0 without a file; "" or why it cannot be used (then 0 and 0).
    std::string readFigures(int& score, int& level) const;
    // Figures from the file's text; false: refused, and the figures are left as they were.
    static bool parse(const std::string& text, int& score, int& level);
    void write();  // under the lock: each figure the higher of the file's and the kept one

    std::string folder;
    std::string file;            // folder + "/best", or "" with no folder
    int bestScore = 0;
    int bestLevel = 0;
    bool unwritten = false;      // the kept figures are better than the file's
    bool beatenThisGame = false; // this game has beaten the file's figures already
    bool writeFailureReported = false;
};
