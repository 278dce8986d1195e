// Naming and creating the player's folders.
#include "engine/TzGLUserFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace Tz::OpenGL {

std::string CTzGLUserFolders::resolve(const char* variable, const char* underHome)
{
    const char* value = std::getenv(variable);
    if (value && value[0] == '/')
        return value;
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0')
        return std::string(home) + '/' + underHome;
    return std::string();
}

bool CTzGLUserFolders::make(const std::string& folder, mode_t mode)
{
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        if (mkdir(folder.substr(0, slash).c_str(), mode) != 0 && errno != EEXIST)
            return false;
    }
    return mkdir(folder.c_str(), mode) == 0 || errno == EEXIST;
}

}  // namespace Tz::OpenGL
