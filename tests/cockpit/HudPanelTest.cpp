// Cockpit panel: lock lamps, gauges, the map and its markers, dimming, and the GL state left.
#include "engine/TzGLCamera.h"
#include "engine/TzGLColor.h"
#include "engine/TzGLRenderer.h"
#include "engine/TzGLTexture.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/cockpit/Hud.h"
#include "game/screens/LoadingScreen.h"
#include "game/core/ModeController.h"
#include "game/terrain/Terrain.h"
#include "game/world/World.h"
#include "support/HudFixture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace Tz::OpenGL;

namespace {

std::string lampPattern(const CHud& hud)
{
    std::string lit;
    for (bool lamp : hud.lockLamps)
        lit += lamp ? '1' : '0';
    return lit;
}

// Seeds the simulation's numbers and answers their next six draws as a lamp pattern, without
// moving the sequence.
std::string nextRandomPattern(CRandom& random, unsigned seed)
{
    random.reseed(seed);
    CRandom ahead = random;
    std::string lit;
    for (int i = 0; i < CHud::kLockLamps; ++i)
        lit += (ahead.next() & 1) ? '1' : '0';
    return lit;
}

// A 256 x 256 texture whose green channel is 255 x the coordinate chosen by `value`.
CTzGLTexture* gradientTexture(const std::function<float(float s, float t)>& value,
                              unsigned char alpha = 255)
{
    TgaImage image;
    image.width = image.height = 256;
    image.bitsPerPixel = 32;
    image.format = GL_RGBA;
    image.pixels.resize(256 * 256 * 4);
    for (int row = 0; row < 256; ++row)  // bottom to top: t grows with the row
        for (int column = 0; column < 256; ++column) {
            unsigned char* p = &image.pixels[(row * 256 + column) * 4];
            p[0] = 0;
            p[1] = (unsigned char)(value((column + 0.5f) / 256, (row + 0.5f) / 256) * 255 + 0.5f);
            p[2] = 0;
            p[3] = alpha;
        }
    CTzGLTexture* texture = new CTzGLTexture();
    texture->upload(image);
    return texture;
}

GLint glInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

// --- Lock lamps ---------------------------------------------------------------------------

TEST_F(HudTest, LockLampsCountUpTheStrongestLockAndLeaveTheIdleCountdownAlone)
{
    world().turrets.append(new CTurret{10, 0, 10, 1000, 0, 0});
    world().turrets.append(new CTurret{-10, 0, 10, 1000, 0, 0});
    struct Case { int first, second; const char* lamps; };
    const Case cases[] = {
        {100, 0, "100000"},
        {0, 150, "110000"},
        {249, 100, "111000"},
        {250, 0, "111100"},
        {399, 0, "111110"},
        {400, 120, "111111"},
    };
    for (const Case& c : cases) {
        world().turrets.at(0)->lockTicks = c.first;
        world().turrets.at(1)->lockTicks = c.second;
        hud().lampTimer = 4;
        hud().update();
        EXPECT_EQ(lampPattern(hud()), c.lamps) << c.first << ", " << c.second;
        EXPECT_EQ(hud().lampTimer, 4);
    }
}

TEST_F(HudTest, LampsKeepTheLockPatternUntilTheCountdownEndsThenFlickerEveryTenSteps)
{
    world().turrets.append(new CTurret{10, 0, 10, 1000, 0, 400});
    hud().lampTimer = 3;
    hud().update();
    ASSERT_EQ(lampPattern(hud()), "111111");

    // The lock is lost (99 steps is no lock): two steps of the countdown keep the lamps.
    world().turrets.at(0)->lockTicks = 99;
    hud().update();
    hud().update();
    EXPECT_EQ(lampPattern(hud()), "111111");

    // The third ends the countdown: six draws of the simulation's sequence, lamp 0 first.
    const std::string first = nextRandomPattern(game().random, 4242);
    hud().update();
    EXPECT_EQ(lampPattern(hud()), first);
    EXPECT_EQ(hud().lampTimer, 10);

    // Nine steps without a draw, then the next pattern.
    const std::string second = nextRandomPattern(game().random, 77);
    for (int step = 0; step < 9; ++step)
        hud().update();
    EXPECT_EQ(lampPattern(hud()), first);
    hud().update();
    EXPECT_EQ(lampPattern(hud()), second);
}

// --- Gauges -------------------------------------------------------------------------------

TEST(HudEnergyGauge, FillsWithTheEnergyAndTurnsOrangeAtHalfAndRedAtAQuarter)
{
    struct Case { int energy; float fill; float r, g, b; };
    const float pulse = 0.6f;
    const Case cases[] = {
        {6000, 1, 0, 1, 0},
        {5000, 1, 0, 1, 0},
        {2501, 0.5002f, 0, 1, 0},
        {2500, 0.5f, 1, 0.5f, 0},
        {1251, 0.2502f, 1, 0.5f, 0},
        {1250, 0.25f, pulse, 0, 0},
        {0, 0, pulse, 0, 0},
        {-300, 0, pulse, 0, 0},  // after a bump the energy goes below 0: the gauge stays empty
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(CHud::energyFraction(c.energy), c.fill) << c.energy;
        const CTzGLColor colour = CHud::energyColour(c.energy, pulse);
        EXPECT_FLOAT_EQ(float(colour.r), c.r) << c.energy;
        EXPECT_FLOAT_EQ(float(colour.g), c.g) << c.energy;
        EXPECT_FLOAT_EQ(float(colour.b), c.b) << c.energy;
    }
}

TEST_F(HudTest, AltitudeGaugeShowsCyanUpToTheCraftAndFlashesFullAboveTheHeightScale)
{
    // The gauge's inside runs from y 21 to 111; ground at a quarter of the height scale.
    const float top = game().assets->terrainHigh->heightScale;
    flyOver(makeTerrain(4, 4, top / 4, [](int, int) { return 255; }));
    const int x = 334, groundY = 30, middleY = 66, highY = 102;
    auto isRed = [](Rgb c) { return c.r > 150 && c.g < 60 && c.b < 60; };
    auto isCyan = [](Rgb c) { return c.r < 60 && c.g > 150 && c.b > 150; };
    auto isOrange = [](Rgb c) { return c.r > 150 && c.g > 40 && c.g < 0.6 * c.r && c.b < 40; };

    placeCraft(0, 0.75f * top, 0, 0);
    state().blinkPhase = 0.5f;
    drawCockpit();
    EXPECT_PRED1(isRed, readPixel(x, groundY));
    EXPECT_PRED1(isCyan, readPixel(x, middleY));
    EXPECT_FALSE(isCyan(readPixel(x, highY)));

    placeCraft(0, 1.2f * top, 0, 0);
    drawCockpit();
    EXPECT_PRED1(isRed, readPixel(x, groundY));
    EXPECT_PRED1(isOrange, readPixel(x, highY));
    state().blinkPhase = 0;  // the flash at its dark end
    drawCockpit();
    Rgb dark = readPixel(x, highY);
    EXPECT_LT(dark.r + dark.g + dark.b, 60);
}

// --- Map ----------------------------------------------------------------------------------

TEST(HudMapMarkers, ShowWithinThirtyUnitsOfTheCentreOnBothAxesAheadUp)
{
    // Craft at the origin; one world unit is one map unit.
    struct Case { float heading, x, z; bool shown; float mapX, mapY; };
    const float quarter = 1.5707963f;
    const Case cases[] = {
        {0, 29.9f, 0, true, 0, 29.9f},         // ahead: up
        {0, 30.1f, 0, false, 0, 30.1f},
        {0, -10, 0, true, 0, -10},             // behind: down
        {0, 0, 29.9f, true, 29.9f, 0},         // to the right (+z from heading +x)
        {0, 0, -30.1f, false, -30.1f, 0},      // to the left, outside
        {0, 25, 25, true, 25, 25},             // 35 away, but inside the square on both axes
        {0, 31, 5, false, 5, 31},
        {quarter, 0, 12, true, 0, 12},         // heading +z: +z is ahead
        {quarter, 12, 0, true, -12, 0},        // and +x on the left
    };
    for (const Case& c : cases) {
        float mapX = 99, mapY = 99;
        EXPECT_EQ(CHud::mapMarker(0, 0, c.heading, c.x, c.z, 1, mapX, mapY), c.shown)
            << c.heading << ": " << c.x << ", " << c.z;
        EXPECT_NEAR(mapX, c.mapX, 1e-4) << c.heading << ": " << c.x << ", " << c.z;
        EXPECT_NEAR(mapY, c.mapY, 1e-4) << c.heading << ": " << c.x << ", " << c.z;
    }
}

TEST_F(HudTest, MapMarkerSitsOverTheGroundItMarksAtAnyHeading)
{
    // The overview is replaced by ramps (green rising with s, then with t, steeply over the
    // part the map shows), the scanner glass by nothing. A pilot 25 units straight ahead
    // must be marked above the centre, over the texel of its own ground.
    CAssets& assets = *game().assets;
    CTzGLTexture* overview = assets.texTerrainHeight;
    CTzGLTexture* glass = assets.texScannerFg;
    auto ramp = [](float x) { return std::clamp((x - 0.3f) * 2.5f, 0.0f, 1.0f); };
    CTzGLTexture* alongS = gradientTexture([&](float s, float) { return ramp(s); });
    CTzGLTexture* alongT = gradientTexture([&](float, float t) { return ramp(t); });
    CTzGLTexture* clear = gradientTexture([](float, float) { return 0.0f; }, 0);
    const float size = assets.terrainHigh->size;
    const float mapGreen = 0.5f * 255;  // the ground's green at full power

    for (float degrees : {0.0f, 90.0f, 200.0f}) {
        const float x = 7, z = -3;
        placeCraft(x, 40, z, degrees);
        const CTzGLVector3 pilot = state().camera->offsetPoint(25, 0, 0);
        float mapX = 0, mapY = 0;
        ASSERT_TRUE(CHud::mapMarker(x, z, state().heading(), float(pilot.x), float(pilot.z),
                                    hud().mapScale(), mapX, mapY));
        EXPECT_NEAR(mapX, 0, 0.01) << degrees;
        EXPECT_GT(mapY, 10) << degrees;
        const int px = int(522 + mapX), py = int(78 + mapY);

        assets.texScannerFg = clear;
        assets.texTerrainHeight = alongS;
        drawCockpit();
        const float s = float(pilot.x + size / 2) / size, t = float(pilot.z + size / 2) / size;
        EXPECT_NEAR(readPixel(px, py).g, ramp(s) * mapGreen, 3) << degrees << " degrees, s";
        assets.texTerrainHeight = alongT;
        drawCockpit();
        EXPECT_NEAR(readPixel(px, py).g, ramp(t) * mapGreen, 3) << degrees << " degrees, t";
    }
    assets.texTerrainHeight = overview;
    assets.texScannerFg = glass;
    delete alongS;
    delete alongT;
    delete clear;
}

// --- Night vision -------------------------------------------------------------------------

TEST_F(HudTest, StaticMovesEveryFrameWithoutDrawingFromTheSimulationSequence)
{
    state().visualOverlay = true;
    auto screenRow = [&]() {
        std::vector<int> row;
        for (int x = 360; x < 440; ++x)
            row.push_back(readPixel(x, 78).g);
        return row;
    };
    const CRandom simulation = game().random;
    drawCockpit();
    const std::vector<int> first = screenRow();
    drawCockpit();
    EXPECT_NE(screenRow(), first);
    EXPECT_EQ(game().random, simulation);
}

// --- Power and GL state -------------------------------------------------------------------

TEST_F(HudTest, InstrumentsDrawAtHalfBrightnessWithTheSystemsOffButTheLampsDoNot)
{
    flyOver(makeTerrain(4, 4, 1, [](int, int) { return 0; }));  // flat: full proximity bars
    state().energy = 5000;
    state().speed = 0.3f;  // every speed lamp lit
    struct Sample { const char* what; int x, y; bool dims; };
    const Sample samples[] = {
        {"energy bar", 466, 60, true},
        {"left proximity bar", 250, 128, true},
        {"right proximity bar", 550, 128, true},
        {"speed lamp", 207, 61, false},
    };
    drawCockpit();
    Rgb full[4];
    for (int i = 0; i < 4; ++i)
        full[i] = readPixel(samples[i].x, samples[i].y);

    state().systemsOn = false;
    state().powerLevel = 0.5f;
    drawCockpit();
    for (int i = 0; i < 4; ++i) {
        const Sample& s = samples[i];
        const Rgb half = readPixel(s.x, s.y);
        const float factor = s.dims ? 0.5f : 1;
        EXPECT_GT(full[i].r + full[i].g + full[i].b, 200) << s.what;
        EXPECT_NEAR(half.r, full[i].r * factor, 3) << s.what;
        EXPECT_NEAR(half.g, full[i].g * factor, 3) << s.what;
        EXPECT_NEAR(half.b, full[i].b * factor, 3) << s.what;
    }
}

TEST_F(HudTest, CockpitFrameLeavesEveryStackAndSwitchAsItFoundIt)
{
    // The frame starts on the model-view matrix; whatever depths the stacks have then, it
    // ends with the same.
    glMatrixMode(GL_MODELVIEW);
    const GLint projectionDepth = glInteger(GL_PROJECTION_STACK_DEPTH);
    const GLint modelViewDepth = glInteger(GL_MODELVIEW_STACK_DEPTH);
    auto expectFrameClean = [&](const char* what) {
        EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW) << what;
        EXPECT_EQ(glInteger(GL_PROJECTION_STACK_DEPTH), projectionDepth) << what;
        EXPECT_EQ(glInteger(GL_MODELVIEW_STACK_DEPTH), modelViewDepth) << what;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << what;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << what;
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << what;
    };
    world().pilots.append(new CPilot{10, 0, 0, 0});
    world().turrets.append(new CTurret{0, 0, 10, 1000, 0, 0});
    world().saucers.append(new CSaucer{-5, 10, 0, 0, 0, 0, 0, 0, 1000});
    state().visualOverlay = true;
    drawCockpit();
    expectFrameClean("play with night vision");

    state().setMode(Loading);
    renderer().beginFrame();
    game().loadingScreen->draw();
    renderer().endFrame();
    expectFrameClean("level screen");
}
