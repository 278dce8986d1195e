// The table of every generated media file, and the pass that writes them all.
#pragma once

#include "tools/mediagen/Recipes.h"

#include <cstdint>
#include <string>

namespace MediaGen {

enum class Format
{
    Tga24,      // true colour, no alpha
    Tga32,      // true colour with alpha
    Bmp24,      // 24-bit bitmap (glows drawn additively: black is transparent)
    HeightMap,  // 8-bit grey bitmap with a 256-entry palette
    Wav,        // PCM 16-bit mono, 44 100 Hz, one-shot
    Ogg,        // Ogg Vorbis, stereo, 44 100 Hz
    Png,        // RGBA desktop icon; written under the icon folder, not among the media
};

struct AssetEntry
{
    const char* path;  // relative to the media folder (icons: to the icon folder)
    Format format;
    int width, height;  // pixels; 0 for audio
    uint32_t seed;
    Recipe recipe;
};

extern const AssetEntry kAssets[];
extern const int kAssetCount;

// Makes the folders and writes every asset but the desktop icons under `folder`. False (with
// messages) on any failure.
bool generateAll(const std::string& folder);
// Writes the desktop icons under `folder`, laid out as an icon theme folder.
bool generateIcons(const std::string& folder);

}  // namespace MediaGen
