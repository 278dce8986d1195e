// Replays stored inputs through a fuzz target without libFuzzer, so the normal builds and their
// test runs keep every seed and every input that once found a fault.
//
//   replay-NAME PATH...    each PATH a file, or a folder whose files are all replayed
//
// Exits 0 after replaying at least one input; a fault in the target ends the process before.
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool replay(const fs::path& path)
{
    std::fprintf(stderr, "replay: %s\n", path.c_str());  // named first: a fault ends the process
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A buffer of exactly the input's size, as libFuzzer gives, so a read one byte past the end
    // is caught by the sanitizers.
    std::unique_ptr<std::uint8_t[]> data(new std::uint8_t[bytes.size()]);
    std::copy(bytes.begin(), bytes.end(), data.get());
    LLVMFuzzerTestOneInput(data.get(), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        if (fs::is_directory(argv[i], error)) {
            std::vector<fs::path> files;
            for (const fs::directory_entry& entry : fs::directory_iterator(argv[i], error))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());  // a fixed order, so a failing run repeats
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fs::is_regular_file(argv[i], error)) {
            inputs.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "replay: no such file or folder: %s\n", argv[i]);
            return 1;
        }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: nothing to replay\n");
        return 1;
    }
    for (const fs::path& input : inputs) {
        if (!replay(input))
            return 1;
    }
    std::printf("replay: %zu inputs, no fault\n", inputs.size());
    return 0;
}
