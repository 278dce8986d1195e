// The benchmarks' entry: they run in the build folder, where the build generated media/, from
// wherever they are started; without generated media they refuse to run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The game reads media/ from its working folder: without it every texture and sound
    // would be missing and every figure meaningless.
    std::error_code error;
    if (chdir(VELDRAXIS_BUILD_DIR) != 0 ||
        !std::filesystem::is_directory(std::filesystem::path("media") / "textures", error)) {
        std::fprintf(stderr, "No generated media in %s/media: build the project first.\n",
                     VELDRAXIS_BUILD_DIR);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
