// The C library's rand() sequence, computed here so the simulation owns its state.
#include "game/core/Random.h"

namespace {
const int kWarmUpDraws = 310;  // draws discarded after seeding: 10 x the degree, as glibc does
}

void CRandom::reseed(unsigned seed)
{
    if (seed == 0)
        seed = 1;
    // The state words follow seed x 16807^i modulo 2^31 - 1, worked out without overflow
    // (Schrage's method on 32-bit words, as glibc computes it).
    std::int32_t word = std::int32_t(seed);
    state[0] = word;
    for (int i = 1; i < kDegree; ++i) {
        const std::int32_t high = word / 127773, low = word % 127773;
        word = 16807 * low - 2836 * high;
        if (word < 0)
            word += 2147483647;
        state[i] = word;
    }
    front = kSeparation;
    rear = 0;
    for (int i = 0; i < kWarmUpDraws; ++i)
        next();
    drawn = 0;
}

int CRandom::next()
{
    // Words add with 32-bit wrap-around; the lowest bit, the least random, is dropped.
    state[front] = std::int32_t(std::uint32_t(state[front]) + std::uint32_t(state[rear]));
    const int number = int(std::uint32_t(state[front]) >> 1);
    front = (front + 1) % kDegree;
    rear = (rear + 1) % kDegree;
    ++drawn;
    return number;
}

bool CRandom::operator==(const CRandom& other) const
{
    if (front != other.front || rear != other.rear || drawn != other.drawn)
        return false;
    for (int i = 0; i < kDegree; ++i)
        if (state[i] != other.state[i])
            return false;
    return true;
}

std::int32_t CRandom::stateWord(int index) const
{
    if (index < kDegree)
        return state[index];
    return index == kDegree ? front : rear;
}
