// mediagen: writes every texture, terrain, sound and the theme of the game into one folder, and
// the desktop icons, laid out as an icon theme, into another when it is named.
#include "tools/mediagen/AssetTable.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: mediagen <media folder> [<icon folder>]\n");
        return 2;
    }
    const bool media = MediaGen::generateAll(argv[1]);
    const bool icons = argc < 3 || MediaGen::generateIcons(argv[2]);
    return media && icons ? 0 : 1;
}
