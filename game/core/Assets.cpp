// The loading sequence with its progress screen, and the store's teardown.
#include "game/core/Assets.h"

#include <cstdio>

#include <SDL/SDL.h>

#include "engine/Audio.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLColor.h"
#include "engine/TzGLFont.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLMaterial.h"
#include "engine/TzGLOcclusionQuery.h"
#include "engine/TzGLPointSprites.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Game.h"
#include "game/core/MediaFolder.h"
#include "game/terrain/Terrain.h"

using namespace Tz::OpenGL;

namespace {

// The textures loaded one step each, in loading order. The font and the gauge frame load
// before these, so the progress screen can be drawn from the first step.
struct TextureFile {
    CTzGLTexture* CAssets::*field;
    const char* path;
};
const TextureFile kTextures[] = {
    {&CAssets::texFlare, "media/textures/flare.bmp"},
    {&CAssets::texSpark1, "media/textures/spark1.bmp"},
    {&CAssets::texSpark2, "media/textures/spark2.bmp"},
    {&CAssets::texSpark3, "media/textures/spark3.bmp"},
    {&CAssets::texSpark4, "media/textures/spark4.bmp"},
    {&CAssets::texReticle, "media/textures/reticle.bmp"},
    {&CAssets::texTitle, "media/textures/title.tga"},
    {&CAssets::texGround, "media/textures/ground.bmp"},
    {&CAssets::texPointFlare, "media/textures/pointflare.bmp"},
    {&CAssets::texLaunchDoor, "media/textures/launchdoor.tga"},
    {&CAssets::texLaunchTunnel, "media/textures/launchtunnel.tga"},
    {&CAssets::texHudFade, "media/textures/hudfade.tga"},
    {&CAssets::texHudVisualFg, "media/textures/hudvisualfg.tga"},
    {&CAssets::texHudVisualBg, "media/textures/hudvisualbg.tga"},
    {&CAssets::texHudGaugeBg, "media/textures/hudgaugebg.tga"},
    {&CAssets::texStatic, "media/textures/static.tga"},
    {&CAssets::texPilotSymbol, "media/textures/pilotsymbol.tga"},
    {&CAssets::texPilotSymbolSolid, "media/textures/pilotsymbolsolid.tga"},
    {&CAssets::texTerrainHeight, "media/textures/terrainheight.tga"},
    {&CAssets::texMapSymbolCross, "media/textures/mapsymbolcross.tga"},
    {&CAssets::texScannerFg, "media/textures/scannerfg.tga"},
    {&CAssets::texStars, "media/textures/stars.tga"},
    {&CAssets::texTerrain, "media/textures/terrain.tga"},
    {&CAssets::texTerrainDetail, "media/textures/terraindetail.tga"},
    {&CAssets::texDust, "media/textures/dust.tga"},
    {&CAssets::texLaserBolt, "media/textures/laserbolt.tga"},
    {&CAssets::texLaserBeam, "media/textures/laserbeam.tga"},
    {&CAssets::texCreditsLogo1, "media/textures/korvelund.tga"},
    {&CAssets::texCreditsLogo2, "media/textures/ryn.tga"},
    {&CAssets::texSaucer, "media/textures/saucer.tga"},
    {&CAssets::texHudDotBg, "media/textures/huddotbg.tga"},
    {&CAssets::texHudDot, "media/textures/huddot.tga"},
};

// The sound effects, one step each, in loading order.
struct SoundFile {
    Mix_Chunk* CAssets::*field;
    const char* path;
};
const SoundFile kSounds[] = {
    {&CAssets::sndLaserHeavy, "media/audio/sound/laser_heavy.wav"},
    {&CAssets::sndLaserSmall, "media/audio/sound/laser_small.wav"},
    {&CAssets::sndLaserEnemyTurret, "media/audio/sound/laser_enemy_turret.wav"},
    {&CAssets::sndExplosion, "media/audio/sound/explosion.wav"},
    {&CAssets::sndEngineLoop, "media/audio/sound/engineloop.wav"},
    {&CAssets::sndEngineStart, "media/audio/sound/enginestart.wav"},
    {&CAssets::sndEngineStop, "media/audio/sound/enginestop.wav"},
    {&CAssets::sndMenuMove, "media/audio/sound/menumove.wav"},
    {&CAssets::sndMenuUp, "media/audio/sound/menuup.wav"},
    {&CAssets::sndMenuDown, "media/audio/sound/menudown.wav"},
    {&CAssets::sndMenuBad, "media/audio/sound/menubad.wav"},
    {&CAssets::sndAmbient, "media/audio/sound/ambient.wav"},
    {&CAssets::sndMessage, "media/audio/sound/message.wav"},
    {&CAssets::sndMessageError, "media/audio/sound/messageerror.wav"},
    {&CAssets::sndLaunchDoorsOpen, "media/audio/sound/launchdoorsopen.wav"},
    {&CAssets::sndPilotKnock, "media/audio/sound/pilotknock.wav"},
    {&CAssets::sndAirlockOpen, "media/audio/sound/airlockopen.wav"},
    {&CAssets::sndAirlockClose, "media/audio/sound/airlockclose.wav"},
    {&CAssets::sndPilotRangeLong, "media/audio/sound/pilotrangelong.wav"},
    {&CAssets::sndPilotRangeShort, "media/audio/sound/pilotrangeshort.wav"},
    {&CAssets::sndPilotFootstep, "media/audio/sound/pilotfootstep.wav"},
    {&CAssets::sndSaucer, "media/audio/sound/saucer.wav"},
    {&CAssets::sndTargetLock, "media/audio/sound/targetlock.wav"},
    {&CAssets::sndTargetLockComplete, "media/audio/sound/targetlockcomplete.wav"},
};

const char* const kMusicPath = "media/audio/music/theme.ogg";

// Terrain geometry shared by both detail levels.
const float kTerrainSize = 200.0f;        // world units: the playfield's wrap period
const float kTerrainHeightScale = 30.0f;  // world units at sample 255
const int kTerrainNormals = 3;            // smoothed normals

// Progress screen, in the 800 x 600 overlay space.
const float kBarLeft = 300.0f;
const float kBarRight = 500.0f;
const float kBarTop = 280.0f;
const float kBarBottom = 260.0f;

void log(const char* line) { std::fputs(line, stderr); }

}  // namespace

