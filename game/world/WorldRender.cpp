// The world's frames in Launch, Play and Return, and the scene passes of the play frame.
#include "game/world/World.h"

#include "engine/TzGLCamera.h"
#include "engine/TzGLColor.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLFrustum.h"
#include "engine/TzGLMaterial.h"
#include "engine/TzGLOcclusionQuery.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/cockpit/Hud.h"
#include "game/core/ModeController.h"
#include "game/core/ViewScale.h"
#include "game/world/Sky.h"
#include "game/terrain/Terrain.h"
#include "game/world/WorldView.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

using namespace Tz::OpenGL;

namespace {

// Views
const double kOverlayFieldOfView = 7;   // degrees: the night-vision image's narrow lens
const double kOverlayMargin = 30;       // units: the narrow view needs copies only near an edge
const int kOverlayInterval = 4;         // steps between two night-vision images
const float kOverlayGrey[4] = {0.5f, 0.5f, 0.5f, 1};  // its sky and fog

// Lights and fog
const double kSunLightDistance = 32767;  // units: far enough to light the playfield from one side
const double kSunAttenuation = 0.5;      // constant factor: the sun lights twice as bright
const double kGlowQuadratic = 0.5;       // glows fall off with the square of the distance
const double kGlowShininess = 64;
const float kNoLight[4] = {0, 0, 0, 1};  // ambient and specular of every light
const double kFogStart = 10, kFogEnd = 100;                // units, the main view
const double kOverlayFogStart = 40, kOverlayFogEnd = 70;  // units, the night-vision image

// Sun sprite, placed this far from the camera in the sun's direction: inside the far plane,
// so that it still shows when the craft looks straight at it, and sized to look as 10 and 50
// units would at 100.
const double kSunSpriteDistance = 90;
const float kSunSize = 9, kSunGlareSize = 45;  // units

// Ground plane: a square this far out each way, just below the lowest ground
const double kGroundPlaneExtent = 5000, kGroundPlaneHeight = -1;

// Scene objects, world units
const double kTurretRadius = 1;
const double kSaucerRadius = 1, kSaucerDomeRadius = 0.5;
const double kSaucerFlatten = 0.25, kSaucerWiden = 2;  // the disc: a sphere squashed and widened
const int kSaucerDetail = 16;                          // slices and stacks
const float kPilotSize = 0.5f, kPilotLift = 0.5f;      // marker above the pilot's feet
const double kSignalRadius = 2.25;                      // signal lights circle the saucer
const float kSignalSize = 4;
const float kDustAlpha = 0.25f;


// A billboard's corners lie half its size times the square root of 2 from its centre (the
// view turns it, never scales it); a little over, for the test that skips unseen ones.
const float kBillboardReach = 0.7072f;  // of its size

bool billboardMayShow(const CTzGLFrustum& view, double x, double y, double z, float size)
{
    return view.mayShowSphere(x, y, z, size * kBillboardReach);
}

// The four colours a spark flickers between, picked afresh every frame.
const float kSparkColours[4][3] = {{1, 0, 0}, {1, 0.5f, 0}, {1, 1, 0}, {1, 1, 1}};

}  // namespace

void CWorld::render()
{
    switch (game->modeController->mode) {
    case Launch:
        renderLaunch();
        break;
    case Play:
        renderPlay();
        break;
    case Return:
        renderReturn();
        break;
    default:
        return;
    }
    const CModeController& state = *game->modeController;
    lastFrame.mode = state.mode;
    lastFrame.fast = game->fastPictureNow();
    lastFrame.scaled = viewScaled;
    lastFrame.nightVision = state.visualOverlay;
    lastFrame.glowLights = state.mode == Play ? litGlowCount(glows.size(), lightCount()) : 0;
}

void CWorld::seedDrawing(unsigned seed)
{
    drawingRandom.seed(seed);
    game->hud->seedNoise(seed);
}

// --- Frames -----------------------------------------------------------------------------

