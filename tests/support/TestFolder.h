// Test fixture: a temporary folder of the test's own, removed with everything in it.
#pragma once

#include <string>

// TestFolder: made with mkdtemp under the system's temporary folder ($TMPDIR or /tmp), so
// tests running at the same time never share a file name; the destructor returns to the
// previous working folder if enter() left it, then removes the folder and its contents.
// path() is empty when the folder could not be made (the test then fails on its first file).
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const;  // path() + "/" + name; not created
    bool enter();  // makes the folder the working folder until destruction; false on failure

private:
    std::string folder;
    std::string previousDir;  // working folder before enter(); empty when not entered
};
