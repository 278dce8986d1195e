// Where the game reads its media/ folder from: the working folder's own, else the installed one.
#pragma once

#include <string>

// CMediaFolder: decides once, at construction, which folder holds media/. A media/ folder in the
// working folder always wins, so a run from the build folder (or from any folder with media of
// its own) reads that one. Otherwise the installed data folder is used, found relative to the
// executable's own folder, so an installation moved to another prefix still finds its media.
// With neither, the working folder stands and every load reports its own missing file. Callers
// hand in the game's "media/..." paths; path() puts the chosen folder in front of them.
class CMediaFolder {
public:
    CMediaFolder();                                        // for the running program
    explicit CMediaFolder(const std::string& executableFolder);  // as if the program lay there

    std::string path(const char* mediaPath) const;  // "media/textures/title.tga" → the file to open
    const std::string& root() const;                // "" (working folder) or a folder ending in '/'

private:
    std::string prefix;  // put in front of every media path: "" or a folder ending in '/'
};