CAssets::CAssets(CGame* game)
    : progress(0), game(game), renderer(game->renderer), texFlare(nullptr), texSpark1(nullptr),
      texSpark2(nullptr), texSpark3(nullptr), texSpark4(nullptr), texReticle(nullptr),
      texTitle(nullptr), texGround(nullptr), texLaunchDoor(nullptr), texPointFlare(nullptr),
      texHudFade(nullptr), texHudVisualFg(nullptr), texHudVisualBg(nullptr),
      texHudGaugeFg(nullptr), texHudGaugeBg(nullptr), texFont(nullptr), texStatic(nullptr),
      texLaunchTunnel(nullptr), texPilotSymbol(nullptr), texPilotSymbolSolid(nullptr),
      texMapSymbolCross(nullptr), texTerrainHeight(nullptr), texScannerFg(nullptr),
      texStars(nullptr), texTerrain(nullptr), texTerrainDetail(nullptr), texDust(nullptr),
      texLaserBolt(nullptr), texLaserBeam(nullptr), texCreditsLogo1(nullptr),
      texCreditsLogo2(nullptr), texSaucer(nullptr), texHudDotBg(nullptr), texHudDot(nullptr),
      framebuffer(nullptr), occlusionQuery(nullptr), pointSprites(nullptr), font(nullptr),
      terrainHigh(nullptr), terrainLow(nullptr), brushWhite(nullptr), brushGreen(nullptr),
      brushRed(nullptr), brushOrange(nullptr), brushYellow(nullptr), materialTerrain(nullptr),
      materialBrown(nullptr), materialOrange(nullptr), music(nullptr), sndLaserHeavy(nullptr),
      sndLaserSmall(nullptr), sndLaserEnemyTurret(nullptr), sndExplosion(nullptr),
      sndEngineLoop(nullptr), sndMenuMove(nullptr), sndMenuUp(nullptr), sndMenuDown(nullptr),
      sndMenuBad(nullptr), sndAmbient(nullptr), sndMessage(nullptr), sndMessageError(nullptr),
      sndLaunchDoorsOpen(nullptr), sndEngineStart(nullptr), sndEngineStop(nullptr),
      sndPilotKnock(nullptr), sndAirlockOpen(nullptr), sndAirlockClose(nullptr),
      sndPilotRangeLong(nullptr), sndPilotRangeShort(nullptr), sndPilotFootstep(nullptr),
      sndSaucer(nullptr), sndTargetLock(nullptr), sndTargetLockComplete(nullptr)
{
    // What the progress screen itself needs comes first.
    const CMediaFolder media;  // the working folder's media/, else the installed one
    log("Preparing loading screen...\n");
    texFont = new CTzGLTexture(media.path("media/textures/fontspace.tga").c_str());
    font = new CTzGLFont(texFont);
    texHudGaugeFg = new CTzGLTexture(media.path("media/textures/hudgaugefg.tga").c_str());
    progress = 0;
    drawProgress();

    log("Loading assets...\n");
    log("Loading textures...\n");
    for (const TextureFile& file : kTextures) {
        this->*file.field = new CTzGLTexture(media.path(file.path).c_str());
        step();
    }

    log("Loading brushes...\n");
    brushWhite = new CTzGLColor(1, 1, 1, 1);
    brushGreen = new CTzGLColor(0.3f, 1, 0, 1);  // the single-precision 0.3, as drawn
    brushRed = new CTzGLColor(1, 0, 0, 1);
    brushOrange = new CTzGLColor(1, 0.5, 0, 1);
    brushYellow = new CTzGLColor(1, 1, 0, 1);

    log("Preparing FBO...\n");
    framebuffer = new CTzGLFramebuffer(renderer, 256, 256);
    step();

    log("Preparing sprites...\n");
    pointSprites = new CTzGLPointSprites(1.0f, 0.0f, 0.1f);
    step();

    log("Preparing high detail terrain...\n");
    terrainHigh = buildTerrain(media.path("media/terrains/map.bmp").c_str());
    step();

    log("Preparing low detail terrain...\n");
    terrainLow = buildTerrain(media.path("media/terrains/map128.bmp").c_str());
    step();

    log("Loading occlusion query...\n");
    occlusionQuery = new CTzGLOcclusionQuery(renderer);
    step();

    log("Loading materials...\n");
    materialTerrain = new CTzGLMaterial(0.0, 0.75, 1.0, 127.0);
    materialBrown = new CTzGLMaterial(0, 0, 0, 1, 0.3f, 0.1f, 0, 1, 1, 1, 1, 1, 127.0);
    materialOrange = new CTzGLMaterial(0, 0, 0, 1, 1, 0.5f, 0, 1, 1, 1, 1, 1, 127.0);

    log("Loading audio...\n");
    for (const SoundFile& file : kSounds) {
        this->*file.field = game->audio->loadSound(media.path(file.path).c_str());
        step();
    }
    music = game->audio->loadMusic(media.path(kMusicPath).c_str());
    step();

    // The time spent loading is not game time owed to the fixed step.
    log("Switching to renderer...\n");
    game->lastUpdateTicks = CTzGLClock::ticks();
}

