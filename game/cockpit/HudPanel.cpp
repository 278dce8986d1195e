// Cockpit drawing: the order of the layers, the primitives, the panel and its instruments.
#include "game/cockpit/Hud.h"

#include "engine/TzGLCamera.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLLayout.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLVector3.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/terrain/Terrain.h"
#include "game/world/World.h"
#include "game/world/WorldView.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

using namespace Tz::OpenGL;

namespace {
const float kOverlayWidth = float(CTzGLLayout::kWidth);  // overlay units
const float kOverlayHeight = float(CTzGLLayout::kHeight);

// The panel material (hudfade.tga) in bands from an outer edge, where it is opaque (t = 0),
// in to where it has faded out (t = 1). Across, the texture repeats every 800 units without
// a seam, s = 0 at x = 0 (the top band is mirrored: s = 0 at x = 800).
const float kTopBandOuter = 600, kTopBandInner = 500, kTopBandAlpha = 0.5f;
const float kPanelOuter = 0, kPanelInner = 160;

// Gauges, 20 x 100 overlay units; bar and frame 5 units in from the edge.
const float kGaugeY = 16, kGaugeWidth = 20, kGaugeHeight = 100, kGaugeInset = 5;
const float kAltitudeGaugeX = 324, kEnergyGaugeX = 456;
const int kOrangeEnergy = 2500, kRedEnergy = 1250;     // at or below: orange, red

// The small screens: 76 units high from y = 40, the picture 5 units in.
const float kScreenY = 40, kScreenSize = 76, kScreenInset = 5;
const float kLeftScreenX = 240, kMapScreenX = 484;
const float kVisualX = 352, kVisualWidth = 96;  // the centre screen is wider

// Lock lamps: a row of six 16-unit lamps under the centre screen.
const float kLockLampX = 352, kLockLampY = 16, kLockLampSize = 16;

// Gun sight: 80 units square at the centre.
const float kSightX = 400, kSightY = 300, kSightHalf = 40;

// Night vision: a green tint brighter than the view, with moving static over it.
const float kNightRed = 0.2f, kNightGreen = 1.5f, kNightBlue = 0.2f;
const float kStaticAlpha = 0.5f;
const int kStaticOffsets = 512;  // texture offsets of the static, per axis

// Map: the ground window is 66 units square around (522, 78); markers are 6 units square and
// shown while their centre is less than 30 units from the map's centre on both axes.
const float kMapX = 522, kMapY = 78, kMapHalf = 33;
const float kMarkerHalf = 3, kMarkerLimit = 30;
const float kMapGroundRed = 0.1f, kMapGroundGreen = 0.5f, kMapGroundBlue = 0.1f;
const float kPilotRed = 0.1f, kPilotGreen = 1.5f, kPilotBlue = 0.1f;
// Window corners, degrees from the heading, in the order of the ground quad's corners
// (lower left, lower right, upper right, upper left): ahead is up on the map, so the corner
// up and to the left lies 45 degrees to the left of the heading (headings grow to the right).
const float kMapCornerDegrees[4] = {225, 135, 45, 315};

CTzGLVector3 at(float x, float y) { return CTzGLVector3(x, y, 0); }
}  // namespace

// --- The layers in order ----------------------------------------------------------------

void CHud::render()
{
    const Uint32 now = CTzGLClock::ticks();  // the message lines' ages
    beginOverlay();
    if (!bandsDrawn)
        drawBands();
    bandsDrawn = false;
    drawCentreBacking();

    // The sight and the night vision add light to the view.
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE);
    renderer->pushMatrix();
    drawGunSight();
    if (!nightVisionDrawn)
        drawVisualOverlay();
    nightVisionDrawn = false;

    // The instruments blend over the panel, to the end.
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawLockLamps();
    drawVisualScreen();
    drawAltitudeGauge();
    drawLeftScreen();
    drawEnergyGauge();
    drawMapScreen();
    drawReadoutPanel();
    renderer->bindTextureOrNone(nullptr);
    drawProximityBars();
    drawLampColumns();
    drawMessages(now);
    drawScore();
    renderer->popMatrix();
    endOverlay();
}

