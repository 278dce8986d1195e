// The world's frames drawn by the real game on the test window: what shows where, read back
// from the window, the night-vision render target and the GL state.
#include "engine/TzGLCamera.h"
#include "engine/TzGLFramebuffer.h"
#include "engine/TzGLImageReader.h"
#include "engine/TzGLTexture.h"
#include "engine/TzGLVector3.h"
#include "engine/TzGLWindow.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/screens/Menu.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/terrain/Terrain.h"
#include "game/world/World.h"
#include "support/GameFixture.h"
#include "support/GlExtensions.h"
#include "support/SolidTexture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

using namespace Tz::OpenGL;

namespace {

class WorldDrawTest : public GameTest {
protected:
    void TearDown() override
    {
        // The asset store deletes its own textures; ours go back before the game ends.
        for (auto& [slot, original] : painted) {
            delete *slot;
            *slot = original;
        }
        GameTest::TearDown();
    }

    CModeController& state() { return *game().modeController; }
    CWorld& world() { return *game().world; }

    // Play with an empty world at full day, no jolt, the pilot markers fully shown.
    void play(double x, double y, double z, float headingDegrees, float pitchDegrees = 0)
    {
        state().setMode(Play);
        world().clearEntities();
        state().sunAngle = degToRad(55);
        state().shake = 0;
        state().blinkPhase = 0.5f;
        look(x, y, z, headingDegrees, pitchDegrees);
    }

    // The camera at a point, its heading measured from +x towards +z, its nose raised.
    void look(double x, double y, double z, float headingDegrees, float pitchDegrees = 0)
    {
        *state().camera = CTzGLCamera();  // heading 270: along -z
        state().camera->position = CTzGLVector3(x, y, z);
        state().camera->rotate(degToRad(-(headingDegrees + 90)), degToRad(pitchDegrees), 0);
    }

    void drawFrame() { game().frame(); }  // the clock stands still: no step runs

    // A texel of the night-vision image, origin lower left.
    Rgb overlayTexel(int x, int y)
    {
        game().assets->framebuffer->bind();
        Rgb texel = readPixel(x, y, GL_COLOR_ATTACHMENT0_EXT);
        game().assets->framebuffer->unbind();
        return texel;
    }