CAssets::~CAssets()
{
    // Sounds go back through the audio wrapper while the mixer is still open.
    for (const SoundFile& file : kSounds)
        game->audio->freeSound(this->*file.field);
    game->audio->freeMusic(music);

    delete occlusionQuery;
    delete framebuffer;
    delete pointSprites;
    delete font;
    delete terrainHigh;
    delete terrainLow;

    delete brushWhite;
    delete brushGreen;
    delete brushRed;
    delete brushOrange;
    delete brushYellow;
    for (const TextureFile& file : kTextures)
        delete (this->*file.field);
    delete texFont;
    delete texHudGaugeFg;
    delete materialTerrain;
    delete materialBrown;
    delete materialOrange;
}

void CAssets::step()
{
    progress += 1;
    drawProgress();
}

void CAssets::drawProgress()
{
    renderer->beginFrame();
    game->window->applyViewport();
    renderer->clearColor(0, 0, 0, 1);
    renderer->clearDepth();
    renderer->loadIdentity();
    renderer->setLighting(false);
    unbind();
    renderer->setOrtho(800, 600);
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);

    // The font leaves the blend function at source alpha, one minus source alpha, which the
    // bar below is drawn with.
    renderer->setColor(1, 1, 1, 1);
    font->drawText(CTzGLVector3(400, 300, 0), "Loading...", 16, 1);

    unbind();
    renderer->setColor(0.01f, 0.01f, 0.01f, 1);
    renderer->drawQuad(CTzGLVector3(kBarLeft, kBarTop, 0), CTzGLVector3(kBarRight, kBarTop, 0),
                       CTzGLVector3(kBarRight, kBarBottom, 0),
                       CTzGLVector3(kBarLeft, kBarBottom, 0));

    const float fillRight = kBarLeft + float(progress) / kSteps * (kBarRight - kBarLeft);
    renderer->setColor(1, 0.5f, 0, 1);
    renderer->drawQuad(CTzGLVector3(kBarLeft, kBarTop, 0), CTzGLVector3(fillRight, kBarTop, 0),
                       CTzGLVector3(fillRight, kBarBottom, 0),
                       CTzGLVector3(kBarLeft, kBarBottom, 0));

    // The gauge frame: its s axis runs down the bar's right end, t along the bar leftwards.
    texHudGaugeFg->bind();
    renderer->setColor(1, 1, 1, 1);
    renderer->drawQuad(CTzGLVector3(kBarRight, kBarTop, 0), CTzGLVector3(kBarRight, kBarBottom, 0),
                       CTzGLVector3(kBarLeft, kBarBottom, 0), CTzGLVector3(kBarLeft, kBarTop, 0));

    renderer->setBlending(false);
    renderer->setDepthTest(true);
    renderer->endFrame();
    SDL_GL_SwapBuffers();
}

CTerrain* CAssets::buildTerrain(const char* path)
{
    CTerrain* terrain = new CTerrain(path);
    terrain->detailTexture = texTerrainDetail;
    terrain->colorTexture = texTerrain;
    terrain->size = kTerrainSize;
    terrain->heightScale = kTerrainHeightScale;
    terrain->normalMode = kTerrainNormals;
    terrain->build();
    return terrain;
}