void CWorld::renderPlay()
{
    CModeController& state = *game->modeController;

    // Jolt, time of day, lights off.
    const CTzGLCamera view = joltedView();
    const DayColours day = dayColoursAt(state.sunAngle);
    std::copy(day.fog, day.fog + 4, state.fogColour);
    std::copy(day.sun, day.sun + 4, state.sunColour);
    switchOffLights();

    // The night-vision image, every few steps.
    if (state.offscreenTimer == 0) {
        renderer->setPerspectiveParams(kOverlayFieldOfView, CModeController::kNearDistance,
                                       CModeController::kFarFlight);
        if (beginOffscreenImage(view)) {
            drawWrapCopies(game->assets->terrainLow, kOverlayMargin, true);
            game->assets->framebuffer->unbind();
        }
        state.offscreenTimer = kOverlayInterval;
    }

    // Main view and its lights.
    renderer->setPerspectiveParams(CModeController::kFieldOfView, CModeController::kNearDistance,
                                   CModeController::kFarFlight);
    beginView();
    renderer->loadIdentity();
    glEnable(GL_CULL_FACE);
    view.loadViewMatrix();
    placeLights();

    // Backdrop, ground and the world around the camera.
    game->sky->draw(day.fog[0], day.fog[1], day.fog[2], day.fog[3], day.starOpacity, cullToView);
    drawGroundPlane(day.fog[0], day.fog[1], day.fog[2]);
    CTerrain* ground = game->chosenTerrain();
    ground->lighterTextures = game->fastPictureNow();
    drawWrapCopies(ground, 0, false);
    ground->lighterTextures = false;
    renderer->disableFog();
    drawSun();
    finishView();

    game->hud->render();
    drawOverlays();
}

void CWorld::renderLaunch()
{
    // The play frame leaves back-face culling on; the bay is seen from inside its boxes.
    glDisable(GL_CULL_FACE);
    const CTzGLCamera view = joltedView();

    // The cockpit's screen shows the bay too.
    if (beginOffscreenImage(view)) {
        drawLaunchBay();
        game->assets->framebuffer->unbind();
    }

    beginView();
    renderer->loadIdentity();
    view.loadViewMatrix();
    drawLaunchBay();  // the backdrop first fills the view
    finishView();

    game->hud->render();
}

void CWorld::renderReturn()
{
    const CTzGLCamera view = joltedView();
    beginView();
    renderer->loadIdentity();
    glDisable(GL_CULL_FACE);
    view.loadViewMatrix();

    // Space, the mothership's corridor ahead, and the sky just left fading over it.
    renderer->setLighting(false);
    renderer->disableFog();
    game->sky->draw(0, 0, 0, 1, 1);
    drawTunnel();
    drawAtmosphereFade();
    finishView();

    game->hud->render();
}

// --- Frame phases -----------------------------------------------------------------------

// A copy of the camera turned by two random angles, yaw then pitch; the camera itself stays.
CTzGLCamera CWorld::joltedView()
{
    const float shake = game->modeController->shake;
    const float yaw = joltAngle(int(drawingRandom() % 200), shake);
    const float pitch = joltAngle(int(drawingRandom() % 200), shake);
    CTzGLCamera view = *game->modeController->camera;
    view.rotate(yaw, pitch, 0);
    return view;
}

// Binds the render target for an image of the view with the current perspective and draws
// the grey sky into it; false, with nothing bound, when the driver has no render targets.
bool CWorld::beginOffscreenImage(const CTzGLCamera& view)
{
    CTzGLFramebuffer* target = game->assets->framebuffer;
    if (!CTzGLFramebuffer::isSupported() || target == nullptr)
        return false;
    target->bind();
    renderer->setViewport(0, 0, target->width(), target->height());
    glMatrixMode(GL_PROJECTION);
    renderer->loadIdentity();
    game->window->applyWindowPerspective();
    glMatrixMode(GL_MODELVIEW);
    renderer->loadIdentity();
    view.loadViewMatrix();
    game->sky->draw(kOverlayGrey[0], kOverlayGrey[1], kOverlayGrey[2], kOverlayGrey[3], 0,
                    cullToView);
    return true;
}

