// The loading sequence with its progress screen, and the store's teardown.
#include "game/core/Assets.h"

#include <cstdio>
#include <iterator>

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
#include "game/core/MediaTable.h"
#include "game/terrain/Terrain.h"
#include "game/world/WorldView.h"

using namespace Tz::OpenGL;

namespace {

// The textures and sounds loaded one step each, in loading order, and the music.
#define ASSET_FILE(field, path, format, width, height, seed, recipe) {&CAssets::field, "media/" path},
// Pairs a store field, as a pointer to member, with the file that fills it. The constructor and
// the destructor both walk these tables through this->*field, so an entry in a media list is
// loaded and freed without further code. The lists' other columns, from format to recipe, are
// dropped by the macro.
struct TextureFile {
    CTzGLTexture* CAssets::*field;
    const char* path;
};
// Loaded before the first progress frame and without a step(), so kSteps leaves these out. Any
// texture drawProgress() uses has to be loaded by then: the font's glyphs and the gauge frame.
const TextureFile kScreenTextures[] = {VELDRAXIS_SCREEN_TEXTURE_FILES(ASSET_FILE)};
const TextureFile kTextures[] = {VELDRAXIS_TEXTURE_FILES(ASSET_FILE)};
// Sounds, music and terrains need structs of their own because a pointer to member is tied to the
// type of the field it points to.
struct SoundFile {
    Mix_Chunk* CAssets::*field;
    const char* path;
};
const SoundFile kSounds[] = {VELDRAXIS_SOUND_FILES(ASSET_FILE)};
struct MusicFile {
    Mix_Music* CAssets::*field;
    const char* path;
};
const MusicFile kMusic[] = {VELDRAXIS_MUSIC_FILES(ASSET_FILE)};
struct TerrainFile {
    CTerrain* CAssets::*field;
    const char* path;
};
// The order matters: the constructor matches these entries by index with its stage messages.
const TerrainFile kTerrains[] = {VELDRAXIS_TERRAIN_FILES(ASSET_FILE)};
#undef ASSET_FILE

// Terrain geometry shared by both detail levels.
const float kTerrainHeightScale = 30.0f;  // world units at sample 255
const int kTerrainNormals = 3;            // smoothed normals

// Progress screen, in the 800 x 600 overlay space.
const float kBarLeft = 300.0f;
const float kBarRight = 500.0f;
const float kBarTop = 280.0f;
const float kBarBottom = 260.0f;

// fputs adds no line end, so each message brings its own.
void log(const char* line) { std::fputs(line, stderr); }

}  // namespace

// The game's renderer, window and audio must exist before this runs, because loading draws frames
// and goes through the audio. The fields start null and are filled stage by stage, so a stage may
// only use what an earlier one has made.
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
    for (const TextureFile& file : kScreenTextures)
        this->*file.field = new CTzGLTexture(media.path(file.path).c_str());
    // Has to follow the loop above, since texFont is null until then.
    font = new CTzGLFont(texFont);
    progress = 0;
    // Shows the empty bar before the first long load.
    drawProgress();

    log("Loading assets...\n");
    log("Loading textures...\n");
    for (const TextureFile& file : kTextures) {
        this->*file.field = new CTzGLTexture(media.path(file.path).c_str());
        step();
    }

    // Brushes, and the materials further down, are made without a step() and are not counted in
    // kSteps.
    log("Loading brushes...\n");
    brushWhite = new CTzGLColor(1, 1, 1, 1);
    brushGreen = new CTzGLColor(0.3f, 1, 0, 1);  // the single-precision 0.3, as drawn
    brushRed = new CTzGLColor(1, 0, 0, 1);
    brushOrange = new CTzGLColor(1, 0.5, 0, 1);
    brushYellow = new CTzGLColor(1, 1, 0, 1);

    log("Preparing FBO...\n");
    // The first of the three single steps that kSteps adds as + 3; the point sprites and the
    // occlusion query are the others.
    framebuffer = new CTzGLFramebuffer(renderer, 256, 256);
    step();

    log("Preparing sprites...\n");
    pointSprites = new CTzGLPointSprites(1.0f, 0.0f, 0.1f);
    step();

    const char* const terrainStages[] = {"Preparing high detail terrain...\n",
                                         "Preparing low detail terrain...\n"};
    // A terrain added to the media list without a message here would index past the end of
    // terrainStages. Only the counts are compared, not the order.
    static_assert(std::size(terrainStages) == std::size(kTerrains));
    for (std::size_t i = 0; i < std::size(kTerrains); ++i) {
        log(terrainStages[i]);
        // Must come after the texture loop: buildTerrain() copies the pointers texTerrain and
        // texTerrainDetail as they stand at that moment.
        this->*kTerrains[i].field = buildTerrain(media.path(kTerrains[i].path).c_str());
        step();
    }

    log("Loading occlusion query...\n");
    occlusionQuery = new CTzGLOcclusionQuery(renderer);
    step();

    log("Loading materials...\n");
    materialTerrain = new CTzGLMaterial(0.0, 0.75, 1.0, 127.0);
    materialBrown = new CTzGLMaterial(0, 0, 0, 1, 0.3f, 0.1f, 0, 1, 1, 1, 1, 1, 127.0);
    materialOrange = new CTzGLMaterial(0, 0, 0, 1, 1, 0.5f, 0, 1, 1, 1, 1, 1, 127.0);

    log("Loading audio...\n");
    for (const SoundFile& file : kSounds) {
        // The step below is taken even when the sound comes back null, so a failed file does not
        // leave the bar short.
        this->*file.field = game->audio->loadSound(media.path(file.path).c_str());
        step();
    }
    for (const MusicFile& file : kMusic) {
        this->*file.field = game->audio->loadMusic(media.path(file.path).c_str());
        step();
    }

    // The time spent loading is not game time owed to the fixed step.
    log("Switching to renderer...\n");
    game->lastUpdateTicks = CTzGLClock::ticks();
}

