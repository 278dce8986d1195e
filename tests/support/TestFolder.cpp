// Test fixture: a temporary folder of the test's own.
#include "support/TestFolder.h"

#include <unistd.h>

#include <filesystem>

namespace fs = std::filesystem;

TestFolder::TestFolder()
{
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "veldraxis-test-XXXXXX").string();
    if (!error && mkdtemp(pattern.data()))
        folder = pattern;
}

TestFolder::~TestFolder()
{
    if (!previousDir.empty() && chdir(previousDir.c_str()) != 0)
        return;  // still inside: leave the folder rather than remove the working folder
    std::error_code ignored;
    if (!folder.empty())
        fs::remove_all(folder, ignored);
}

std::string TestFolder::file(const std::string& name) const { return folder + "/" + name; }

bool TestFolder::enter()
{
    if (folder.empty())
        return false;
    std::error_code error;
    const fs::path current = fs::current_path(error);
    if (error || chdir(folder.c_str()) != 0)
        return false;
    if (previousDir.empty())
        previousDir = current.string();
    return true;
}