void CWorld::beginView()
{
    CTzGLWindow& window = *game->window;
    const float scale = game->viewScaleNow();
    viewScaled = scale < 1;
    if (!viewScaled) {
        window.applyViewport();
        return;
    }
    const int width = CViewScale::viewPixels(window.getWidth(), scale);
    const int height = CViewScale::viewPixels(window.getHeight(), scale);
    if (viewTarget == nullptr)
        viewTarget = new CTzGLFramebuffer(renderer, width, height);
    else
        viewTarget->resize(width, height);
    viewTarget->bind();
    renderer->setViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    renderer->loadIdentity();
    window.applyWindowPerspective();  // the window's shape, so the stretch undoes the scale
    glMatrixMode(GL_MODELVIEW);
}

void CWorld::finishView()
{
    if (!viewScaled)
        return;
    game->hud->renderBands();
    game->hud->renderNightVision();
    viewTarget->stretchOntoWindow(game->window->getWidth(), game->window->getHeight());
    game->window->applyViewport();
}

int CWorld::lightCount() const
{
    GLint count = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &count);
    return count;
}

void CWorld::switchOffLights()
{
    const int count = lightCount();
    for (int n = 0; n < count; ++n)
        renderer->disableLight(n);
}

// The sun, then one light for each glow from the last one back while lights last. Placed
// after the view is loaded, so they stay fixed in the world.
void CWorld::placeLights()
{
    const CModeController& state = *game->modeController;
    const CTzGLVector3 sun(std::cos(state.sunAngle) * kSunLightDistance,
                           std::sin(state.sunAngle) * kSunLightDistance, 0);
    renderer->setLightAttenuation(kSunLight, kSunAttenuation, 0, 0);
    renderer->setColoredPointLight(kSunLight, sun, kNoLight, state.sunColour, kNoLight, 0);
    renderer->enableLight(kSunLight);

    const int lit = litGlowCount(glows.size(), lightCount());
    for (int k = 0; k < lit; ++k) {
        const CGlow& glow = *glows.at(glows.size() - 1 - k);
        const int light = kFirstGlowLight + k;
        const float diffuse[4] = {glow.intensity * glow.red, glow.intensity * glow.green,
                                  glow.intensity * glow.blue, 1};
        renderer->setLightAttenuation(light, 0, 0, kGlowQuadratic);
        renderer->setColoredPointLight(light, CTzGLVector3(glow.x, glow.y, glow.z), kNoLight,
                                       diffuse, kNoLight, kGlowShininess);
        renderer->enableLight(light);
    }
}

void CWorld::drawGroundPlane(float red, float green, float blue)
{
    const double e = kGroundPlaneExtent, y = kGroundPlaneHeight;
    renderer->setLighting(false);
    renderer->setColor(red, green, blue, 1);
    renderer->bindTextureOrNone(nullptr);
    renderer->drawQuad(CTzGLVector3(-e, y, e), CTzGLVector3(e, y, e), CTzGLVector3(e, y, -e),
                       CTzGLVector3(-e, y, -e));
}

// The scene once for each copy of the playfield the camera can see, each in its own matrix,
// and in each copy only what its view can reach unless culling is off.
void CWorld::drawWrapCopies(CTerrain* sceneTerrain, double margin, bool overlayPass)
{
    const CTzGLCamera& camera = *game->modeController->camera;
    const CTzGLVector3& eye = camera.position;
    const CTzGLFrustum view = cullToView ? CTzGLFrustum::fromCurrentMatrices() : CTzGLFrustum();
    WrapShift copies[kMaxWrapCopies];
    const int count = wrapCopies(eye.x, eye.z, margin, copies);
    // The main view also leaves out the terrain blocks that nearer ground hides.
    const bool occlude = cullToView && !overlayPass;
    if (occlude)
        horizon.build(*sceneTerrain, eye, camera.forward, copies, count, view,
                      CModeController::kNearDistance);
    for (int i = 0; i < count; ++i) {
        renderer->pushMatrix();
        renderer->translate(copies[i].x, 0, copies[i].z);
        drawScene(sceneTerrain, overlayPass, view.shiftedBy(copies[i].x, 0, copies[i].z),
                  occlude ? horizon.hiddenBlocksOf(i) : nullptr);
        renderer->popMatrix();
    }
}