// Frees what the constructor made, using the same tables. The game and the renderer are not owned
// and are left alone, and the game's audio must still exist here.
CAssets::~CAssets()
{
    // Sounds go back through the audio wrapper while the mixer is still open.
    for (const SoundFile& file : kSounds)
        game->audio->freeSound(this->*file.field);
    for (const MusicFile& file : kMusic)
        game->audio->freeMusic(this->*file.field);

    delete occlusionQuery;
    delete framebuffer;
    delete pointSprites;
    delete font;
    // The terrains and the font go before the textures, because they were given pointers to
    // textures that are deleted further down.
    for (const TerrainFile& file : kTerrains)
        delete (this->*file.field);

    delete brushWhite;
    delete brushGreen;
    delete brushRed;
    delete brushOrange;
    delete brushYellow;
    for (const TextureFile& file : kTextures)
        delete (this->*file.field);
    for (const TextureFile& file : kScreenTextures)
        delete (this->*file.field);
    delete materialTerrain;
    delete materialBrown;
    delete materialOrange;
}

// Call it once for each unit counted in kSteps. Progress is not clamped: a stage added without
// raising kSteps would push the fill past the right end of the bar, and a missing call would leave
// it short.
void CAssets::step()
{
    progress += 1;
    drawProgress();
}

// Draws one complete frame and presents it, setting up all the state it needs, since no frame loop
// is running yet. It uses this object's own fields, which works while the constructor is still
// busy.
void CAssets::drawProgress()
{
    renderer->beginFrame();
    game->window->applyViewport();
    renderer->clearColor(0, 0, 0, 1);
    renderer->clearDepth();
    renderer->loadIdentity();
    renderer->setLighting(false);
    unbind();
    renderer->setLayoutOrtho();
    // Everything here lies at z = 0, so what covers what depends on drawing order alone:
    // background, fill, then frame.
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);

    // The font leaves the blend function at source alpha, one minus source alpha, which the
    // bar below is drawn with.
    renderer->setColor(1, 1, 1, 1);
    font->drawText(CTzGLVector3(400, 300, 0), "Loading...", 16, 1);

    // The background and the fill are flat colours, so the glyph texture must not stay bound.
    unbind();
    renderer->setColor(0.01f, 0.01f, 0.01f, 1);
    renderer->drawQuad(CTzGLVector3(kBarLeft, kBarTop, 0), CTzGLVector3(kBarRight, kBarTop, 0),
                       CTzGLVector3(kBarRight, kBarBottom, 0),
                       CTzGLVector3(kBarLeft, kBarBottom, 0));

    // The cast keeps the division from being done in integers, which would give 0 until the last
    // step. The bar is 200 units wide: a quarter of the steps gives 300 + 0.25 * 200 = 350, and
    // all of them give 500. At progress 0 the fill has no width.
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

    // Puts blending and the depth test back to the opposite of what this screen needed.
    renderer->setBlending(false);
    renderer->setDepthTest(true);
    renderer->endFrame();
    // Without the swap the finished frame would stay in the back buffer and the bar would not
    // appear to move.
    SDL_GL_SwapBuffers();
}

// Reads the height map, sets the options both detail levels share, then builds. The caller owns
// the result; the two textures are only lent to it and are deleted by the store.
CTerrain* CAssets::buildTerrain(const char* path)
{
    CTerrain* terrain = new CTerrain(path);
    terrain->detailTexture = texTerrainDetail;
    terrain->colorTexture = texTerrain;
    terrain->size = kPlayfieldSize;  // the ground repeats with the playfield
    terrain->heightScale = kTerrainHeightScale;
    terrain->normalMode = kTerrainNormals;
    // Comes last, so that the size, height scale and normal mode are in place when the geometry is
    // made.
    terrain->build();
    return terrain;
}
