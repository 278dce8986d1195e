// What the fuzz targets share: the allocation bound and a scratch folder.
#include "fuzz/FuzzSupport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_ALLOCATOR_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_ALLOCATOR_HOOKS 1
#endif
#endif

#ifdef FUZZ_ALLOCATOR_HOOKS
// From the sanitizer runtime (GCC ships no header for the first).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));
extern "C" void __sanitizer_print_stack_trace();
#endif

namespace {

// The densest file any reader takes is a run-length TGA of 32-bit pixels: a 5-byte run packet
// stands for 128 pixels of 4 bytes, 512 bytes, about 102 bytes per input byte.
const std::size_t kBytesPerInputByte = 128;
// Fixed costs beside the pixels: stdio buffers, the whole-file reader's growth, small records.
const std::size_t kSlackBytes = 64 * 1024;

std::atomic<std::size_t> largestAllowed{0};  // bytes in one allocation; 0 while no bound is alive

#ifdef FUZZ_ALLOCATOR_HOOKS
void onMalloc(const volatile void*, std::size_t size)
{
    const std::size_t limit = largestAllowed.load(std::memory_order_relaxed);
    if (limit == 0 || size <= limit)
        return;
    largestAllowed.store(0);  // the report below must not trip the bound again
    char line[160];
    const int length = std::snprintf(line, sizeof line,
                                     "fuzz: one allocation of %zu bytes, more than the input can describe (%zu)\n",
                                     size, limit);
    if (length > 0 && ::write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0)
        std::abort();
    __sanitizer_print_stack_trace();
    std::abort();
}

void onFree(const volatile void*) {}

[[maybe_unused]] const bool hooksInstalled = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
#endif

}  // namespace

CAllocationBound::CAllocationBound(std::size_t inputSize)
{
    largestAllowed.store(inputSize * kBytesPerInputByte + kSlackBytes);
}

CAllocationBound::~CAllocationBound()
{
    largestAllowed.store(0);
}

CScratchFolder::CScratchFolder()
{
    char pattern[] = "/tmp/veldraxis-fuzz-XXXXXX";
    fuzzCheck(mkdtemp(pattern) != nullptr, "cannot make a scratch folder");
    folder = pattern;
}

CScratchFolder::~CScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string CScratchFolder::write(const char* name, const std::uint8_t* data, std::size_t size) const
{
    const std::string path = folder + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    fuzzCheck(file != nullptr, "cannot write into the scratch folder");
    const bool written = std::fwrite(data, 1, size, file) == size;
    fuzzCheck(std::fclose(file) == 0 && written, "cannot write into the scratch folder");
    return path;
}

void fuzzCheck(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}