// The sun's disc, counted by the occlusion query; its glare over everything when any of the
// disc showed (always, without queries).
void CWorld::drawSun()
{
    const CModeController& state = *game->modeController;
    const CTzGLVector3& eye = state.camera->position;
    const CTzGLVector3 sun(eye.x + std::cos(state.sunAngle) * kSunSpriteDistance,
                           eye.y + std::sin(state.sunAngle) * kSunSpriteDistance, eye.z);
    CTzGLOcclusionQuery& query = *game->assets->occlusionQuery;

    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(game->assets->texPointFlare);
    renderer->setLighting(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);
    bool glare = true;
    if (CTzGLOcclusionQuery::isSupported()) {
        renderer->setDepthTest(true);
        query.begin();
        renderer->drawBillboardAt(sun, kSunSize);
        query.end();
        glare = query.result() != 0;
    }
    if (glare) {
        renderer->setDepthTest(false);
        renderer->drawBillboardAt(sun, kSunGlareSize);
        renderer->setDepthTest(true);
    }
    renderer->setBlending(false);
}

// --- Scene passes -----------------------------------------------------------------------

// The terrain and every entity, once, in world coordinates. The overlay pass draws the
// night-vision image: unlit, untextured, black ground fading to grey, green enemies, solid
// pilot markers and no particles.
void CWorld::drawScene(CTerrain* sceneTerrain, bool overlayPass, const CTzGLFrustum& view,
                       const char* hiddenBlocks)
{
    const CModeController& state = *game->modeController;
    CAssets& assets = *game->assets;
    renderer->setBlending(false);

    assets.materialTerrain->apply();
    if (overlayPass) {
        renderer->setLighting(false);
        renderer->enableFog(kOverlayFogStart, kOverlayFogEnd, kOverlayGrey);
        renderer->bindTextureOrNone(nullptr);
        renderer->setColor(0, 0, 0, 1);
    } else {
        renderer->setLighting(true);
        renderer->enableFog(kFogStart, kFogEnd, state.fogColour);
        renderer->bindTextureOrNone(assets.texGround);
        renderer->setColor(1, 1, 1, 1);
    }
    sceneTerrain->drawVisible(view, hiddenBlocks);

    drawTurrets(overlayPass, view);
    drawSaucers(overlayPass, view);
    renderer->setLighting(false);
    renderer->disableFog();
    drawPilots(overlayPass, view);
    if (overlayPass)
        return;

    drawSignalLights(view);
    drawTrails(view);
    drawBeams(view);
    drawSparks(view);
    drawDust(view);
}

// Spheres on the ground, coarser further away; the colour also lights them (colour material).
void CWorld::drawTurrets(bool overlayPass, const CTzGLFrustum& view)
{
    const CTzGLVector3& eye = game->modeController->camera->position;
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    renderer->bindTextureOrNone(overlayPass ? nullptr : game->assets->texLaunchDoor);
    for (int i = 0; i < turrets.size(); ++i) {
        const CTurret& turret = *turrets.at(i);
        if (!view.mayShowSphere(turret.x, turret.y, turret.z, kTurretRadius))
            continue;
        const CTzGLColor colour = enemyColour(turret.hitPoints, overlayPass);
        renderer->setColor(float(colour.r), float(colour.g), float(colour.b), float(colour.a));
        // Measured to the nearest copy, so a turret just across the edge is as fine as it looks.
        const SphereDetail detail =
            turretDetail(wrappedDistance(eye.x, eye.y, eye.z, turret.x, turret.y, turret.z));
        renderer->drawSphereAt(CTzGLVector3(turret.x, turret.y, turret.z), kTurretRadius,
                               detail.slices, detail.stacks);
    }
    glDisable(GL_COLOR_MATERIAL);
}

