// Every media file, one line each: what the media generator writes and the asset store loads.
#pragma once

// Each list calls X once per file, X(field, path, format, width, height, seed, recipe):
//   field   where the game keeps it: a member of CAssets (the icons: none)
//   path    under the media folder; the game reads it as "media/" path
//   format, width, height, seed, recipe: how tools/mediagen makes it (pixels; 0 for audio)
// A new texture or sound is a line in its list, its field in CAssets and its recipe in the
// generator; the loading steps and the generator's table are counted from these lists.

// The heightmaps: the high-detail terrain that landing measures against, and the normal one.
#define VELDRAXIS_TERRAIN_FILES(X) \
    X(terrainHigh, "terrains/map.bmp", HeightMap, 256, 256, 0, drawMap)       \
    X(terrainLow, "terrains/map128.bmp", HeightMap, 128, 128, 0, drawMapHalf)

// The font and the gauge frame, loaded first: the progress screen's first frame needs them.
#define VELDRAXIS_SCREEN_TEXTURE_FILES(X) \
    X(texFont, "textures/fontspace.tga", Tga32, 512, 512, 0, drawFont)              \
    X(texHudGaugeFg, "textures/hudgaugefg.tga", Tga32, 32, 256, 20, drawHudGaugeFg)

// The textures loaded one progress step each, in loading order.
#define VELDRAXIS_TEXTURE_FILES(X) \
    X(texFlare, "textures/flare.bmp", Bmp24, 64, 64, 1, drawFlare)                                   \
    X(texSpark1, "textures/spark1.bmp", Bmp24, 64, 64, 3, drawSparkCross)                            \
    X(texSpark2, "textures/spark2.bmp", Bmp24, 64, 64, 4, drawSparkStar)                             \
    X(texSpark3, "textures/spark3.bmp", Bmp24, 64, 64, 5, drawSparkRing)                             \
    X(texSpark4, "textures/spark4.bmp", Bmp24, 64, 64, 6, drawSparkBurst)                            \
    X(texReticle, "textures/reticle.bmp", Bmp24, 128, 128, 15, drawReticle)                          \
    X(texTitle, "textures/title.tga", Tga32, 1024, 256, 28, drawTitle)                               \
    X(texGround, "textures/ground.bmp", Bmp24, 256, 256, 11, drawGround)                             \
    X(texPointFlare, "textures/pointflare.bmp", Bmp24, 128, 128, 2, drawPointFlare)                  \
    X(texLaunchDoor, "textures/launchdoor.tga", Tga24, 512, 256, 12, drawLaunchDoor)                 \
    X(texLaunchTunnel, "textures/launchtunnel.tga", Tga24, 256, 256, 13, drawLaunchTunnel)           \
    X(texHudFade, "textures/hudfade.tga", Tga32, 256, 128, 16, drawHudFade)                          \
    X(texHudVisualFg, "textures/hudvisualfg.tga", Tga32, 128, 128, 18, drawHudVisualFg)              \
    X(texHudVisualBg, "textures/hudvisualbg.tga", Tga32, 128, 128, 17, drawHudVisualBg)              \
    X(texHudGaugeBg, "textures/hudgaugebg.tga", Tga32, 32, 128, 19, drawHudGaugeBg)                  \
    X(texStatic, "textures/static.tga", Tga32, 256, 256, 27, drawStatic)                             \
    X(texPilotSymbol, "textures/pilotsymbol.tga", Tga32, 64, 64, 25, drawPilotSymbol)                \
    X(texPilotSymbolSolid, "textures/pilotsymbolsolid.tga", Tga32, 64, 64, 26, drawPilotSymbolSolid) \
    X(texTerrainHeight, "textures/terrainheight.tga", Tga24, 256, 256, 32, drawTerrainOverview)      \
    X(texMapSymbolCross, "textures/mapsymbolcross.tga", Tga32, 32, 32, 24, drawMapSymbolCross)       \
    X(texScannerFg, "textures/scannerfg.tga", Tga32, 128, 128, 23, drawScannerFg)                    \
    X(texStars, "textures/stars.tga", Tga24, 512, 512, 10, drawStars)                                \
    X(texTerrain, "textures/terrain.tga", Tga24, 1024, 1024, 31, drawTerrainColour)                  \
    X(texTerrainDetail, "textures/terraindetail.tga", Tga24, 128, 128, 33, drawTerrainDetail)        \
    X(texDust, "textures/dust.tga", Tga32, 64, 64, 9, drawDust)                                      \
    X(texLaserBolt, "textures/laserbolt.tga", Tga32, 128, 32, 7, drawLaserBolt)                      \
    X(texLaserBeam, "textures/laserbeam.tga", Tga32, 128, 32, 8, drawLaserBeam)                      \
    X(texCreditsLogo1, "textures/korvelund.tga", Tga32, 512, 128, 29, drawKorvelundLogo)             \
    X(texCreditsLogo2, "textures/ryn.tga", Tga32, 256, 128, 30, drawRynLogo)                         \
    X(texSaucer, "textures/saucer.tga", Tga24, 256, 256, 14, drawSaucerHull)                         \
    X(texHudDotBg, "textures/huddotbg.tga", Tga32, 32, 32, 21, drawHudDotBg)                         \
    X(texHudDot, "textures/huddot.tga", Tga32, 32, 32, 22, drawHudDot)                              

