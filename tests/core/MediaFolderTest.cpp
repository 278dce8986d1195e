// Finding media/: the working folder's own first, then the installed data folder found from
// the executable's folder.
#include "game/core/MediaFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// The working folder belongs to the whole process, so each case moves into its own scratch tree
// and must move back before the next case starts.
TEST(MediaFolder, WorkingFolderFirstThenTheDataFolderBesideTheExecutable)
{
    struct Case {
        const char* what;
        const char* inWorkingFolder;  // "dir": a media/ folder, "file": a plain file named media
        bool installed;               // share/veldraxis/media/ beside the executable's bin/
        bool expectInstalled;
    };
    const Case cases[] = {
        {"working folder with media wins", "dir", true, false},
        {"installed media from any folder", nullptr, true, true},
        {"a plain file named media is no folder", "file", true, true},
        {"neither: the working folder stands", nullptr, false, false},
    };
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string and holds the real folder name afterwards.
        std::string pattern = ::testing::TempDir() + "media-folder-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Any prefix will do: the data folder is found from wherever the executable lies.
        const fs::path root = pattern, prefix = root / "moved" / "prefix";
        fs::create_directories(root / "work");
        fs::create_directories(prefix / "bin");
        if (c.installed)
            fs::create_directories(prefix / "share/veldraxis/media/textures");
        if (c.inWorkingFolder && std::string(c.inWorkingFolder) == "dir")
            fs::create_directories(root / "work/media");
        // Opening for writing and closing at once leaves an empty plain file named media, which
        // tells a check for a folder from a check for mere existence.
        if (c.inWorkingFolder && std::string(c.inWorkingFolder) == "file")
            std::fclose(std::fopen((root / "work/media").c_str(), "w"));
        ASSERT_EQ(chdir((root / "work").c_str()), 0);

        // Built only after the chdir, since the working folder decides the outcome. An empty root
        // means paths stay relative to that folder; the installed root ends in a slash, so a media
        // path can simply be appended.
        const CMediaFolder media((prefix / "bin").string());
        const std::string installedRoot = (prefix / "share/veldraxis/").string();
        EXPECT_EQ(media.root(), c.expectInstalled ? installedRoot : "");
        EXPECT_EQ(media.path("media/textures/title.tga"),
                  (c.expectInstalled ? installedRoot : "") + "media/textures/title.tga");

        // Step out of the scratch tree before deleting it, or the next getcwd or relative path
        // would start from a removed folder.
        ASSERT_EQ(chdir(previous), 0);
        fs::remove_all(root);
    }
}

TEST(MediaFolder, WorkingFolderThatIsGoneStillFindsTheInstalledMedia)
{
    std::string pattern = ::testing::TempDir() + "media-gone-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "bin");
    fs::create_directories(root / "share/veldraxis/media");
    fs::create_directories(root / "work");
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir((root / "work").c_str()), 0);
    // The process still stands in the folder it removes here. On Linux getcwd fails from then on,
    // so the lookup has to manage with the executable's folder alone.
    ASSERT_EQ(rmdir((root / "work").c_str()), 0);

    EXPECT_EQ(CMediaFolder((root / "bin").string()).root(), (root / "share/veldraxis/").string());

    ASSERT_EQ(chdir(previous), 0);
    fs::remove_all(root);
}