void CHud::renderBands()
{
    beginOverlay();
    drawBands();
    endOverlay();
    leaveOutBands();
}

void CHud::renderNightVision()
{
    if (!game->modeController->visualOverlay)
        return;
    beginOverlay();
    drawVisualOverlay();
    endOverlay();
    nightVisionDrawn = true;
}

// The 800 x 600 layout on the window: its projection, then every push of the layers goes on the
// model-view stack, so the projection stack never holds more than the frame's own matrix.
void CHud::beginOverlay()
{
    renderer->setLayoutOrtho();
    glMatrixMode(GL_MODELVIEW);
    renderer->loadIdentity();
    renderer->setLighting(false);  // colours as given, whatever lights the view used
    renderer->setDepthTest(false);
    renderer->setBlending(true);
}

void CHud::endOverlay()
{
    renderer->setBlending(false);
    renderer->setDepthTest(true);
}

// --- Primitives -------------------------------------------------------------------------

void CHud::drawRect(float x, float y, float w, float h)
{
    renderer->drawQuad(at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h));
}

void CHud::drawRectScrolled(float x, float y, float w, float h, float u, float v, float across,
                            float up)
{
    CTzGLRenderer::drawTexturedQuad(at(x, y), at(x + w, y), at(x + w, y + h), at(x, y + h), u, v,
                                    u + across, v, u + across, v + up, u, v + up);
}

void CHud::drawGaugeBackground(float x, float y, float w, float h)
{
    renderer->bindTextureOrNone(game->assets->texHudGaugeBg);
    renderer->setColor(1, 1, 1, 1);
    drawRect(x, y, w, h);
}

void CHud::drawGaugeBar(float x, float y, float w, float h, float inset, float r, float g,
                        float b, float a, float fraction)
{
    // Never below the gauge's floor: the energy goes negative after a bump.
    const float fill = std::clamp(fraction, 0.0f, 1.0f);
    renderer->bindTextureOrNone(nullptr);
    renderer->setColor(r, g, b, a);
    drawRect(x + inset, y + inset, w - 2 * inset, fill * (h - 2 * inset));
}

void CHud::drawGaugeFrame(float x, float y, float w, float h, float inset)
{
    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(game->assets->texHudGaugeFg);
    drawRect(x + inset, y + inset, w - 2 * inset, h - 2 * inset);
}

void CHud::drawGauge(float x, float y, float w, float h, float r, float g, float b, float a,
                     float fraction)
{
    const float p = power();
    drawGaugeBackground(x, y, w, h);
    drawGaugeBar(x, y, w, h, kGaugeInset, r * p, g * p, b * p, a, fraction);
    drawGaugeFrame(x, y, w, h, kGaugeInset);
}

// Colour and blending are the caller's; the offset moves every frame.
void CHud::drawStatic(float x, float y, float w, float h, float across, float up)
{
    renderer->bindTextureOrNone(game->assets->texStatic);
    const float u = (noise() % kStaticOffsets) / float(kStaticOffsets);
    const float v = (noise() % kStaticOffsets) / float(kStaticOffsets);
    drawRectScrolled(x, y, w, h, u, v, across, up);
}

CTzGLTexture* CHud::overlayImage() const
{
    CTzGLFramebuffer* target = game->assets->framebuffer;
    return target != nullptr ? target->texture() : nullptr;  // null without framebuffer objects
}

float CHud::power() const { return game->modeController->powerLevel; }

float CHud::pulse() const { return std::sin(kPiFloat * game->modeController->blinkPhase); }

// --- Panel, sight and overlay -----------------------------------------------------------

void CHud::drawBands()
{
    CAssets& assets = *game->assets;
    const CTzGLLayout::Range& window = renderer->layout().visible();
    renderer->setColor(1, 1, 1, kTopBandAlpha);
    renderer->bindTextureOrNone(assets.texHudFade);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawBand(std::max(float(window.top), kTopBandOuter), kTopBandInner, true);  // top band
    renderer->setColor(1, 1, 1, 1);
    drawBand(std::min(float(window.bottom), kPanelOuter), kPanelInner, false);  // instrument panel
}

