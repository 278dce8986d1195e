// The screenshot file: skipped without a crash when it cannot be written.
#include "engine/TzGLTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

TEST(Screenshot, FileThatCannotBeCreatedIsSkipped)
{
    // A folder named screenshot.tga stands where the file would go.
    const std::string folder = ::testing::TempDir() + "unwritable";
    mkdir(folder.c_str(), 0755);
    mkdir((folder + "/screenshot.tga").c_str(), 0755);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    EXPECT_FALSE(Tz::OpenGL::saveScreenshot(800, 600));
    ASSERT_EQ(chdir(previous), 0);
}
