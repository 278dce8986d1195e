// The table of every generated media file, and the pass that writes them all.
#include "tools/mediagen/AssetTable.h"

#include "tools/mediagen/OggWriter.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace MediaGen {

// One line per file: path, format, size, seed, recipe.
const AssetEntry kAssets[] = {
    {"terrains/map.bmp", Format::HeightMap, 256, 256, 0, drawMap},
    {"terrains/map128.bmp", Format::HeightMap, 128, 128, 0, drawMapHalf},

    {"textures/terrain.tga", Format::Tga24, 1024, 1024, 31, drawTerrainColour},
    {"textures/terrainheight.tga", Format::Tga24, 256, 256, 32, drawTerrainOverview},
    {"textures/terraindetail.tga", Format::Tga24, 128, 128, 33, drawTerrainDetail},

    {"textures/flare.bmp", Format::Bmp24, 64, 64, 1, drawFlare},
    {"textures/pointflare.bmp", Format::Bmp24, 128, 128, 2, drawPointFlare},
    {"textures/spark1.bmp", Format::Bmp24, 64, 64, 3, drawSparkCross},
    {"textures/spark2.bmp", Format::Bmp24, 64, 64, 4, drawSparkStar},
    {"textures/spark3.bmp", Format::Bmp24, 64, 64, 5, drawSparkRing},
    {"textures/spark4.bmp", Format::Bmp24, 64, 64, 6, drawSparkBurst},
    {"textures/laserbolt.tga", Format::Tga32, 128, 32, 7, drawLaserBolt},
    {"textures/laserbeam.tga", Format::Tga32, 128, 32, 8, drawLaserBeam},
    {"textures/dust.tga", Format::Tga32, 64, 64, 9, drawDust},
    {"textures/stars.tga", Format::Tga24, 512, 512, 10, drawStars},

    {"textures/ground.bmp", Format::Bmp24, 256, 256, 11, drawGround},
    {"textures/launchdoor.tga", Format::Tga24, 512, 256, 12, drawLaunchDoor},
    {"textures/launchtunnel.tga", Format::Tga24, 256, 256, 13, drawLaunchTunnel},
    {"textures/saucer.tga", Format::Tga24, 256, 256, 14, drawSaucerHull},

    {"textures/reticle.bmp", Format::Bmp24, 128, 128, 15, drawReticle},
    {"textures/hudfade.tga", Format::Tga32, 256, 128, 16, drawHudFade},
    {"textures/hudvisualbg.tga", Format::Tga32, 128, 128, 17, drawHudVisualBg},
    {"textures/hudvisualfg.tga", Format::Tga32, 128, 128, 18, drawHudVisualFg},
    {"textures/hudgaugebg.tga", Format::Tga32, 32, 128, 19, drawHudGaugeBg},
    {"textures/hudgaugefg.tga", Format::Tga32, 32, 256, 20, drawHudGaugeFg},
    {"textures/huddotbg.tga", Format::Tga32, 32, 32, 21, drawHudDotBg},
    {"textures/huddot.tga", Format::Tga32, 32, 32, 22, drawHudDot},
    {"textures/scannerfg.tga", Format::Tga32, 128, 128, 23, drawScannerFg},
    {"textures/mapsymbolcross.tga", Format::Tga32, 32, 32, 24, drawMapSymbolCross},
    {"textures/pilotsymbol.tga", Format::Tga32, 64, 64, 25, drawPilotSymbol},
    {"textures/pilotsymbolsolid.tga", Format::Tga32, 64, 64, 26, drawPilotSymbolSolid},
    {"textures/static.tga", Format::Tga32, 256, 256, 27, drawStatic},

    {"textures/fontspace.tga", Format::Tga32, 512, 512, 0, drawFont},
    {"textures/title.tga", Format::Tga32, 1024, 256, 28, drawTitle},
    {"textures/korvelund.tga", Format::Tga32, 512, 128, 29, drawKorvelundLogo},
    {"textures/ryn.tga", Format::Tga32, 256, 128, 30, drawRynLogo},

    {"audio/sound/laser_heavy.wav", Format::Wav, 0, 0, 101, synthLaserHeavy},
    {"audio/sound/laser_small.wav", Format::Wav, 0, 0, 102, synthLaserSmall},
    {"audio/sound/laser_enemy_turret.wav", Format::Wav, 0, 0, 103, synthLaserTurret},
    {"audio/sound/explosion.wav", Format::Wav, 0, 0, 104, synthExplosion},
    {"audio/sound/engineloop.wav", Format::Wav, 0, 0, 105, synthEngineLoop},
    {"audio/sound/enginestart.wav", Format::Wav, 0, 0, 106, synthEngineStart},
    {"audio/sound/enginestop.wav", Format::Wav, 0, 0, 107, synthEngineStop},
    {"audio/sound/menumove.wav", Format::Wav, 0, 0, 108, synthMenuMove},
    {"audio/sound/menuup.wav", Format::Wav, 0, 0, 109, synthMenuUp},
    {"audio/sound/menudown.wav", Format::Wav, 0, 0, 110, synthMenuDown},
    {"audio/sound/menubad.wav", Format::Wav, 0, 0, 111, synthMenuBad},
    {"audio/sound/ambient.wav", Format::Wav, 0, 0, 112, synthAmbientWind},
    {"audio/sound/message.wav", Format::Wav, 0, 0, 113, synthMessage},
    {"audio/sound/messageerror.wav", Format::Wav, 0, 0, 114, synthMessageError},
    {"audio/sound/launchdoorsopen.wav", Format::Wav, 0, 0, 115, synthLaunchDoors},
    {"audio/sound/pilotknock.wav", Format::Wav, 0, 0, 116, synthPilotKnock},
    {"audio/sound/airlockopen.wav", Format::Wav, 0, 0, 117, synthAirlockOpen},
    {"audio/sound/airlockclose.wav", Format::Wav, 0, 0, 118, synthAirlockClose},
    {"audio/sound/pilotrangelong.wav", Format::Wav, 0, 0, 119, synthPilotRangeLong},
    {"audio/sound/pilotrangeshort.wav", Format::Wav, 0, 0, 120, synthPilotRangeShort},
    {"audio/sound/pilotfootstep.wav", Format::Wav, 0, 0, 121, synthPilotFootstep},
    {"audio/sound/saucer.wav", Format::Wav, 0, 0, 122, synthSaucerWarble},
    {"audio/sound/targetlock.wav", Format::Wav, 0, 0, 123, synthTargetLock},
    {"audio/sound/targetlockcomplete.wav", Format::Wav, 0, 0, 124, synthTargetLockComplete},

    {"audio/music/theme.ogg", Format::Ogg, 0, 0, 200, composeTheme},

    // The emblem: the window's icon among the media, and the desktop's at the hicolor sizes.
    {"icons/veldraxis.tga", Format::Tga32, 64, 64, 300, drawEmblem},
    {"hicolor/48x48/apps/veldraxis.png", Format::Png, 48, 48, 300, drawEmblem},
    {"hicolor/64x64/apps/veldraxis.png", Format::Png, 64, 64, 300, drawEmblem},
    {"hicolor/128x128/apps/veldraxis.png", Format::Png, 128, 128, 300, drawEmblem},
    {"hicolor/256x256/apps/veldraxis.png", Format::Png, 256, 256, 300, drawEmblem},
};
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
