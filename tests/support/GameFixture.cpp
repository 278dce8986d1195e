// Test fixture: a game built on a real window, with its own options folder and media set.
#include "support/GameFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Builds a real game for each test and takes it down again in the opposite order. Environment,
// starting files and working folder must be ready before the game is constructed, since loading
// reads them; the window and the frozen clock come next. At the end the game goes before its
// window, and the temporary folders go last. A temporary folder that can't be made comes back as
// an empty string, which the callers assert on.
std::string makeTempFolder(const char* pattern)
{
    std::string path = (fs::temp_directory_path() / pattern).string();
    return mkdtemp(path.data()) ? path : std::string();
}

}  // namespace

void GameTest::SetUp()
{
    configDir = makeTempFolder("veldraxis-config-XXXXXX");
    ASSERT_FALSE(configDir.empty());
    setenv("XDG_CONFIG_HOME", configDir.c_str(), 1);
    if (const char* text = startingOptions())
        std::ofstream(configDir + "/veldraxis.options") << text;
    // The data folder lies inside the same temporary folder, so tear-down removes it too.
    setenv("XDG_DATA_HOME", (configDir + "/data").c_str(), 1);
    if (const char* text = startingBest()) {
        fs::create_directories(bestFolder());
        std::ofstream(bestFolder() + "/best") << text;
    }

    if (const char* omitted = missingMedia()) {
        makeScratchMedia(omitted);
        // The helper's own ASSERT leaves only the helper; this stops the set-up too.
        ASSERT_FALSE(HasFatalFailure());
    }

    WindowTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    freezeClock(kStartTicks);

    ::testing::internal::CaptureStderr();
    gamePtr = new CGame(&window());
    log = ::testing::internal::GetCapturedStderr();
}

// A test may call this early: the null pointer makes the second call, from tear-down, do nothing.
// Channels are halted first so that none is playing a chunk as it is freed.
void GameTest::endGame()
{
    if (!gamePtr)
        return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk* sound : silentSounds)
        Mix_FreeChunk(sound);
    silentSounds.clear();
    delete gamePtr;
    gamePtr = nullptr;
}

// For example, 500 ms takes 44100 * 4 * 500 / 1000 = 88200 bytes. The chunk only points at the
// samples, so silentSamples keeps them; when that list grows, its inner vectors are moved and
// their buffers stay where they are.
Mix_Chunk* GameTest::silence(int milliseconds)
{
    // 44 100 Hz, 16-bit stereo: 4 bytes a frame.
    silentSamples.emplace_back(size_t(44100) * 4 * size_t(milliseconds) / 1000, Uint8(0));
    Mix_Chunk* sound =
        Mix_QuickLoad_RAW(silentSamples.back().data(), Uint32(silentSamples.back().size()));
    silentSounds.push_back(sound);
    return sound;
}

void GameTest::TearDown()
{
    endGame();
    WindowTest::TearDown();

    // Steps out of the scratch folder before it is removed. Removal deletes the links in it, not
    // the media files they point to.
    if (!previousDir.empty()) {
        EXPECT_EQ(chdir(previousDir.c_str()), 0);
    }
    std::error_code ignored;
    if (!scratchDir.empty())
        fs::remove_all(scratchDir, ignored);
    if (!configDir.empty())
        fs::remove_all(configDir, ignored);
}

// Links every file of ./media into a scratch folder, except the one omitted, and makes
// that folder the working directory.
void GameTest::makeScratchMedia(const char* omitted)
{
    // Absolute, because the links are made from these paths and a relative target would be looked
    // up from the link's own folder.
    const fs::path media = fs::absolute("media");
    ASSERT_TRUE(fs::is_directory(media)) << "no media/ in " << fs::current_path();
    ASSERT_TRUE(fs::exists(media / omitted)) << omitted << " is not part of the media set";

    scratchDir = makeTempFolder("veldraxis-media-XXXXXX");
    ASSERT_FALSE(scratchDir.empty());
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(media)) {
        const fs::path relative = fs::relative(entry.path(), media);
        const fs::path target = fs::path(scratchDir) / "media" / relative;
        if (entry.is_directory())
            fs::create_directories(target);
        else if (relative != fs::path(omitted))
            fs::create_symlink(entry.path(), target);
    }
    // Recorded only just before the change, so an earlier failure leaves it empty and tear-down
    // stays where it is.
    previousDir = fs::current_path().string();
    ASSERT_EQ(chdir(scratchDir.c_str()), 0);
}
