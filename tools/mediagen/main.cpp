// mediagen: writes every texture, terrain, sound and the theme of the game into one folder.
#include "tools/mediagen/AssetTable.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: mediagen <output folder>\n");
        return 2;
    }
    return MediaGen::generateAll(argv[1]) ? 0 : 1;
}
