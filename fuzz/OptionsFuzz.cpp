// Fuzz target: the options reader over any bytes, through the options file as the game reads it.
#include "fuzz/FuzzSupport.h"
#include "game/core/Options.h"

#include <cstdlib>

namespace {

bool same(const COptions& a, const COptions& b)
{
    return a.invertY == b.invertY && a.dust == b.dust && a.terrainHD == b.terrainHD && a.width == b.width &&
           a.height == b.height && a.fullScreen == b.fullScreen && a.keys == b.keys;
}

// The options file lives in the configuration folder, which this process points at a scratch
// folder of its own.
const CScratchFolder& configFolder()
{
    static const CScratchFolder scratch;
    static const bool pointed = setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1) == 0;
    fuzzCheck(pointed, "cannot point the configuration folder at the scratch folder");
    return scratch;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CScratchFolder& folder = configFolder();
    folder.write("veldraxis.options", data, size);

    COptions read;
    {
        CAllocationBound bound(size);
        read.load();
    }
    // Whatever was read, saving it and reading it back gives the same settings.
    read.save();
    COptions again;
    again.load();
    fuzzCheck(same(read, again), "saved options read back differently");
    return 0;
}