// A flattened sphere (the disc) with a small sphere through its middle (the dome).
void CWorld::drawSaucers(bool overlayPass, const CTzGLFrustum& view)
{
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    renderer->bindTextureOrNone(overlayPass ? nullptr : game->assets->texSaucer);
    for (int i = 0; i < saucers.size(); ++i) {
        const CSaucer& saucer = *saucers.at(i);
        if (!view.mayShowSphere(saucer.x, saucer.y, saucer.z, kSaucerRadius * kSaucerWiden))
            continue;
        const CTzGLColor colour = enemyColour(saucer.hitPoints, overlayPass);
        renderer->setColor(float(colour.r), float(colour.g), float(colour.b), float(colour.a));
        renderer->pushMatrix();
        renderer->translate(saucer.x, saucer.y, saucer.z);
        // The spheres' poles turned from z to y, then the disc squashed along y.
        renderer->pushMatrix();
        renderer->scale(kSaucerWiden, kSaucerFlatten, kSaucerWiden);
        renderer->rotate(90, 0, 0);
        renderer->drawSphere(kSaucerRadius, kSaucerDetail, kSaucerDetail);
        renderer->popMatrix();
        renderer->pushMatrix();
        renderer->rotate(90, 0, 0);
        renderer->drawSphere(kSaucerDomeRadius, kSaucerDetail, kSaucerDetail);
        renderer->popMatrix();
        renderer->popMatrix();
    }
    glDisable(GL_COLOR_MATERIAL);
}

// A marker over each pilot still waiting: pulsing green in the view, solid in the image.
void CWorld::drawPilots(bool overlayPass, const CTzGLFrustum& view)
{
    if (pilots.size() == 0)
        return;
    CAssets& assets = *game->assets;
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (overlayPass) {
        renderer->bindTextureOrNone(assets.texPilotSymbolSolid);
        renderer->setColor(1, 1, 1, 1);
    } else {
        renderer->bindTextureOrNone(assets.texPilotSymbol);
        renderer->setColor(0, 1, 0, std::sin(game->modeController->blinkPhase * kPiFloat));
    }
    for (int i = 0; i < pilots.size(); ++i) {
        const CPilot& pilot = *pilots.at(i);
        if (!pilot.rescued &&
            billboardMayShow(view, pilot.x, pilot.y + kPilotLift, pilot.z, kPilotSize))
            renderer->drawBillboardAt(CTzGLVector3(pilot.x, pilot.y + kPilotLift, pilot.z),
                                      kPilotSize);
    }
    renderer->setBlending(false);
}

// Four coloured lights circling each saucer that has the craft in sight.
void CWorld::drawSignalLights(const CTzGLFrustum& view)
{
    const float phase = game->modeController->blinkPhase;
    const float a = phase * kPiFloat, b = (phase + 0.5f) * kPiFloat;
    const double r = kSignalRadius;
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);
    renderer->bindTextureOrNone(game->assets->texPointFlare);
    for (int i = 0; i < saucers.size(); ++i) {
        const CSaucer& s = *saucers.at(i);
        if (!s.seesPlayer || !view.mayShowSphere(s.x, s.y, s.z, r + kSignalSize * kBillboardReach))
            continue;
        renderer->setColor(0.7f, 1, 0.7f, 1);
        renderer->drawBillboardAt(CTzGLVector3(s.x + r * std::sin(a), s.y, s.z + r * std::cos(a)),
                                  kSignalSize);
        renderer->setColor(1, 0.7f, 0.7f, 1);
        renderer->drawBillboardAt(CTzGLVector3(s.x - r * std::sin(a), s.y, s.z - r * std::cos(a)),
                                  kSignalSize);
        renderer->setColor(0.7f, 0.7f, 1, 1);
        renderer->drawBillboardAt(CTzGLVector3(s.x + r * std::sin(b), s.y, s.z + r * std::cos(b)),
                                  kSignalSize);
        renderer->setColor(1, 1, 0.7f, 1);
        renderer->drawBillboardAt(CTzGLVector3(s.x - r * std::sin(b), s.y, s.z - r * std::cos(b)),
                                  kSignalSize);
    }
    renderer->setBlending(false);
    renderer->setDepthTest(true);
}

