// The simulation's random numbers: the C library's sequence, with a state that can be copied.
#include "game/core/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The C library of this process is the reference: the same seed gives the same numbers, for
// seeds across the whole unsigned range, far past the generator's 31 words of state.
TEST(Random, DrawsExactlyWhatTheCLibraryDrawsAfterTheSameSeed)
{
    const unsigned seeds[] = {1, 0, 7, 12, 321, 127773, 2147483647u, 2147483648u, 4294967295u};
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        CRandom random(seed);
        std::srand(seed);
        for (int i = 0; i < 20000; ++i)
            ASSERT_EQ(random.next(), std::rand()) << "draw " << i;
        EXPECT_EQ(random.draws(), 20000);
    }
}

TEST(Random, StartsAsANewProcessDoesAndSeedZeroIsSeedOne)
{
    EXPECT_EQ(CRandom(), CRandom(1));
    EXPECT_EQ(CRandom(0), CRandom(1));
    EXPECT_EQ(CRandom().next(), 1804289383);  // glibc's first rand() in a new process
}

TEST(Random, ACopyGoesOnAlikeAndAReseedStartsAgain)
{
    CRandom random(99);
    for (int i = 0; i < 45; ++i)
        random.next();
    CRandom copy = random;
    EXPECT_EQ(copy, random);
    const int next = random.next();
    EXPECT_NE(copy, random);  // one draw apart
    EXPECT_EQ(copy.next(), next);
    EXPECT_EQ(copy, random);

    random.reseed(99);
    EXPECT_EQ(random.draws(), 0);
    EXPECT_EQ(random, CRandom(99));
}
