// Naming and creating the player's folders.
#include "engine/TzGLUserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

bool CTzGLUserFolders::replaceFile(const std::string& path, const std::string& text)
{
    // Two processes replacing the same file never write into each other's partial file.
    const std::string partial = path + '.' + std::to_string(getpid()) + ".new";
    const int out = open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                         0666);
    if (out < 0)
        return false;
    bool written = true;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t count = write(out, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        if (written)
            done += std::size_t(count);
    }
    // On the disk before the rename: a crash after it must not find the new name empty.
    written = written && fsync(out) == 0;
    written = close(out) == 0 && written;
    written = written && std::rename(partial.c_str(), path.c_str()) == 0;
    if (!written) {
        const int error = errno;
        unlink(partial.c_str());
        errno = error;
    }
    return written;
}

}  // namespace Tz::OpenGL
