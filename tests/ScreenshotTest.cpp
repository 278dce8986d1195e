// The screenshot file: skipped without a crash, and nothing left behind, when it cannot be written.
#include "engine/TzGLTexture.h"
#include "support/TestFolder.h"
#include "support/WindowFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(Screenshot, FileThatCannotBeCreatedIsSkipped)
{
    TestFolder folder;
    ASSERT_TRUE(folder.enter());
    // A folder named screenshot.tga stands where the file would go.
    ASSERT_EQ(mkdir("screenshot.tga", 0755), 0);
    EXPECT_FALSE(Tz::OpenGL::saveScreenshot(800, 600));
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
    const bool saved = Tz::OpenGL::saveScreenshot(kWidth, kHeight);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    EXPECT_NE(access("screenshot.tga", F_OK), 0);
}