// Each bolt as sixteen sprites stepping back along its course, fading towards the tail.
void CWorld::drawTrails(const CTzGLFrustum& view)
{
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);
    renderer->bindTextureOrNone(game->assets->texPointFlare);
    for (int i = 0; i < projectiles.size(); ++i) {
        const CProjectile& bolt = *projectiles.at(i);
        const double length = (kTrailSprites - 1) * kTrailSpacing;
        if (!view.mayShowSphere(bolt.x, bolt.y, bolt.z,
                                length + bolt.spriteSize * kBillboardReach))
            continue;
        const double dx = std::cos(bolt.heading) * std::cos(bolt.pitch);
        const double dy = std::sin(bolt.pitch);
        const double dz = std::sin(bolt.heading) * std::cos(bolt.pitch);
        for (int k = kTrailSprites; k >= 1; --k) {
            const double back = (kTrailSprites - k) * kTrailSpacing;
            const CTzGLColor colour = trailSpriteColour(bolt.red, bolt.green, bolt.blue, k);
            renderer->setColor(float(colour.r), float(colour.g), float(colour.b),
                               float(colour.a));
            renderer->drawBillboardAt(
                CTzGLVector3(bolt.x - dx * back, bolt.y - dy * back, bolt.z - dz * back),
                bolt.spriteSize);
        }
    }
    renderer->setBlending(false);
    renderer->setDepthTest(true);
}

// Each beam as a row of sprites from the muzzle to the far end, fading over its life.
void CWorld::drawBeams(const CTzGLFrustum& view)
{
    glDepthMask(GL_FALSE);
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);
    renderer->bindTextureOrNone(game->assets->texPointFlare);
    for (int i = 0; i < beams.size(); ++i) {
        const CBeam& beam = *beams.at(i);
        const double dx = beam.endX - beam.startX, dy = beam.endY - beam.startY,
                     dz = beam.endZ - beam.startZ;
        const int n = beamSpriteCount(std::sqrt(dx * dx + dy * dy + dz * dz));
        if (n == 0)
            continue;
        renderer->setColor(beam.red, beam.green, beam.blue, beamAlpha(beam.life));
        for (int s = 0; s < n; ++s) {
            const double t = double(s) / n;
            const CTzGLVector3 at(beam.startX + dx * t, beam.startY + dy * t,
                                  beam.startZ + dz * t);
            if (billboardMayShow(view, at.x, at.y, at.z, beam.spriteSize))
                renderer->drawBillboardAt(at, beam.spriteSize);
        }
    }
    renderer->setBlending(false);
    renderer->setDepthTest(true);
    glDepthMask(GL_TRUE);
}

// Sparks shrink and fade with their life, flickering between fire colours.
void CWorld::drawSparks(const CTzGLFrustum& view)
{
    if (sparks.size() == 0)
        return;
    renderer->setDepthTest(false);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);
    renderer->bindTextureOrNone(game->assets->texFlare);
    for (int i = 0; i < sparks.size(); ++i) {
        const CSpark& spark = *sparks.at(i);
        // Every spark draws its colour, seen or not, so the ones seen flicker as they would
        // with every spark drawn.
        const float* rgb = kSparkColours[drawingRandom() % 4];
        const float size = sparkSize(spark.life, spark.size);
        if (!billboardMayShow(view, spark.x, spark.y, spark.z, size))
            continue;
        renderer->setColor(rgb[0], rgb[1], rgb[2], sparkAlpha(spark.life));
        renderer->drawBillboardAt(CTzGLVector3(spark.x, spark.y, spark.z), size);
    }
    renderer->setBlending(false);
    renderer->setDepthTest(true);
}

// Motes in the colour of the haze, hidden by the ground but never hiding each other.
void CWorld::drawDust(const CTzGLFrustum& view)
{
    if (dustMotes.size() == 0)
        return;
    const float* fog = game->modeController->fogColour;
    renderer->setDepthTest(true);
    glDepthMask(GL_FALSE);
    renderer->setBlending(true);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderer->bindTextureOrNone(game->assets->texDust);
    renderer->setColor(fog[0], fog[1], fog[2], kDustAlpha);
    // The fast picture draws every other mote: near the eye they fill much of the view.
    const int stride = game->fastPictureNow() ? 2 : 1;
    for (int i = 0; i < dustMotes.size(); i += stride) {
        const CDustMote& mote = *dustMotes.at(i);
        if (billboardMayShow(view, mote.x, mote.y, mote.z, mote.size))
            renderer->drawBillboardAt(CTzGLVector3(mote.x, mote.y, mote.z), mote.size);
    }
    glDepthMask(GL_TRUE);
    renderer->setBlending(false);
}
