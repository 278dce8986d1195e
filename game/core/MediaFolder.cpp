// Finding media/: the working folder first, then the data folder beside the installed executable.
#include "game/core/MediaFolder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The installed data folder as seen from the executable's folder ("../share/veldraxis" for the
// usual layout); the build fixes it from the install layout.
const char* const kDataFromExecutable = VELDRAXIS_DATA_FROM_BIN;
const char* const kMediaName = "media";

bool holdsMedia(const fs::path& folder)
{
    std::error_code error;
    return fs::is_directory(folder / kMediaName, error);
}

// The folder of the running executable; empty when the system does not say.
std::string runningExecutableFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

}  // namespace

CMediaFolder::CMediaFolder() : CMediaFolder(runningExecutableFolder()) {}

CMediaFolder::CMediaFolder(const std::string& executableFolder) : prefix()
{
    if (holdsMedia(fs::path()) || executableFolder.empty())  // an empty folder: the working one
        return;
    // The executable's own folder is a real path (the system resolves links to it), so ".."
    // may be folded away by name.
    const fs::path data = (fs::path(executableFolder) / kDataFromExecutable).lexically_normal();
    if (holdsMedia(data))
        prefix = (data / "").string();
}

std::string CMediaFolder::path(const char* mediaPath) const { return prefix + mediaPath; }

const std::string& CMediaFolder::root() const { return prefix; }