// The sound effects, one progress step each, in loading order.
#define VELDRAXIS_SOUND_FILES(X) \
    X(sndLaserHeavy, "audio/sound/laser_heavy.wav", Wav, 0, 0, 101, synthLaserHeavy)                        \
    X(sndLaserSmall, "audio/sound/laser_small.wav", Wav, 0, 0, 102, synthLaserSmall)                        \
    X(sndLaserEnemyTurret, "audio/sound/laser_enemy_turret.wav", Wav, 0, 0, 103, synthLaserTurret)          \
    X(sndExplosion, "audio/sound/explosion.wav", Wav, 0, 0, 104, synthExplosion)                            \
    X(sndEngineLoop, "audio/sound/engineloop.wav", Wav, 0, 0, 105, synthEngineLoop)                         \
    X(sndEngineStart, "audio/sound/enginestart.wav", Wav, 0, 0, 106, synthEngineStart)                      \
    X(sndEngineStop, "audio/sound/enginestop.wav", Wav, 0, 0, 107, synthEngineStop)                         \
    X(sndMenuMove, "audio/sound/menumove.wav", Wav, 0, 0, 108, synthMenuMove)                               \
    X(sndMenuUp, "audio/sound/menuup.wav", Wav, 0, 0, 109, synthMenuUp)                                     \
    X(sndMenuDown, "audio/sound/menudown.wav", Wav, 0, 0, 110, synthMenuDown)                               \
    X(sndMenuBad, "audio/sound/menubad.wav", Wav, 0, 0, 111, synthMenuBad)                                  \
    X(sndAmbient, "audio/sound/ambient.wav", Wav, 0, 0, 112, synthAmbientWind)                              \
    X(sndMessage, "audio/sound/message.wav", Wav, 0, 0, 113, synthMessage)                                  \
    X(sndMessageError, "audio/sound/messageerror.wav", Wav, 0, 0, 114, synthMessageError)                   \
    X(sndLaunchDoorsOpen, "audio/sound/launchdoorsopen.wav", Wav, 0, 0, 115, synthLaunchDoors)              \
    X(sndPilotKnock, "audio/sound/pilotknock.wav", Wav, 0, 0, 116, synthPilotKnock)                         \
    X(sndAirlockOpen, "audio/sound/airlockopen.wav", Wav, 0, 0, 117, synthAirlockOpen)                      \
    X(sndAirlockClose, "audio/sound/airlockclose.wav", Wav, 0, 0, 118, synthAirlockClose)                   \
    X(sndPilotRangeLong, "audio/sound/pilotrangelong.wav", Wav, 0, 0, 119, synthPilotRangeLong)             \
    X(sndPilotRangeShort, "audio/sound/pilotrangeshort.wav", Wav, 0, 0, 120, synthPilotRangeShort)          \
    X(sndPilotFootstep, "audio/sound/pilotfootstep.wav", Wav, 0, 0, 121, synthPilotFootstep)                \
    X(sndSaucer, "audio/sound/saucer.wav", Wav, 0, 0, 122, synthSaucerWarble)                               \
    X(sndTargetLock, "audio/sound/targetlock.wav", Wav, 0, 0, 123, synthTargetLock)                         \
    X(sndTargetLockComplete, "audio/sound/targetlockcomplete.wav", Wav, 0, 0, 124, synthTargetLockComplete)

// The theme, one progress step.
#define VELDRAXIS_MUSIC_FILES(X) \
    X(music, "audio/music/theme.ogg", Ogg, 0, 0, 200, composeTheme)

// The emblem as the window's icon, among the media (one file: the window reads it by this line).
#define VELDRAXIS_WINDOW_ICON_FILES(X) \
    X(windowIcon, "icons/veldraxis.tga", Tga32, 64, 64, 300, drawEmblem)

// The emblem for the desktop at the hicolor sizes: paths under the icon folder, written beside
// the media and installed with the icon theme.
#define VELDRAXIS_DESKTOP_ICON_FILES(X) \
    X(desktopIcon, "hicolor/48x48/apps/veldraxis.png", Png, 48, 48, 300, drawEmblem)     \
    X(desktopIcon, "hicolor/64x64/apps/veldraxis.png", Png, 64, 64, 300, drawEmblem)     \
    X(desktopIcon, "hicolor/128x128/apps/veldraxis.png", Png, 128, 128, 300, drawEmblem) \
    X(desktopIcon, "hicolor/256x256/apps/veldraxis.png", Png, 256, 256, 300, drawEmblem)

// The number of files in a list: MEDIA_COUNT(VELDRAXIS_SOUND_FILES).
#define VELDRAXIS_MEDIA_ONE(...) +1
#define MEDIA_COUNT(list) (0 list(VELDRAXIS_MEDIA_ONE))
