// Every recipe of the media generator, and the context a recipe draws into.
#pragma once

#include "tools/mediagen/HeightField.h"
#include "tools/mediagen/Image.h"
#include "tools/mediagen/Random.h"
#include "tools/mediagen/Sound.h"

#include <memory>

namespace MediaGen {

// What one recipe works with: an image already sized from the asset table (textures and height
// maps), or an empty sound, a generator seeded from the table, and the shared landscape, which is
// made once on first use so that both maps and the terrain textures show the same relief.
struct CRecipeContext
{
    CImage image;
    CSound sound;
    CRandom random{0};

    const CHeightField& landscape();  // 256 × 256, the heights of "map.bmp"

private:
    std::unique_ptr<CHeightField> shared;
};

using Recipe = void (*)(CRecipeContext&);

// Height maps: grey level = height in the red channel, row 0 = bottom row of the picture.
void drawMap(CRecipeContext& ctx);
void drawMapHalf(CRecipeContext& ctx);

// Textures drawn from the landscape.
void drawTerrainColour(CRecipeContext& ctx);
void drawTerrainOverview(CRecipeContext& ctx);
void drawTerrainDetail(CRecipeContext& ctx);

// Glows and sparks on black (additive).
void drawFlare(CRecipeContext& ctx);
void drawPointFlare(CRecipeContext& ctx);
void drawSparkCross(CRecipeContext& ctx);
void drawSparkStar(CRecipeContext& ctx);
void drawSparkRing(CRecipeContext& ctx);
void drawSparkBurst(CRecipeContext& ctx);
void drawLaserBolt(CRecipeContext& ctx);
void drawLaserBeam(CRecipeContext& ctx);
void drawDust(CRecipeContext& ctx);
void drawStars(CRecipeContext& ctx);

// World surfaces.
void drawGround(CRecipeContext& ctx);
void drawLaunchDoor(CRecipeContext& ctx);
void drawLaunchTunnel(CRecipeContext& ctx);
void drawSaucerHull(CRecipeContext& ctx);

// Cockpit.
void drawReticle(CRecipeContext& ctx);
void drawHudFade(CRecipeContext& ctx);
void drawHudVisualBg(CRecipeContext& ctx);
void drawHudVisualFg(CRecipeContext& ctx);
void drawHudGaugeBg(CRecipeContext& ctx);
void drawHudGaugeFg(CRecipeContext& ctx);
void drawHudDotBg(CRecipeContext& ctx);
void drawHudDot(CRecipeContext& ctx);
void drawScannerFg(CRecipeContext& ctx);
void drawMapSymbolCross(CRecipeContext& ctx);
void drawPilotSymbol(CRecipeContext& ctx);
void drawPilotSymbolSolid(CRecipeContext& ctx);
void drawStatic(CRecipeContext& ctx);

// Lettering (FreeType).
void drawFont(CRecipeContext& ctx);
void drawTitle(CRecipeContext& ctx);
void drawKorvelundLogo(CRecipeContext& ctx);
void drawRynLogo(CRecipeContext& ctx);
void drawEmblem(CRecipeContext& ctx);  // the window and desktop icon, square at any size

// Sounds (mono; loops fold their own ends).
void synthLaserHeavy(CRecipeContext& ctx);
void synthLaserSmall(CRecipeContext& ctx);
void synthLaserTurret(CRecipeContext& ctx);
void synthExplosion(CRecipeContext& ctx);
void synthEngineLoop(CRecipeContext& ctx);
void synthEngineStart(CRecipeContext& ctx);
void synthEngineStop(CRecipeContext& ctx);
void synthMenuMove(CRecipeContext& ctx);
void synthMenuUp(CRecipeContext& ctx);
void synthMenuDown(CRecipeContext& ctx);
void synthMenuBad(CRecipeContext& ctx);
void synthAmbientWind(CRecipeContext& ctx);
void synthMessage(CRecipeContext& ctx);
void synthMessageError(CRecipeContext& ctx);
void synthLaunchDoors(CRecipeContext& ctx);
void synthPilotKnock(CRecipeContext& ctx);
void synthAirlockOpen(CRecipeContext& ctx);
void synthAirlockClose(CRecipeContext& ctx);
void synthPilotRangeLong(CRecipeContext& ctx);
void synthPilotRangeShort(CRecipeContext& ctx);
void synthPilotFootstep(CRecipeContext& ctx);
void synthSaucerWarble(CRecipeContext& ctx);
void synthTargetLock(CRecipeContext& ctx);
void synthTargetLockComplete(CRecipeContext& ctx);

// The title theme (stereo).
void composeTheme(CRecipeContext& ctx);

}  // namespace MediaGen
