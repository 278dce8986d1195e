// Fuzz target: the best score reader over any bytes, through the file as the game reads it.
#include "fuzz/FuzzSupport.h"
#include "game/core/BestScore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CScratchFolder folder;
    folder.write(CBestScore::kFileName, data, size);

    CBestScore read(folder.path());
    {
        CAllocationBound bound(size);
        read.load();
    }
    fuzzCheck(read.score() >= 0 && read.level() >= 0 && read.level() <= CBestScore::kMaxLevel,
              "figures out of range");

    // Whatever was read, written as a record and read back gives the same figures.
    CBestScore written(folder.path());
    written.offer(read.score(), read.level());
    written.endGame();
    CBestScore again(folder.path());
    again.load();
    fuzzCheck((read.score() == 0 && read.level() == 0) ||
                  (again.score() == read.score() && again.level() == read.level()),
              "written figures read back differently");
    return 0;
}
