// The simulation's random numbers: the C library's rand() sequence, with a state of its own.
#pragma once

#include <cstdint>

// CRandom gives exactly the numbers glibc's rand() gives after srand() with the same seed (its
// additive feedback generator of degree 31), so a course the game took with rand() is the same
// course now. Unlike rand(), its state belongs to its owner alone (no library can draw from it),
// can be copied, compared and saved, and counts its draws. The game object owns the one the
// rules draw from; it starts as rand() starts in a new process, from seed 1.
class CRandom {
public:
    static constexpr int kMax = 2147483647;  // the largest number drawn, as RAND_MAX

    explicit CRandom(unsigned seed = 1) { reseed(seed); }

    void reseed(unsigned seed);     // as srand(seed): seed 0 is taken as 1; the count restarts
    int next();                     // 0 to kMax, as rand()
    std::int64_t draws() const { return drawn; }  // numbers drawn since the last seed

    // The whole state as words, for a checksum: the kDegree state words, then the indexes of
    // the front and rear words. 0 <= index < kStateWords.
    static constexpr int kStateWords = 31 + 2;
    std::int32_t stateWord(int index) const;

    bool operator==(const CRandom& other) const;
    bool operator!=(const CRandom& other) const { return !(*this == other); }

private:
    static constexpr int kDegree = kStateWords - 2;  // words of state: 31
    static constexpr int kSeparation = 3;  // the front word runs this far ahead of the rear

    std::int32_t state[kDegree];
    int front;  // index of the word the next draw adds into
    int rear;   // index of the word it adds
    std::int64_t drawn;
};
