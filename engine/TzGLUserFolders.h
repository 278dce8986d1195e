// Where a desktop program keeps the player's own files.
#pragma once

#include <sys/types.h>

#include <string>

namespace Tz::OpenGL {

// CTzGLUserFolders: the XDG base directory rule, once for every folder the program writes
// outside its working folder (settings, kept scores, screenshots), and the one safe way to
// rewrite a file kept there. A folder variable counts only when it holds an absolute path:
// unset, empty or relative, the usual place under $HOME is used instead. No state.
class CTzGLUserFolders {
public:
    // The variable's value when absolute, else $HOME/underHome; empty when neither is usable.
    static std::string resolve(const char* variable, const char* underHome);
    // Creates the folder and its missing parents with the given mode (private to the player
    // by default); true when it exists afterwards, also when it existed before.
    static bool make(const std::string& folder, mode_t mode = 0700);
    // Replaces the file with the text: written beside it under a name of this process's own
    // (path.PID.new), flushed and synced, then renamed over it, so a full disk, a crash or a
    // kill at any moment leaves the old file whole or the new one. A new file's mode (0666
    // less the umask). False on any failure, errno saying why: the old file is untouched and
    // the partial one removed.
    static bool replaceFile(const std::string& path, const std::string& text);
};

}  // namespace Tz::OpenGL
