// The level screen: changing the level, launching, going back, and what the doors show.
#include "engine/TzGLCamera.h"
#include "engine/TzGLRenderer.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/screens/LoadingScreen.h"
#include "game/core/ModeController.h"
#include "game/cockpit/Hud.h"
#include "support/GlExtensions.h"
#include "support/MixerProbe.h"
#include "support/ScreenFixture.h"

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

class LoadingScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        game().modeController->setMode(Loading);
    }
    CModeController& state() { return *game().modeController; }

    // One frame of the screen through the window, as the main loop draws it (a swapped frame
    // tells the window its picture is shown), the cockpit's static from the same seed each
    // time: the window's pixels just before the swap, rows from the bottom.
    std::vector<unsigned char> frame()
    {
        std::vector<unsigned char> pixels(size_t(kWidth) * kHeight * 3);
        window().setFrameCallback([&](Tz::OpenGL::CTzGLWindow*, Tz::OpenGL::CTzGLRenderer*) {
            game().hud->seedNoise(5);
            renderer().beginFrame();
            game().loadingScreen->draw();
            renderer().endFrame();
            glReadBuffer(GL_BACK);
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        });
        window().renderFrame();
        return pixels;
    }
};

}  // namespace

TEST_F(LoadingScreenTest, LevelKeysStayWithinOneToSixteenAndSoundOnlyWhenTheLevelMoves)
{
    struct Case { int level; SDLKey key; int expected; int sounds; };
    const Case cases[] = {
        {16, SDLK_UP, 16, 0},    // already at the top: nothing
        {1, SDLK_DOWN, 1, 0},    // already at the bottom: nothing
        {7, SDLK_UP, 8, 1},
        {7, SDLK_KP8, 8, 1},
        {7, SDLK_DOWN, 6, 1},
        {7, SDLK_KP2, 6, 1},
        {5, SDLK_x, 999, 0},     // the test level, beyond 16
        {999, SDLK_UP, 16, 0},   // Up brings it back to the top, silently
        {999, SDLK_DOWN, 998, 1},
    };
    for (const Case& c : cases) {
        Mix_HaltChannel(-1);
        state().level = c.level;
        stepWithKeys({c.key});
        EXPECT_EQ(state().level, c.expected) << c.level << " with key " << c.key;
        EXPECT_EQ(channelsPlaying(game().assets->sndMenuMove), c.sounds)
            << c.level << " with key " << c.key;
        EXPECT_EQ(state().mode, Loading);
    }
}

TEST_F(LoadingScreenTest, UpAndDownInOneStepRaiseTheLevelOnly)
{
    state().level = 4;
    stepWithKeys({SDLK_UP, SDLK_DOWN});
    EXPECT_EQ(state().level, 5);
}

TEST_F(LoadingScreenTest, EnterLaunchesWithItsMessageInManualFlight)
{
    stepWithKeys({SDLK_RETURN});
    EXPECT_EQ(state().mode, Launch);
    EXPECT_STREQ(state().statusText, "Preparing for launch");
    EXPECT_EQ(state().flightState, Manual);
    EXPECT_EQ(channelsPlaying(game().assets->sndMessage), 1);
    EXPECT_EQ(channelsPlaying(game().assets->sndMenuUp), 1);
}

TEST_F(LoadingScreenTest, EnterAndEscapeInOneStepEndOnTheTitleWithItsMusic)
{
    stepWithKeys({SDLK_RETURN, SDLK_ESCAPE});
    EXPECT_EQ(state().mode, Title);
    EXPECT_TRUE(Mix_PlayingMusic());
}

TEST_F(LoadingScreenTest, LowerDoorShowsTheLevelWithAtLeastTwoDigits)
{
    // Each digit is one dark blob on the light door: count the groups of columns holding
    // black text in the band of the number (window rows, measured on this 800 x 600 view).
    auto digitsShown = [&](int level) {
        state().level = level;
        renderer().beginFrame();
        game().loadingScreen->draw();
        renderer().endFrame();
        return darkColumnRuns(250, 550, 230, 265);  // the number's band, window pixels
    };
    EXPECT_EQ(digitsShown(7), 2);    // "07"
    EXPECT_EQ(digitsShown(16), 2);   // "16"
    EXPECT_EQ(digitsShown(999), 3);  // "999"
}

// The tunnel with the cockpit's bands is drawn once, kept and copied back under the rest of
// the cockpit in the frames after: each is the frame drawn in full, pixel for pixel. A camera
// turned behind the screen's back shows only once the tunnel is drawn again: for another
// level, on entering the screen, or when the window wants a new picture.
TEST_F(LoadingScreenTest, TheTunnelIsDrawnOnceAndCopiedPixelForPixel)
{
    state().level = 3;
    const std::vector<unsigned char> first = frame();
    EXPECT_EQ(frame(), first);
    {
        ExtensionHidden noTargets(__GLEW_EXT_framebuffer_object);
        EXPECT_EQ(frame(), first);  // drawn straight onto the window
    }

    enum Change { Nothing, AnotherLevel, EnteredAgain, WindowExposed };
    struct Case {
        const char* what;
        Change change;
        bool redrawn;
    };
    const Case cases[] = {
        {"nothing", Nothing, false},
        {"another level", AnotherLevel, true},
        {"the screen entered again", EnteredAgain, true},
        {"the window exposed", WindowExposed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state().setMode(Loading);
        state().level = 3;
        EXPECT_EQ(frame(), first);
        state().camera->rotate(0.2, 0, 0);  // the same turn each time, from the entry's heading
        switch (c.change) {
        case Nothing:
            break;
        case AnotherLevel:
            state().level = 4;
            frame();
            state().level = 3;
            break;
        case EnteredAgain:
            state().setMode(Loading);
            state().camera->rotate(0.2, 0, 0);
            break;
        case WindowExposed: {
            SDL_Event expose{};
            expose.type = SDL_VIDEOEXPOSE;
            sendEvent(expose);
            break;
        }
        }
        EXPECT_EQ(frame() != first, c.redrawn);
    }
}

TEST_F(LoadingScreenTest, CockpitIsDrawnOverTheTunnel)
{
    // In the tunnel the craft sits at the ground's height or below it, so the clearance lamp
    // column (lower left of the panel, never dimmed) is lit yellow from bottom to top.
    renderer().beginFrame();
    game().loadingScreen->draw();
    renderer().endFrame();
    for (int y : {21, 71, 111}) {
        Rgb lamp = readPixel(221, y);
        EXPECT_GT(lamp.r, 150) << y;
        EXPECT_GT(lamp.g, 150) << y;
        EXPECT_LT(lamp.b, 80) << y;
    }
}
