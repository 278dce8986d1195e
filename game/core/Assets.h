// The asset store: every texture, sound, terrain and shared GL object, and the loading screen.
#pragma once

#include <SDL/SDL_mixer.h>

#include "game/core/MediaTable.h"

namespace Tz::OpenGL {
class CTzGLRenderer;
class CTzGLTexture;
class CTzGLFramebuffer;
class CTzGLOcclusionQuery;
class CTzGLPointSprites;
class CTzGLFont;
class CTzGLColor;
class CTzGLMaterial;
}  // namespace Tz::OpenGL
class CGame;
class CTerrain;

// CAssets: created once by the game object, right after the audio, joystick and options;
// its constructor loads everything synchronously from media/ (in the working directory, else
// in the installed data folder: CMediaFolder), logging each stage to standard error and
// drawing and presenting the progress screen after each of its kSteps steps. Everything else reads
// the fields through the game. Nothing is loaded later or reloaded. A file that fails leaves an
// empty texture, a terrain without samples or a null sound; loading always carries on to the end.
// Owns every object below; the terrains share texTerrain and texTerrainDetail.
class CAssets {
public:
    explicit CAssets(CGame* game);  // the whole loading sequence
    ~CAssets();                     // frees sounds and music through the audio, then the rest
    CAssets(const CAssets&) = delete;
    CAssets& operator=(const CAssets&) = delete;

    void drawProgress();  // draws and presents the progress screen for progress; outside the frame loop
    void step();          // progress + 1, then drawProgress

    int progress;                            // steps completed, 0 to kSteps
    CGame* game;                             // owner, not owned
    Tz::OpenGL::CTzGLRenderer* renderer;     // the game's; not owned

    // Textures
    Tz::OpenGL::CTzGLTexture* texFlare;
    Tz::OpenGL::CTzGLTexture* texSpark1;
    Tz::OpenGL::CTzGLTexture* texSpark2;
    Tz::OpenGL::CTzGLTexture* texSpark3;
    Tz::OpenGL::CTzGLTexture* texSpark4;
    Tz::OpenGL::CTzGLTexture* texReticle;
    Tz::OpenGL::CTzGLTexture* texTitle;
    Tz::OpenGL::CTzGLTexture* texGround;
    Tz::OpenGL::CTzGLTexture* texLaunchDoor;
    Tz::OpenGL::CTzGLTexture* texPointFlare;
    Tz::OpenGL::CTzGLTexture* texHudFade;
    Tz::OpenGL::CTzGLTexture* texHudVisualFg;
    Tz::OpenGL::CTzGLTexture* texHudVisualBg;
    Tz::OpenGL::CTzGLTexture* texHudGaugeFg;  // also the progress bar's frame
    Tz::OpenGL::CTzGLTexture* texHudGaugeBg;
    Tz::OpenGL::CTzGLTexture* texFont;        // glyphs of the bitmap font
    Tz::OpenGL::CTzGLTexture* texStatic;
    Tz::OpenGL::CTzGLTexture* texLaunchTunnel;
    Tz::OpenGL::CTzGLTexture* texPilotSymbol;
    Tz::OpenGL::CTzGLTexture* texPilotSymbolSolid;
    Tz::OpenGL::CTzGLTexture* texMapSymbolCross;
    Tz::OpenGL::CTzGLTexture* texTerrainHeight;
    Tz::OpenGL::CTzGLTexture* texScannerFg;
    Tz::OpenGL::CTzGLTexture* texStars;
    Tz::OpenGL::CTzGLTexture* texTerrain;        // colour texture of both terrains
    Tz::OpenGL::CTzGLTexture* texTerrainDetail;  // detail texture of both terrains
    Tz::OpenGL::CTzGLTexture* texDust;
    Tz::OpenGL::CTzGLTexture* texLaserBolt;
    Tz::OpenGL::CTzGLTexture* texLaserBeam;
    Tz::OpenGL::CTzGLTexture* texCreditsLogo1;   // credits page 1
    Tz::OpenGL::CTzGLTexture* texCreditsLogo2;   // credits page 2
    Tz::OpenGL::CTzGLTexture* texSaucer;
    Tz::OpenGL::CTzGLTexture* texHudDotBg;
    Tz::OpenGL::CTzGLTexture* texHudDot;

    // Shared GL objects
    Tz::OpenGL::CTzGLFramebuffer* framebuffer;        // 256 x 256 off-screen target
    Tz::OpenGL::CTzGLOcclusionQuery* occlusionQuery;  // the one query object
    Tz::OpenGL::CTzGLPointSprites* pointSprites;      // attenuation 1, 0, 0.1
    Tz::OpenGL::CTzGLFont* font;                      // built on texFont

    // Terrains
    CTerrain* terrainHigh;  // "map.bmp"
    CTerrain* terrainLow;   // "map128.bmp": the normal detail

    // Colour brushes and materials
    Tz::OpenGL::CTzGLColor* brushWhite;
    Tz::OpenGL::CTzGLColor* brushGreen;
    Tz::OpenGL::CTzGLColor* brushRed;
    Tz::OpenGL::CTzGLColor* brushOrange;
    Tz::OpenGL::CTzGLColor* brushYellow;
    Tz::OpenGL::CTzGLMaterial* materialTerrain;  // grey: ambient 0, diffuse 0.75, specular 1
    Tz::OpenGL::CTzGLMaterial* materialBrown;
    Tz::OpenGL::CTzGLMaterial* materialOrange;

    // Music and sounds (null when the file failed to load)
    Mix_Music* music;
    Mix_Chunk* sndLaserHeavy;
    Mix_Chunk* sndLaserSmall;
    Mix_Chunk* sndLaserEnemyTurret;
    Mix_Chunk* sndExplosion;
    Mix_Chunk* sndEngineLoop;
    Mix_Chunk* sndMenuMove;
    Mix_Chunk* sndMenuUp;
    Mix_Chunk* sndMenuDown;
    Mix_Chunk* sndMenuBad;
    Mix_Chunk* sndAmbient;
    Mix_Chunk* sndMessage;
    Mix_Chunk* sndMessageError;
    Mix_Chunk* sndLaunchDoorsOpen;
    Mix_Chunk* sndEngineStart;
    Mix_Chunk* sndEngineStop;
    Mix_Chunk* sndPilotKnock;
    Mix_Chunk* sndAirlockOpen;
    Mix_Chunk* sndAirlockClose;
    Mix_Chunk* sndPilotRangeLong;
    Mix_Chunk* sndPilotRangeShort;
    Mix_Chunk* sndPilotFootstep;
    Mix_Chunk* sndSaucer;
    Mix_Chunk* sndTargetLock;
    Mix_Chunk* sndTargetLockComplete;

    // One per texture, sound and music file of the media lists, and one per GL object and terrain.
    static constexpr int kSteps = MEDIA_COUNT(VELDRAXIS_TEXTURE_FILES) + 3 +
                                  MEDIA_COUNT(VELDRAXIS_TERRAIN_FILES) +
                                  MEDIA_COUNT(VELDRAXIS_SOUND_FILES) +
                                  MEDIA_COUNT(VELDRAXIS_MUSIC_FILES);

private:
    CTerrain* buildTerrain(const char* path);  // read, textured, 200 units wide, compiled
};