void CHud::drawCentreBacking()
{
    renderer->setColor(1, 1, 1, 1);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    renderer->bindTextureOrNone(game->assets->texHudVisualBg);
    renderer->drawQuad(at(340, 20), at(460, 20), at(460, 120), at(340, 120));  // centre backing
}

// One band of the panel material from edge to edge of the window. Where the window reaches
// past the band's outer edge (a window taller than the layout), the band reaches with it.
void CHud::drawBand(float outerY, float innerY, bool mirrored)
{
    const CTzGLLayout::Range& window = renderer->layout().visible();
    const float first = float(mirrored ? window.right : window.left);
    const float second = float(mirrored ? window.left : window.right);
    auto s = [mirrored](float x) {
        return mirrored ? (kOverlayWidth - x) / kOverlayWidth : x / kOverlayWidth;
    };
    CTzGLRenderer::drawTexturedQuad(at(first, outerY), at(second, outerY), at(second, innerY),
                                    at(first, innerY), s(first), 0, s(second), 0, s(second), 1,
                                    s(first), 1);
}

void CHud::drawGunSight()
{
    if (game->modeController->mode != Play)
        return;
    renderer->setColor(0, 1, 0, 0.5f);
    renderer->bindTextureOrNone(game->assets->texReticle);
    renderer->pushMatrix();
    renderer->translate(kSightX, kSightY, 0);
    drawRect(-kSightHalf, -kSightHalf, 2 * kSightHalf, 2 * kSightHalf);
    renderer->popMatrix();
}

void CHud::drawVisualOverlay()
{
    if (!game->modeController->visualOverlay)
        return;
    // The whole window: the image was drawn with the window's shape, and the static keeps the
    // grain it has on a window of the layout's shape.
    const CTzGLLayout::Range& window = renderer->layout().visible();
    const float x = float(window.left), y = float(window.bottom);
    const float w = float(window.right - window.left), h = float(window.top - window.bottom);
    renderer->setColor(kNightRed, kNightGreen, kNightBlue, 1);
    renderer->bindTextureOrNone(overlayImage());
    renderer->blendFunc(GL_SRC_ALPHA, GL_SRC_ALPHA);
    drawRect(x, y, w, h);

    renderer->setColor(kNightRed, kNightGreen, kNightBlue, kStaticAlpha);
    renderer->blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawStatic(x, y, w, h, w / kOverlayWidth, h / kOverlayHeight);
}

void CHud::drawLockLamps()
{
    renderer->setColor(0, 0, 0, 1);
    renderer->bindTextureOrNone(game->assets->texHudDotBg);
    for (int i = 0; i < kLockLamps; ++i)
        drawRect(kLockLampX + kLockLampSize * i, kLockLampY, kLockLampSize, kLockLampSize);
    renderer->setColor(1, 0.7f, 0, 1);
    renderer->bindTextureOrNone(game->assets->texHudDot);
    for (int i = 0; i < kLockLamps; ++i)
        if (lockLamps[i])
            drawRect(kLockLampX + kLockLampSize * i, kLockLampY, kLockLampSize, kLockLampSize);
}

// The centre monitor: the night-vision view with static, behind its glass.
void CHud::drawVisualScreen()
{
    CAssets& assets = *game->assets;
    const float p = power();
    const float x = kVisualX + kScreenInset, y = kScreenY + kScreenInset;
    const float w = kVisualWidth - 2 * kScreenInset, h = kScreenSize - 2 * kScreenInset;
    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(assets.texHudVisualBg);
    drawRect(kVisualX, kScreenY, kVisualWidth, kScreenSize);
    // The image has the window's shape; the monitor shows the middle of it that has the
    // layout's, all of it on a 4:3 window.
    const CTzGLLayout::Range& window = renderer->layout().visible();
    const float across = kOverlayWidth / float(window.right - window.left);
    const float up = kOverlayHeight / float(window.top - window.bottom);
    renderer->bindTextureOrNone(overlayImage());
    renderer->setColor(kNightRed * p, kNightGreen * p, kNightBlue * p, 1);
    drawRectScrolled(x, y, w, h, (1 - across) / 2, (1 - up) / 2, across, up);
    drawStatic(x, y, w, h);
    renderer->bindTextureOrNone(assets.texHudVisualFg);
    renderer->setColor(p, p, p, 1);
    drawRect(x, y, w, h);
}

