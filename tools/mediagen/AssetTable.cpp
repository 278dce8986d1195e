// The table of every generated media file, and the pass that writes them all.
#include "tools/mediagen/AssetTable.h"

#include "tools/mediagen/OggWriter.h"
#include "game/core/MediaTable.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace MediaGen {

// One line per file, from the media lists the game loads from, in the order they are written.
#define MEDIAGEN_ASSET(field, path, format, width, height, seed, recipe) \
    {path, Format::format, width, height, seed, recipe},
const AssetEntry kAssets[] = {
    VELDRAXIS_TERRAIN_FILES(MEDIAGEN_ASSET)
    VELDRAXIS_SCREEN_TEXTURE_FILES(MEDIAGEN_ASSET)
    VELDRAXIS_TEXTURE_FILES(MEDIAGEN_ASSET)
    VELDRAXIS_SOUND_FILES(MEDIAGEN_ASSET)
    VELDRAXIS_MUSIC_FILES(MEDIAGEN_ASSET)
    VELDRAXIS_WINDOW_ICON_FILES(MEDIAGEN_ASSET)
    VELDRAXIS_DESKTOP_ICON_FILES(MEDIAGEN_ASSET)
};
#undef MEDIAGEN_ASSET
const int kAssetCount = int(sizeof kAssets / sizeof kAssets[0]);

const CHeightField& CRecipeContext::landscape()
{
    if (!shared) shared = std::make_unique<CHeightField>(CHeightField::generate(256, 20261215u));
    return *shared;
}

namespace {
std::vector<uint8_t> encode(const AssetEntry& asset, CRecipeContext& ctx)
{
    switch (asset.format) {
    case Format::Tga24: return encodeTga(ctx.image, false);
    case Format::Tga32: return encodeTga(ctx.image, true);
    case Format::Bmp24: return encodeBmp24(ctx.image);
    case Format::HeightMap: {
        // The image holds the picture bottom row first; the encoder takes rows top first.
        const int w = ctx.image.width(), h = ctx.image.height();
        std::vector<uint8_t> rows(size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rows[size_t(h - 1 - y) * w + x] = uint8_t(std::lround(ctx.image.get(x, y).r * 255.0f));
        return encodeGreyBmp(rows, w, h);
    }
    case Format::Wav:
        normalisePeak(ctx.sound);
        return encodeWav(ctx.sound);
    case Format::Ogg:
        normalisePeak(ctx.sound);
        return encodeOgg(ctx.sound, asset.seed);
    case Format::Png: return encodePng(ctx.image);
    }
    return {};
}
}  // namespace

namespace {
// Makes and writes one asset. Every asset starts from a fresh image, sound and generator seeded
// from its table line, so the bytes never depend on what was made before or alongside it.
bool makeAsset(const std::string& folder, const AssetEntry& asset, CRecipeContext& ctx)
{
    namespace fs = std::filesystem;
    const fs::path path = fs::path(folder) / asset.path;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    if (error) {
        std::fprintf(stderr, "mediagen: cannot create %s: %s\n", path.parent_path().c_str(), error.message().c_str());
        return false;
    }
    ctx.image = CImage(asset.width, asset.height);
    ctx.sound = CSound();
    ctx.random = CRandom(asset.seed * 0x9E3779B97F4A7C15ull + 1);
    asset.recipe(ctx);
    const std::vector<uint8_t> bytes = encode(asset, ctx);
    if (bytes.empty()) {
        std::fprintf(stderr, "mediagen: %s came out empty\n", asset.path);
        return false;
    }
    return writeFile(path.string(), bytes);
}
}  // namespace

bool generateAll(const std::string& folder)
{
    // The theme, the longest job, runs on a second thread beside everything else. The two lanes
    // share nothing (each has its own context), so the files are the same whichever ends first.
    bool themeOk = true;
    std::thread music([&] {
        CRecipeContext ctx;
        for (int i = 0; i < kAssetCount; ++i)
            if (kAssets[i].format == Format::Ogg) themeOk = makeAsset(folder, kAssets[i], ctx) && themeOk;
    });
    CRecipeContext ctx;
    bool ok = true;
    for (int i = 0; i < kAssetCount; ++i)
        if (kAssets[i].format != Format::Ogg && kAssets[i].format != Format::Png) ok = makeAsset(folder, kAssets[i], ctx) && ok;
    music.join();
    return ok && themeOk;
}

bool generateIcons(const std::string& folder)
{
    CRecipeContext ctx;
    bool ok = true;
    for (int i = 0; i < kAssetCount; ++i)
        if (kAssets[i].format == Format::Png) ok = makeAsset(folder, kAssets[i], ctx) && ok;
    return ok;
}

}  // namespace MediaGen