    // Every pixel of a block of the window.
    std::vector<unsigned char> block(int x, int y, int width, int height)
    {
        std::vector<unsigned char> pixels(size_t(width) * height * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // One of the assets' textures becomes a single colour for the rest of the test.
    void paint(CTzGLTexture*& slot, unsigned char r, unsigned char g, unsigned char b)
    {
        CTzGLTexture* solid = solidTexture(r, g, b);
        painted.push_back({&slot, slot});
        slot = solid;
    }

private:
    std::vector<std::pair<CTzGLTexture**, CTzGLTexture*>> painted;  // slot, original
};

GLint integer(GLenum query)
{
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}

bool near(int value, int expected) { return std::abs(value - expected) <= 1; }

// A bolt of the craft's guns flying along +x, and a turret's beam halfway through its life.
CProjectile* greenBolt(float x, float y, float z)
{
    return new CProjectile{x, y, z, 0, 0, 0.9f, 0, 1, 0, 1, 100, 100, 0.275f, 1, nullptr};
}
CBeam* greenBeam(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return new CBeam{x0, y0, z0, x1, y1, z1, 0, 1, 0, 1, 5, 1, nullptr, nullptr};
}

}  // namespace

TEST_F(WorldDrawTest, PlayFrameTakesFogAndStarsFromTheTimeOfDay)
{
    struct Case {
        float degrees;
        float fog[4];
        bool stars;
    };
    const Case cases[] = {{55, {1, 0.5f, 0, 1}, false}, {190, {0.5f, 0.125f, 0, 0.25f}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        play(0, 60, 0, 90, 20);  // the sun off to the right, sky above the horizon
        state().sunAngle = degToRad(c.degrees);
        drawFrame();

        float fog[4] = {};
        glGetFloatv(GL_FOG_COLOR, fog);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(state().fogColour[i], c.fog[i], 1e-5f) << i;
            EXPECT_NEAR(fog[i], c.fog[i], 1e-5f) << i;
        }
        // The sky is the fog colour, brightened only where stars are out.
        const int skyR = int(c.fog[0] * 255 + 0.5f), skyG = int(c.fog[1] * 255 + 0.5f);
        int brighter = 0;
        for (int x = 0; x < 800; x += 8)
            for (int y = 400; y < 490; y += 6) {
                const Rgb p = readPixel(x, y);
                ASSERT_GE(p.r + 1, skyR) << x << ", " << y;
                ASSERT_GE(p.g + 1, skyG) << x << ", " << y;
                if (p.b > 20)
                    ++brighter;
            }
        EXPECT_EQ(brighter > 0, c.stars);
    }
}

TEST_F(WorldDrawTest, DestroyedEnemiesAreBlackInBothPassesLiveOnesWhiteAndGreen)
{
    paint(game().assets->texLaunchDoor, 255, 255, 255);
    paint(game().assets->texSaucer, 255, 255, 255);
    struct Case {
        const char* what;
        bool saucer;
        int hitPoints;
    };
    const Case cases[] = {{"live turret", false, 1000},
                          {"turret with one hit point", false, 1},
                          {"destroyed turret", false, 0},
                          {"live saucer", true, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Seen from its sunlit side, four units away, high above the ground.
        play(4, 60, 0, 180);
        if (c.saucer)
            world().saucers.append(new CSaucer{0, 60, 0, 0, 0, 0, 0, 0, c.hitPoints});
        else
            world().turrets.append(new CTurret{0, 60, 0, c.hitPoints, 0, 0});
        state().offscreenTimer = 0;
        drawFrame();

        const Rgb view = readPixel(470, 300), image = overlayTexel(128, 128);
        if (c.hitPoints > 0) {
            EXPECT_TRUE(view.r == view.g && view.g == view.b && view.r > 150)
                << ::testing::PrintToString(view);
            EXPECT_EQ(image, (Rgb{0, 255, 0}));
        } else {
            EXPECT_EQ(view, (Rgb{0, 0, 0}));
            EXPECT_EQ(image, (Rgb{0, 0, 0}));
        }
    }
}

TEST_F(WorldDrawTest, WhatLiesAcrossTheEdgeShowsThroughTheShiftedCopy)
{
    struct Case {
        double cameraX, cameraZ;
        float heading;
        float turretX, turretZ;
    };
    // A wreck three units ahead, beyond the playfield's edge, stored on the far side.
    const Case cases[] = {{98, 0, 0, -99, 0},
                          {-98, 0, 180, 99, 0},
                          {0, 98, 90, 0, -99},
                          {98.5, 98.5, 45, -100 + 0.62f, -100 + 0.62f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cameraX << ", " << c.cameraZ);
        play(c.cameraX, 60, c.cameraZ, c.heading);
        world().turrets.append(new CTurret{c.turretX, 60, c.turretZ, 0, 0, 0});
        state().offscreenTimer = 0;
        drawFrame();
        EXPECT_EQ(readPixel(470, 300), (Rgb{0, 0, 0}));
        EXPECT_EQ(overlayTexel(128, 128), (Rgb{0, 0, 0}));
    }
}

TEST_F(WorldDrawTest, WithMoreGlowsThanLightsOnlyTheLastOnesLightTheScene)
{
    const int lights = integer(GL_MAX_LIGHTS);
    play(0, 60, 0, 0);
    const int glowCount = lights + 2;
    for (int i = 0; i < glowCount; ++i)  // each its own shade of red
        world().glows.append(new CGlow{0, 50, float(i), (i + 1) / 16.0f, 0, 0, 1, 1, 0, 0});
    drawFrame();

    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    for (int n = 2; n < lights; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(glIsEnabled(GL_LIGHT0 + n));
        float diffuse[4] = {};
        glGetLightfv(GL_LIGHT0 + n, GL_DIFFUSE, diffuse);
        const int glow = glowCount - 1 - (n - 2);  // from the last one back
        EXPECT_FLOAT_EQ(diffuse[0], (glow + 1) / 16.0f);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Fewer glows the next frame: the lights they no longer need go out.
    while (world().glows.size() > 2)
        delete world().glows.removeAt(0);
    drawFrame();
    for (int n = 2; n < lights; ++n)
        EXPECT_EQ(glIsEnabled(GL_LIGHT0 + n), n < 4) << n;
}

TEST_F(WorldDrawTest, RescuedPilotsAreNotDrawn)
{
    auto centre = [&](int pilots, bool rescued) {
        play(0, 60, 0, 0);
        for (int i = 0; i < pilots; ++i)
            world().pilots.append(new CPilot{2, 59.5f, 0, Uint8(rescued)});
        drawFrame();
        return block(300, 200, 200, 200);
    };
    const std::vector<unsigned char> empty = centre(0, false);
    EXPECT_EQ(centre(1, true), empty);
    EXPECT_NE(centre(1, false), empty);
}

TEST_F(WorldDrawTest, SunShowsWhenLookedAtStraightAndItsGlareOnlyWhenTheDiscIsSeen)
{
    // Looking right at it: the glare whitens the orange sky around the view's centre.
    play(0, 60, 0, 0, 55);
    drawFrame();
    EXPECT_GT(readPixel(445, 300).b, 20);
    EXPECT_GT(readPixel(400, 345).b, 20);

    // A wreck two units ahead hides the disc: no glare over it.
    world().turrets.append(new CTurret{float(2 * std::cos(degToRad(55))),
                                       float(60 + 2 * std::sin(degToRad(55))), 0, 0, 0, 0});
    drawFrame();
    EXPECT_EQ(readPixel(445, 300), (Rgb{0, 0, 0}));

    // Without occlusion queries the glare is always drawn, over everything.
    ExtensionHidden noQueries(__GLEW_ARB_occlusion_query);
    drawFrame();
    EXPECT_GT(readPixel(445, 300).b, 20);
}

TEST_F(WorldDrawTest, NightVisionImageIsRedrawnEveryFourStepsAndOnlyWhenTheTargetWorks)
{
    auto paintImageRed = [&] {
        game().assets->framebuffer->bind();
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        game().assets->framebuffer->unbind();
    };
    play(0, 60, 0, 0, 20);  // grey sky ahead in the image

    paintImageRed();
    state().offscreenTimer = 2;
    drawFrame();
    EXPECT_EQ(state().offscreenTimer, 2);
    EXPECT_EQ(overlayTexel(128, 128), (Rgb{255, 0, 0}));  // not redrawn

    state().offscreenTimer = 0;
    drawFrame();
    EXPECT_EQ(state().offscreenTimer, 4);
    const Rgb grey = overlayTexel(128, 128);
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && near(grey.r, 128))
        << ::testing::PrintToString(grey);

    paintImageRed();
    {
        ExtensionHidden noTarget(__GLEW_EXT_framebuffer_object);
        state().offscreenTimer = 0;
        drawFrame();
        EXPECT_EQ(state().offscreenTimer, 4);  // the timer runs on without it
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    EXPECT_EQ(overlayTexel(128, 128), (Rgb{255, 0, 0}));
}

TEST_F(WorldDrawTest, DoorsSlideApartFromLaunchStep80WithTheLevelOnThem)
{
    paint(game().assets->texLaunchDoor, 0, 0, 255);
    const Rgb door{0, 0, 255};
    struct Case {
        int ticks;
        std::vector<std::pair<int, bool>> rows;  // window row at x = 200, door there
    };
    const Case cases[] = {
        {0, {{190, true}, {230, true}, {280, true}, {320, true}, {370, true}, {410, true}}},
        {80, {{190, true}, {230, true}, {280, true}, {320, true}, {370, true}, {410, true}}},
        {140, {{190, true}, {230, false}, {280, false}, {320, false}, {370, false}, {410, true}}},
        {200, {{190, false}, {230, false}, {370, false}, {410, false}, {470, false}}},
    };
    state().setMode(Launch);
    for (const Case& c : cases) {
        state().cutsceneTicks = c.ticks;
        drawFrame();
        for (auto [y, shown] : c.rows)
            EXPECT_EQ(readPixel(200, y) == door, shown) << "step " << c.ticks << " row " << y;
    }

    // The number on the closed lower door: each digit one dark blob on the blue.
    auto digitsShown = [&](int level) {
        state().level = level;
        state().cutsceneTicks = 80;
        drawFrame();
        return darkColumnRuns(250, 550, 230, 265);  // the number's band, window pixels
    };
    EXPECT_EQ(digitsShown(7), 2);    // "07"
    EXPECT_EQ(digitsShown(16), 2);   // "16"
    EXPECT_EQ(digitsShown(999), 3);  // "999"
}

TEST_F(WorldDrawTest, LaunchBayIsWholeAfterAFrameThatLeftCullingOn)
{
    state().setMode(Launch);
    state().cutsceneTicks = 140;
    // The band between the cockpit's panel and its top strip: the doors and the chamber's
    // walls beside them, which face away from the view.
    glDisable(GL_CULL_FACE);
    drawFrame();
    const std::vector<unsigned char> whole = block(0, 170, 800, 320);
    glEnable(GL_CULL_FACE);  // as the play frame leaves it
    drawFrame();
    EXPECT_EQ(block(0, 170, 800, 320), whole);
}

TEST_F(WorldDrawTest, HelpShowsOverThePauseMenuAndBothDimTheViewOnlyInPlay)
{
    // White help text, orange selected menu item, and a sky pixel with nothing over it.
    auto helpShown = [&] {
        for (int x = 40; x < 200; ++x)  // "S - Toggle engines", landed
            for (int y = 280; y < 296; ++y) {
                const Rgb p = readPixel(x, y);
                if (p.r > 200 && p.g > 200 && p.b > 200)
                    return true;
            }
        return false;
    };
    auto menuShown = [&] {
        for (int x = 200; x < 300; ++x)  // "Resume", selected
            for (int y = 400; y < 418; ++y) {
                const Rgb p = readPixel(x, y);
                if (p.r > 200 && p.g > 100 && p.g < 160 && p.b < 60)
                    return true;
            }
        return false;
    };
    struct Case {
        GameMode mode;
        bool help, paused;
        bool helpDrawn, menuDrawn;
    };
    const Case cases[] = {
        {Play, false, false, false, false}, {Play, true, false, true, false},
        {Play, false, true, false, true},   {Play, true, true, true, false},
        {Launch, true, false, false, false}, {Return, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " help " << c.help << " paused "
                                        << c.paused);
        // Views with nothing orange where the menu would be: the dawn sky, the closed doors,
        // the corridor.
        if (c.mode == Play) {
            play(0, 60, 0, 90, 20);
            state().sunAngle = degToRad(20);
        } else {
            state().setMode(c.mode);
            state().cutsceneTicks = c.mode == Launch ? 80 : 500;
            if (c.mode == Return)
                state().camera->position.x = -60;
        }
        drawFrame();
        const Rgb plain = readPixel(600, 450);

        state().helpVisible = c.help;
        state().paused = c.paused;
        world().pauseMenu->currentPage = world().pausePage;  // as Escape opens it
        drawFrame();
        EXPECT_EQ(helpShown(), c.helpDrawn);
        EXPECT_EQ(menuShown(), c.menuDrawn);
        const Rgb seen = readPixel(600, 450);
        if (c.helpDrawn || c.menuDrawn) {  // a fifth of the brightness is left
            EXPECT_TRUE(near(seen.r, plain.r / 5) && near(seen.g, plain.g / 5) &&
                        near(seen.b, plain.b / 5))
                << ::testing::PrintToString(seen) << " from " << ::testing::PrintToString(plain);
        } else {
            EXPECT_EQ(seen, plain);
        }
        state().helpVisible = false;
        state().paused = false;
    }
}

TEST_F(WorldDrawTest, ReturnBeginsInTheSkyColourAndClearsToSpaceOnlyByDay)
{
    state().setMode(Return);
    const float day[4] = {1, 0.5f, 0, 1};
    std::copy(day, day + 4, state().fogColour);  // as the last play frame left it
    auto seen = [&](int ticks, float sunDegrees) {
        state().cutsceneTicks = ticks;
        state().sunAngle = degToRad(sunDegrees);
        drawFrame();
        return readPixel(600, 450);
    };
    const Rgb space = seen(200, 55);
    EXPECT_EQ(seen(160, 55), space);
    const Rgb sky = seen(20, 55), half = seen(100, 55);
    EXPECT_TRUE(near(sky.r, 255) && near(sky.g, 128) && sky.b == 0)
        << ::testing::PrintToString(sky);
    EXPECT_TRUE(near(half.r, (255 + space.r) / 2) && near(half.g, (128 + space.g) / 2))
        << ::testing::PrintToString(half) << " over " << ::testing::PrintToString(space);
    EXPECT_EQ(seen(20, 300), space);  // night: nothing to fade
}

TEST_F(WorldDrawTest, DrawingTakesNoNumbersFromTheSimulationsSequence)
{
    // A jolted view with sparks: both draw random numbers every frame.
    play(0, 60, 0, 0);
    state().shake = 5;
    for (int i = 0; i < 20; ++i)
        world().sparks.append(new CSpark{3, 60, 0, 0, 0, 0, 1, 50});

    const CRandom simulation = game().random;
    drawFrame();
    drawFrame();
    EXPECT_EQ(game().random, simulation);
}

TEST_F(WorldDrawTest, SceneLeavesTheMatrixAndSwitchesAsTheNextCopyNeedsThem)
{
    play(0, 60, 0, 0);
    world().saucers.append(new CSaucer{5, 60, 0, 0, 0, 0, 1, 0, 1000});
    world().turrets.append(new CTurret{8, 60, 0, 1000, 0, 0});
    world().pilots.append(new CPilot{3, 59.5f, 0, 0});
    world().projectiles.append(greenBolt(2, 60, 0));
    world().beams.append(greenBeam(8, 61, 0, 1, 59, 0));
    world().beams.append(greenBeam(8, 61, 0, 8.1, 61, 0));  // shorter than one sprite
    game().window->applyViewport();
    state().camera->loadViewMatrix();

    for (bool overlayPass : {false, true}) {
        SCOPED_TRACE(overlayPass ? "night-vision pass" : "main pass");
        float before[16], after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, before);
        const GLint depth = integer(GL_MODELVIEW_STACK_DEPTH);
        world().drawScene(game().assets->terrainLow, overlayPass);  // ends on the beams
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        EXPECT_EQ(std::vector<float>(after, after + 16), std::vector<float>(before, before + 16));
        EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), depth);
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_TRUE);
        EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
        EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(WorldDrawTest, FramesLeaveEveryStackWhereTheyFoundItWithoutErrors)
{
    const std::pair<const char*, std::function<void()>> setups[] = {
        {"launch, doors opening",
         [&] {
             state().setMode(Launch);
             state().cutsceneTicks = 150;
             state().shake = 2;
         }},
        {"launch, cleared to go", [&] { state().cutsceneTicks = 400; }},
        {"play, everything at once with the night-vision image",
         [&] {
             play(0, 40, 0, 30, -10);
             state().shake = 4;
             world().turrets.append(new CTurret{5, 30, 5, 1000, 0, 0});
             world().turrets.append(new CTurret{-5, 30, 5, 0, 0, 0});
             world().saucers.append(new CSaucer{10, 40, 3, 0, 0, 0, 1, 0, 1000});
             world().pilots.append(new CPilot{4, 20, -3, 0});
             world().projectiles.append(greenBolt(2, 40, 0));
             world().beams.append(greenBeam(5, 31, 5, 0, 40, 0));
             world().sparks.append(new CSpark{6, 35, 2, 0, 0, 0, 10, 60});
             world().dustMotes.append(new CDustMote{3, 38, 1, 5});
             for (int i = 0; i < 12; ++i)
                 world().glows.append(new CGlow{float(i), 35, 0, 1, 1, 1, 1, 4, 0, 0});
             state().offscreenTimer = 0;
         }},
        {"play with help", [&] { state().helpVisible = true; }},
        {"play paused",
         [&] {
             state().helpVisible = false;
             state().paused = true;
             world().pauseMenu->currentPage = world().pausePage;
         }},
        {"play at night after a crash",
         [&] {
             state().paused = false;
             state().crashed = true;
             state().sunAngle = degToRad(250);
         }},
        {"return, fading", [&] {
             state().setMode(Return);
             state().cutsceneTicks = 100;
         }},
    };
    // Whichever matrix is current when the first frame begins, every frame ends on the
    // model-view one.
    for (GLenum startMatrix : {GL_MODELVIEW, GL_PROJECTION}) {
        glMatrixMode(startMatrix);
        const GLint modelView = integer(GL_MODELVIEW_STACK_DEPTH);
        const GLint projection = integer(GL_PROJECTION_STACK_DEPTH);
        const GLint texture = integer(GL_TEXTURE_STACK_DEPTH);
        const GLint attributes = integer(GL_ATTRIB_STACK_DEPTH);
        for (const auto& [what, setup] : setups) {
            SCOPED_TRACE(what);
            setup();
            for (int frame = 0; frame < 2; ++frame) {
                drawFrame();
                EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
                EXPECT_EQ(integer(GL_MATRIX_MODE), GL_MODELVIEW);
                EXPECT_EQ(integer(GL_MODELVIEW_STACK_DEPTH), modelView);
                EXPECT_EQ(integer(GL_PROJECTION_STACK_DEPTH), projection);
                EXPECT_EQ(integer(GL_TEXTURE_STACK_DEPTH), texture);
                EXPECT_EQ(integer(GL_ATTRIB_STACK_DEPTH), attributes);
                EXPECT_FALSE(glIsEnabled(GL_BLEND));
                EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
                EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_TRUE);
                EXPECT_EQ(integer(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
            }
        }
    }
}

// At a scale below 1 the 3D view is drawn smaller and stretched over the window. The cockpit's
// two soft bands (the panel below y = 160, the top band above y = 500) go into the scaled view
// and are stretched with it; the rest of the cockpit and every text are still drawn at the
// window's resolution. Looking up into a plain sky, the view is one colour at any scale, so
// between the bands (the sight) and inside the small screens' opaque backing the frame matches
// the full-scale one pixel for pixel (a layer caught in the scaled view would be blurred
// there), while the bands match it but for their stretch: a band left out, or blended twice,
// moves them far more. A full frame after scaled ones has its bands again. Looking down at the
// ground, the view shows sky above and ground below as at full scale, but from a target of
// half the width and height, so pixels differ; without render targets the scale is not used
// at all.
TEST_F(WorldDrawTest, ScaledViewIsStretchedUnderACockpitDrawnAtWindowResolution)
{
    auto frameAt = [&](float scale) {
        game().forcedViewScale = scale;
        world().seedDrawing(7);
        drawFrame();
        return block(0, 0, 800, 600);
    };
    const size_t row = 800 * 3;  // bytes of a row of the frame, rows from the bottom
    auto rows = [&](const std::vector<unsigned char>& frame, int first, int end) {
        return std::vector<unsigned char>(frame.begin() + first * row, frame.begin() + end * row);
    };
    auto meanDifference = [](const std::vector<unsigned char>& a,
                             const std::vector<unsigned char>& b) {
        double sum = 0;
        for (size_t i = 0; i < a.size(); ++i)
            sum += std::abs(int(a[i]) - int(b[i]));
        return sum / double(a.size());
    };
    auto leftScreen = [&] { return block(260, 60, 36, 36); };  // inside its opaque backing

    play(0, 40, 0, 180, 70);
    const std::vector<unsigned char> plainSky = frameAt(1);
    const std::vector<unsigned char> plainScreen = leftScreen();
    struct Case { float scale; int width, height; };  // the target follows the scale
    for (const Case& c : {Case{0.5f, 400, 300}, Case{1 / 3.0f, 267, 200}}) {
        SCOPED_TRACE(c.scale);
        const std::vector<unsigned char> scaled = frameAt(c.scale);
        EXPECT_EQ(rows(scaled, 160, 500), rows(plainSky, 160, 500));
        EXPECT_EQ(leftScreen(), plainScreen);
        EXPECT_LT(meanDifference(rows(scaled, 0, 160), rows(plainSky, 0, 160)), 1.0);
        EXPECT_LT(meanDifference(rows(scaled, 500, 600), rows(plainSky, 500, 600)), 1.0);
        ASSERT_NE(world().viewTarget, nullptr);
        EXPECT_EQ(world().viewTarget->width(), c.width);
        EXPECT_EQ(world().viewTarget->height(), c.height);
    }
    EXPECT_EQ(frameAt(1), plainSky);

    play(0, 40, 0, 180, -20);
    world().turrets.append(new CTurret{-15, 30, 0, 1000, 0, 0});
    const std::vector<unsigned char> full = frameAt(1);
    const std::vector<unsigned char> half = frameAt(0.5f);
    EXPECT_NE(half, full);
    const Rgb ground = readPixel(400, 200);
    EXPECT_FALSE(ground == (Rgb{255, 128, 0}));
    EXPECT_GT(ground.r + ground.g + ground.b, 30);
    // Where the full picture is sky (the day's fog colour), so is nearly all of the scaled
    // one: only the horizon blurs.
    int skyInFull = 0, skyInBoth = 0;
    for (size_t i = 0; i < full.size(); i += 3) {
        const bool fullSky = full[i] == 255 && full[i + 1] == 128 && full[i + 2] == 0;
        const bool halfSky = half[i] == 255 && half[i + 1] == 128 && half[i + 2] == 0;
        skyInFull += fullSky;
        skyInBoth += fullSky && halfSky;
    }
    EXPECT_GT(skyInFull, 800 * 100);
    EXPECT_GT(skyInBoth, skyInFull * 97 / 100);

    ExtensionHidden noTargets(__GLEW_EXT_framebuffer_object);
    EXPECT_EQ(frameAt(0.5f), full);
}

// Night vision's green image and static go into the scaled view with the bands: at half the
// window's width and height, looking up into a plain sky, left of the sight between the
// bands, every 2 x 2 block of pixels is one stretched texel, grain and all, where at full
// scale the static's grain changes from pixel to pixel.
TEST_F(WorldDrawTest, NightVisionIsDrawnIntoTheScaledView)
{
    const int x0 = 0, y0 = 200, width = 300, height = 200;  // window pixels, rows from the bottom
    auto frameAt = [&](float scale) {
        game().forcedViewScale = scale;
        world().seedDrawing(7);
        drawFrame();
        return block(x0, y0, width, height);
    };
    // Blocks of 2 x 2 pixels that are not one colour.
    auto mixedBlocks = [&](const std::vector<unsigned char>& pixels) {
        auto at = [&](int x, int y) { return &pixels[(size_t(y) * width + x) * 3]; };
        int mixed = 0;
        for (int y = 0; y < height; y += 2)
            for (int x = 0; x < width; x += 2) {
                const unsigned char* corner = at(x, y);
                for (const unsigned char* other : {at(x + 1, y), at(x, y + 1), at(x + 1, y + 1)})
                    if (!std::equal(corner, corner + 3, other)) {
                        ++mixed;
                        break;
                    }
            }
        return mixed;
    };
    play(0, 40, 0, 180, 70);
    const std::vector<unsigned char> plainHalf = frameAt(0.5f);
    state().visualOverlay = true;
    EXPECT_GT(mixedBlocks(frameAt(1)), (width / 2) * (height / 2) / 2);
    const std::vector<unsigned char> nightHalf = frameAt(0.5f);
    EXPECT_NE(nightHalf, plainHalf);
    EXPECT_EQ(mixedBlocks(nightHalf), 0);
}

// The fast picture draws every other dust mote (the odd ones are left out) and samples the
// terrain's colour from one mipmap level; the full one draws every mote, trilinear. Its 3D
// view is drawn at 5/12 of the window's width and height and stretched under a cockpit drawn at
// the window's resolution: looking up into a plain sky, one colour at any scale, the sight
// between the bands and the left screen's backing match the full picture pixel for pixel,
// while a view with ground in it differs. The ground goes without its detail texture. Without
// render targets the view keeps the window's resolution and only the other savings are left.
TEST_F(WorldDrawTest, FastPictureDrawsASmallerViewWithHalfTheMotesAndTheGroundFromOneLevel)
{
    const size_t row = 800 * 3;  // bytes of a row of the frame, rows from the bottom
    auto rows = [&](const std::vector<unsigned char>& frame, int first, int end) {
        return std::vector<unsigned char>(frame.begin() + first * row, frame.begin() + end * row);
    };
    auto leftScreen = [&] { return block(260, 60, 36, 36); };  // inside its opaque backing
    auto frameAs = [&](int quality) {
        game().options->quality = quality;
        world().seedDrawing(7);
        drawFrame();
        return block(0, 0, 800, 600);
    };
    play(0, 40, 0, 180, 70);
    const std::vector<unsigned char> fullSky = frameAs(COptions::QualityFull);
    const std::vector<unsigned char> fullScreen = leftScreen();
    EXPECT_FALSE(world().viewScaled);
    const std::vector<unsigned char> fastSky = frameAs(COptions::QualityFast);
    EXPECT_TRUE(world().viewScaled);
    ASSERT_NE(world().viewTarget, nullptr);
    EXPECT_EQ(world().viewTarget->width(), 333);
    EXPECT_EQ(world().viewTarget->height(), 250);
    // A few rows in from the bands' inner edges, which the stretch moves by up to a pixel.
    EXPECT_EQ(rows(fastSky, 164, 496), rows(fullSky, 164, 496));
    EXPECT_EQ(leftScreen(), fullScreen);

    play(0, 40, 0, 180, -20);  // ground ahead, under the motes
    const std::vector<unsigned char> fullGround = frameAs(COptions::QualityFull);
    EXPECT_NE(frameAs(COptions::QualityFast), fullGround);
    {
        ExtensionHidden noTargets(__GLEW_EXT_framebuffer_object);
        const std::vector<unsigned char> fastGround = frameAs(COptions::QualityFast);
        EXPECT_FALSE(world().viewScaled);
        // The ground leaves its detail texture out: painted black, it darkens only the full
        // picture's ground.
        paint(game().chosenTerrain()->detailTexture, 0, 0, 0);
        EXPECT_EQ(frameAs(COptions::QualityFast), fastGround);
        EXPECT_NE(frameAs(COptions::QualityFull), fullGround);
    }

    auto frameWith = [&](int quality, int motes) {
        game().options->quality = quality;
        world().dustMotes.clear();
        const CDustMote placed[] = {{-8, 37, -2, 3}, {-8, 37, 2, 3}};
        for (int i = 0; i < motes; ++i)
            world().dustMotes.append(new CDustMote(placed[i]));
        world().seedDrawing(7);
        drawFrame();
        return block(0, 0, 800, 600);
    };
    const std::vector<unsigned char> fastNone = frameWith(COptions::QualityFast, 0);
    const std::vector<unsigned char> fastOne = frameWith(COptions::QualityFast, 1);
    EXPECT_NE(fastOne, fastNone);                           // the first mote shows
    EXPECT_EQ(frameWith(COptions::QualityFast, 2), fastOne);  // the second does not
    const std::vector<unsigned char> fullOne = frameWith(COptions::QualityFull, 1);
    EXPECT_NE(frameWith(COptions::QualityFull, 2), fullOne);  // the full picture draws both
    EXPECT_NE(fullOne, fastOne);                             // at full size, filtered finer

    GLint filter = 0;
    game().chosenTerrain()->colorTexture->bind();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_LINEAR);
    frameWith(COptions::QualityFast, 0);
    game().chosenTerrain()->colorTexture->bind();
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(filter, GL_LINEAR_MIPMAP_NEAREST);
}