// --- Gauges -----------------------------------------------------------------------------

// Altitude in flight: cyan up to the terrain's height scale, full and flashing orange above
// it, with the ground beneath the craft in red over it. Outside flight a steady full bar.
void CHud::drawAltitudeGauge()
{
    const CModeController& state = *game->modeController;
    const CTzGLVector3& craft = state.camera->position;
    const float scale = game->assets->terrainHigh->heightScale;  // the top of the gauge
    const float altitude = float(craft.y) / scale;
    const float ground = game->world->terrain->heightAt(float(craft.x), float(craft.z)) / scale;
    const float p = power(), flash = pulse();
    const float x = kAltitudeGaugeX, y = kGaugeY, w = kGaugeWidth, h = kGaugeHeight;

    drawGaugeBackground(x, y, w, h);
    if (state.mode == Play) {
        if (altitude > 1)
            drawGaugeBar(x, y, w, h, kGaugeInset, flash * p, 0.4f * flash * p, 0, 1, 1);
        else
            drawGaugeBar(x, y, w, h, kGaugeInset, 0, p, p, 1, altitude);
        drawGaugeBar(x, y, w, h, kGaugeInset, p, 0, 0, 1, ground);
    } else {
        drawGaugeBar(x, y, w, h, kGaugeInset, 0.5f * p, flash * p, 0.5f * p, 1, 1);
    }
    drawGaugeFrame(x, y, w, h, kGaugeInset);
}

// A dark screen left of the altitude gauge; nothing is shown on it.
void CHud::drawLeftScreen()
{
    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(game->assets->texHudVisualBg);
    drawRect(kLeftScreenX, kScreenY, kScreenSize, kScreenSize);
}

void CHud::drawEnergyGauge()
{
    const int energy = game->modeController->energy;
    const CTzGLColor colour = energyColour(energy, pulse());
    drawGauge(kEnergyGaugeX, kGaugeY, kGaugeWidth, kGaugeHeight, float(colour.r),
              float(colour.g), float(colour.b), 1, energyFraction(energy));
}

float CHud::energyFraction(int energy)
{
    return std::clamp(energy / float(CModeController::kFullEnergy), 0.0f, 1.0f);
}

CTzGLColor CHud::energyColour(int energy, float pulse)
{
    if (energy > kOrangeEnergy)
        return CTzGLColor(0, 1, 0, 1);
    if (energy > kRedEnergy)
        return CTzGLColor(1, 0.5, 0, 1);
    return CTzGLColor(pulse, 0, 0, 1);
}

// --- Map --------------------------------------------------------------------------------

void CHud::drawMapScreen()
{
    const float p = power();
    renderer->setColor(1, 1, 1, 1);
    renderer->bindTextureOrNone(game->assets->texHudVisualBg);
    drawRect(kMapScreenX, kScreenY, kScreenSize, kScreenSize);
    if (game->modeController->mode != Play)
        return;
    drawMap();
    renderer->setColor(p, p, p, 1);
    renderer->bindTextureOrNone(game->assets->texScannerFg);
    drawRect(kMapScreenX + kScreenInset, kScreenY + kScreenInset, kScreenSize - 2 * kScreenInset,
             kScreenSize - 2 * kScreenInset);
}

