// The owning pointer list: growth by whole steps, order kept on removal, objects deleted once.
#include "game/core/PtrArray.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

// Counts live instances so a test sees exactly which objects the list deleted.
struct Tracked {
    static int alive;
    int id;
    explicit Tracked(int i) : id(i) { ++alive; }
    ~Tracked() { --alive; }
};
int Tracked::alive = 0;

}  // namespace

TEST(PtrArray, StartsWithoutBufferAndGrowsByWholeStepsWhenFull)
{
    CPtrArray<Tracked> list;
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.reserved(), 0);

    for (int i = 0; i < 128; ++i)
        list.append(new Tracked(i));
    EXPECT_EQ(list.reserved(), 128);  // the 128th append fits the first step exactly

    list.append(new Tracked(128));
    EXPECT_EQ(list.reserved(), 256);
    EXPECT_EQ(list.size(), 129);
    for (int i = 0; i < 129; ++i)
        ASSERT_EQ(list.at(i)->id, i);  // growing kept every entry in place
}

TEST(PtrArray, RemovingShiftsLaterEntriesDownAndHandsTheObjectBack)
{
    Tracked::alive = 0;
    std::unique_ptr<Tracked> middle, last;
    {
        CPtrArray<Tracked> list;
        for (int i = 0; i < 4; ++i)
            list.append(new Tracked(i));

        middle.reset(list.removeAt(1));
        ASSERT_TRUE(middle);
        EXPECT_EQ(middle->id, 1);
        ASSERT_EQ(list.size(), 3);
        EXPECT_EQ(list.at(0)->id, 0);
        EXPECT_EQ(list.at(1)->id, 2);
        EXPECT_EQ(list.at(2)->id, 3);

        last.reset(list.removeAt(2));  // the last entry: nothing to shift
        EXPECT_EQ(last->id, 3);
        EXPECT_EQ(list.size(), 2);

        // Out of range removes nothing and reads nothing.
        EXPECT_EQ(list.removeAt(2), nullptr);
        EXPECT_EQ(list.removeAt(-1), nullptr);
        EXPECT_EQ(list.at(2), nullptr);
        EXPECT_EQ(list.size(), 2);
        EXPECT_EQ(Tracked::alive, 4);
    }
    // The list deleted the two it still held, and only those.
    EXPECT_EQ(Tracked::alive, 2);
}

TEST(PtrArray, ClearDeletesEveryObjectAndKeepsTheBufferForReuse)
{
    Tracked::alive = 0;
    CPtrArray<Tracked> list;
    for (int i = 0; i < 3; ++i)
        list.append(new Tracked(i));
    list.clear();
    EXPECT_EQ(Tracked::alive, 0);
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.reserved(), 128);

    list.append(new Tracked(7));
    EXPECT_EQ(list.at(0)->id, 7);
}

// Address space a little larger than what the process holds now, so the list soon cannot grow.
void limitAddressSpace()
{
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    rlimit limit = {};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(64) << 20);
    setrlimit(RLIMIT_AS, &limit);
}

TEST(PtrArrayDeathTest, AListThatCannotGrowEndsTheProgramWithAClearMessage)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator reports an exhausted address space itself";
#endif
    EXPECT_DEATH(
        {
            limitAddressSpace();
            // One object appended over and over: only the list's buffer grows, and the
            // process ends before the list would delete anything.
            static Tracked one(0);
            CPtrArray<Tracked> list;
            for (;;)
                list.append(&one);
        },
        "Out of memory: a list of [0-9]+ entries cannot grow");
}
