// Cockpit message lines: colour by age, sounds, truncation, and where they are drawn.
#include "engine/TzGLColor.h"
#include "engine/TzGLClock.h"
#include "engine/TzGLRenderer.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/cockpit/Hud.h"
#include "game/core/ModeController.h"
#include "support/GameFixture.h"
#include "support/MixerProbe.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <string>

using Tz::OpenGL::CTzGLColor;

// Checks the two cockpit message lines from the rule that turns age into colour up to the pixels
// on screen. The colour test calls a static function and needs no game. The other two run in the
// game fixture, where showStatus and showWarning leave the text and its start time in the mode
// controller, and drawing is handed the time to draw for.
TEST(HudMessageColour, StatusFlashesCyanToBlueAndWarningYellowToRedThenBothFade)
{
    struct Case { int age; bool warning; bool shown; float r, g, b, a; };
    // Green at age 499 is 1 - 499/500 = 0.002, and alpha at 4999 is (5000 - 4999)/1000 = 0.001.
    // The pairs 499/500 and 4999/5000 pin the end of the flash and of the message.
    const Case cases[] = {
        {0, false, true, 0, 1, 1, 1},
        {499, false, true, 0, 0.002f, 1, 1},
        {500, false, true, 0, 0, 1, 1},
        {4000, false, true, 0, 0, 1, 1},
        {4999, false, true, 0, 0, 1, 0.001f},
        {5000, false, false, 0, 0, 0, 0},
        {0, true, true, 1, 1, 0, 1},
        {499, true, true, 1, 0.002f, 0, 1},
        {500, true, true, 1, 0, 0, 1},
        {4000, true, true, 1, 0, 0, 1},
        {4999, true, true, 1, 0, 0, 0.001f},
        {5000, true, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Starts outside the valid range, so a channel left unwritten fails even where 0 is
        // expected.
        CTzGLColor colour(-1, -1, -1, -1);
        bool shown = CHud::messageColour(c.age, c.warning, colour);
        ASSERT_EQ(shown, c.shown) << "age " << c.age << (c.warning ? " warning" : " status");
        // A hidden message has no colour to compare; the zeros in its row are only fillers.
        if (!shown)
            continue;
        EXPECT_NEAR(colour.r, c.r, 1e-6) << "age " << c.age;
        EXPECT_NEAR(colour.g, c.g, 1e-6) << "age " << c.age;
        EXPECT_NEAR(colour.b, c.b, 1e-6) << "age " << c.age;
        EXPECT_NEAR(colour.a, c.a, 1e-6) << "age " << c.age;
    }
}

TEST_F(GameTest, MessagesKeepTheirFirst127CharactersAndPlayTheirSound)
{
    const std::string longText(200, 'w');
    CModeController& state = *game().modeController;
    CAssets& assets = *game().assets;

    advanceClock(1234);
    game().hud->showStatus(longText.c_str());
    EXPECT_EQ(std::string(state.statusText), longText.substr(0, 127));
    EXPECT_EQ(state.statusTime, kStartTicks + 1234);
    EXPECT_EQ(channelsPlaying(assets.sndMessage), 1);

    // One more tick gives the warning a start time of its own, 1235 against the status's 1234.
    advanceClock(1);
    game().hud->showWarning("Crashed");
    EXPECT_STREQ(state.warningText, "Crashed");
    EXPECT_EQ(state.warningTime, kStartTicks + 1235);
    EXPECT_EQ(channelsPlaying(assets.sndMessageError), 1);
}

TEST_F(GameTest, MessageLinesAreDrawnNearTheTopForFiveSeconds)
{
    game().hud->showStatus("WWWW");
    game().hud->showWarning("WWWW");
    // The age goes in through the time argument, so the clock stays where it was when both
    // messages were shown.
    auto drawAt = [&](Uint32 age) {
        renderer().beginFrame();
        renderer().clearColor(0, 0, 0, 1);
        renderer().setOrtho(800, 600);
        renderer().setDepthTest(false);
        renderer().setBlending(true);
        renderer().blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        game().hud->drawMessages(kStartTicks + age);
        renderer().setBlending(false);
        renderer().setDepthTest(true);
        renderer().endFrame();
    };
    // Brightest pixel of each line's band: status blue at y 575..599, warning red at 550..574.
    auto brightest = [&](int y0, int y1) {
        Rgb best{0, 0, 0};
        for (int y = y0; y < y1; y += 2)
            for (int x = 14; x < 14 + 60; x += 2) {
                Rgb c = readPixel(x, y);
                if (c.r + c.g + c.b > best.r + best.g + best.b)
                    best = c;
            }
        return best;
    };

    // Age 1000 lies after the flash and before the fade, so each line has its pure end colour and
    // the other channel can be exactly 0.
    drawAt(1000);
    Rgb status = brightest(575, 599), warning = brightest(550, 574);
    EXPECT_GT(status.b, 128);
    EXPECT_EQ(status.r, 0);
    EXPECT_GT(warning.r, 128);
    EXPECT_EQ(warning.b, 0);

    drawAt(5000);
    EXPECT_EQ(brightest(550, 599), (Rgb{0, 0, 0}));
}