// The terrain overview under the craft, ahead up, with the pilots, turrets and saucers.
void CHud::drawMap()
{
    const CModeController& state = *game->modeController;
    const CWorld& world = *game->world;
    const CTzGLVector3& craft = state.camera->position;
    const float heading = state.heading();
    const float p = power(), blink = state.blinkPhase;

    // The overview shows world point (x, z) at ((x + S/2) / S, (z + S/2) / S).
    renderer->setColor(kMapGroundRed * p, kMapGroundGreen * p, kMapGroundBlue * p, 1);
    renderer->pushMatrix();
    renderer->translate(kMapX, kMapY, 0);
    renderer->bindTextureOrNone(game->assets->texTerrainHeight);
    const float size = game->assets->terrainHigh->size;
    const float u = (float(craft.x) + size / 2) / size, v = (float(craft.z) + size / 2) / size;
    float s[4], t[4];
    for (int i = 0; i < 4; ++i)
        mapCorner(u, v, state.mapMarkerSize, heading, kMapCornerDegrees[i], s[i], t[i]);
    CTzGLRenderer::drawTexturedQuad(at(-kMapHalf, -kMapHalf), at(kMapHalf, -kMapHalf),
                                    at(kMapHalf, kMapHalf), at(-kMapHalf, kMapHalf), s[0], t[0],
                                    s[1], t[1], s[2], t[2], s[3], t[3]);

    const float scale = mapScale();
    renderer->setColor(kPilotRed * p, kPilotGreen * p, kPilotBlue * p, pulse());
    renderer->bindTextureOrNone(game->assets->texPilotSymbolSolid);
    for (int i = 0; i < world.pilots.size(); ++i) {
        const CPilot& pilot = *world.pilots.at(i);
        if (!pilot.rescued)
            drawMapMarker(pilot.x, pilot.z, heading, scale);
    }
    renderer->setColor(p * blink, 0, 0, 1);
    renderer->bindTextureOrNone(game->assets->texMapSymbolCross);
    for (int i = 0; i < world.turrets.size(); ++i) {
        const CTurret& turret = *world.turrets.at(i);
        if (turret.hitPoints > 0)
            drawMapMarker(turret.x, turret.z, heading, scale);
    }
    renderer->setColor(p * blink, p * blink, 0, 1);
    for (int i = 0; i < world.saucers.size(); ++i) {
        const CSaucer& saucer = *world.saucers.at(i);
        if (saucer.hitPoints > 0)
            drawMapMarker(saucer.x, saucer.z, heading, scale);
    }
    renderer->popMatrix();
}

void CHud::drawMapMarker(float x, float z, float heading, float scale)
{
    const CTzGLVector3& craft = game->modeController->camera->position;
    float mapX = 0, mapY = 0;
    if (!mapMarker(float(craft.x), float(craft.z), heading, x, z, scale, mapX, mapY))
        return;
    drawRect(mapX - kMarkerHalf, mapY - kMarkerHalf, 2 * kMarkerHalf, 2 * kMarkerHalf);
}

void CHud::mapCorner(float u, float v, float radius, float heading, float degrees, float& s,
                     float& t)
{
    const float angle = heading + degToRad(degrees);
    s = u + radius * std::cos(angle);
    t = v + radius * std::sin(angle);
}

bool CHud::mapMarker(float craftX, float craftZ, float heading, float x, float z, float scale,
                     float& mapX, float& mapY)
{
    const float d = wrappedDistance2D(craftX, craftZ, x, z) * scale;
    const float bearing = wrappedHeading(craftX, craftZ, x, z) - heading;  // radians, right > 0
    mapX = std::sin(bearing) * d;
    mapY = std::cos(bearing) * d;
    return std::fabs(mapX) < kMarkerLimit && std::fabs(mapY) < kMarkerLimit;
}

// The window's side, radius x sqrt 2 texture units or that times S world units, fills the
// 66-unit ground quad: markers land on the ground they mark.
float CHud::mapScale() const
{
    const float side = game->modeController->mapMarkerSize * std::sqrt(2.0f) *
                       game->assets->terrainHigh->size;  // world units
    return 2 * kMapHalf / side;
}
