// The screenshot file: the working folder first, the pictures folder when the working folder
// cannot take it; skipped without a crash, and nothing left behind, when it cannot be written.
#include "engine/TzGLTexture.h"
#include "support/TestFolder.h"
#include "support/WindowFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Points the pictures folder under a plain file, where no folder can be made, by root either.
void makePicturesFolderImpossible(const TestFolder& folder)
{
    std::FILE* plain = std::fopen(folder.file("plain").c_str(), "w");
    ASSERT_NE(plain, nullptr);
    std::fclose(plain);
    setenv("XDG_PICTURES_DIR", folder.file("plain/pictures").c_str(), 1);
}

// Size of a file, or -1 when it does not exist.
long long fileSize(const fs::path& path)
{
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<long long>(size);
}

}  // namespace

TEST(Screenshot, FileThatCannotBeCreatedAnywhereIsSkipped)
{
    TestFolder folder;
    ASSERT_TRUE(folder.enter());
    // A folder named screenshot.tga stands where the file would go.
    ASSERT_EQ(mkdir("screenshot.tga", 0755), 0);
    makePicturesFolderImpossible(folder);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Tz::OpenGL::saveScreenshot(800, 600));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("Unable to save screenshot.tga"), std::string::npos) << message;
    unsetenv("XDG_PICTURES_DIR");
}

TEST_F(WindowTest, AScreenshotCutShortByAFullDiskLeavesNoFile)
{
    TestFolder folder;
    ASSERT_TRUE(folder.enter());
    // A file size limit far below the image stands in for a full disk: writes past it fail
    // (with the signal ignored) and the file stops at the limit.
    rlimit previous = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 4096;
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    ::testing::internal::CaptureStderr();
    const bool saved = Tz::OpenGL::saveScreenshot(kWidth, kHeight);
    const std::string message = ::testing::internal::GetCapturedStderr();
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(access("screenshot.tga", F_OK), 0);
    EXPECT_EQ(message, "Unable to save screenshot.tga: File too large\n");  // the player is told
}

// Each case gets a working folder of its own and a second folder holding the home folder and
// any pictures folder the case names.
class ScreenshotPlaceTest : public WindowTest {
protected:
    void TearDown() override
    {
        unsetenv("XDG_PICTURES_DIR");
        if (savedHome.empty())
            unsetenv("HOME");
        else
            setenv("HOME", savedHome.c_str(), 1);
        WindowTest::TearDown();
    }

    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
};

TEST_F(ScreenshotPlaceTest, WorkingFolderFirstElseThePicturesFolderCreatedAndNamed)
{
    struct Case {
        const char* what;
        bool workingFolderGone;  // removed after entering it: no file can be created there
        const char* pictures;    // XDG_PICTURES_DIR under the second folder ("" relative, null unset)
        const char* expected;    // where the file lands under the second folder; null: working folder
    };
    const Case cases[] = {
        {"writable working folder", false, "pictures", nullptr},
        {"pictures folder made with its parents", true, "shots/new", "shots/new/screenshot.tga"},
        {"existing pictures folder", true, "home", "home/screenshot.tga"},
        {"no pictures variable: ~/Pictures", true, nullptr, "home/Pictures/screenshot.tga"},
        {"relative pictures variable ignored", true, "", "home/Pictures/screenshot.tga"},
    };
    const long long expectedSize = 18 + kWidth * kHeight * 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder work, other;
        const fs::path root = other.path();
        ASSERT_FALSE(root.empty());
        fs::create_directories(root / "home");
        setenv("HOME", (root / "home").c_str(), 1);
        if (!c.pictures)
            unsetenv("XDG_PICTURES_DIR");
        else if (c.pictures[0] == '\0')
            setenv("XDG_PICTURES_DIR", "shots", 1);
        else
            setenv("XDG_PICTURES_DIR", (root / c.pictures).c_str(), 1);
        ASSERT_TRUE(work.enter());
        if (c.workingFolderGone) {
            ASSERT_EQ(rmdir(work.path().c_str()), 0);
        }

        renderer().clearColor(0.2f, 0.4f, 0.6f, 1);
        ::testing::internal::CaptureStdout();
        EXPECT_TRUE(Tz::OpenGL::saveScreenshot(kWidth, kHeight));
        const std::string told = ::testing::internal::GetCapturedStdout();

        const fs::path expected = c.expected ? root / c.expected : fs::path(work.file("screenshot.tga"));
        EXPECT_EQ(fileSize(expected), expectedSize);
        if (c.workingFolderGone) {
            EXPECT_EQ(told, "Screenshot saved as " + expected.string() + "\n");
        } else {
            EXPECT_EQ(told, "");  // the usual place needs no word
        }
        EXPECT_FALSE(fs::exists(root / "pictures"));  // nothing made that was not needed
    }
}
