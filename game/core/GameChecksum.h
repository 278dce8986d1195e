// A checksum of the game's state, which a recording keeps once a second and playback compares.
#pragma once

#include <cstdint>
#include <string>

class CGame;

// CStateHash: FNV-1a over the values fed to it, each as its exact bits, so two states hash alike
// only when every value is bit for bit the same (a float by its bits, never a rounded print).
class CStateHash {
public:
    void add(std::int64_t value);
    void add(float value);
    void add(double value);
    void add(const std::string& text);
    std::uint32_t value() const { return std::uint32_t(hash ^ (hash >> 32)); }

private:
    void addBytes(const void* bytes, std::size_t count);
    std::uint64_t hash = 14695981039346656037ull;
};

// The state that decides the course, named field by field: the mode and what its screens
// show (the title's and the pause menu's page texts and selection, the credits' page), the craft (camera, speed, flight
// state, energy, systems, weapon, the smoothed rates), score, level and the level's counters,
// the messages' texts, the cockpit's lock lamps, every entity of the world, the saucer
// countdown and the random generator's state. Left out: what the drawing writes and only the
// drawing reads (the night-vision image's timer, the fog and sun colours) and the messages'
// clock times, which only say how long the drawing shows them.
std::uint32_t gameChecksum(const CGame& game);
