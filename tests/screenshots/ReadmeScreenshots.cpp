// The README's screenshots: the scripted player plays into the first level and the pictures
// are taken on the way, from the game's own frames, as small PNG files; only the time of day
// is set by hand for two of them. Built only for
// scripts/screenshots.sh, which names the folder in VELDRAXIS_SCREENSHOTS; not part of the
// test suite.
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/TzGLCamera.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"
#include "tools/mediagen/Image.h"

namespace {

// Drawn at twice the size the pictures are kept at, then halved: smooth edges and letters.
const int kDrawWidth = 1280;
const int kDrawHeight = 960;   // 4:3; the 16:9 picture is kDrawWidth x kWideHeight
const int kWideHeight = 720;
const int kShrink = 2;

// The moments, in steps of the scripted player's game.
const int kNightVisionStep = 8;     // of manual flight: still high, the horizon ahead
const int kNightVisionSteps = 12;   // with the night vision on: its image drawn afresh
const int kFlightStep = 150;        // of manual flight: over the ridges by day
const int kAirlockSteps = 20;       // with the airlock open: the pilot on the way
const int kStepLimit = 40 * 60 * 10;  // ten minutes of game time: the plan has failed
// Times of day (the sun's angle, radians) set for a picture, so that the few pictures show
// more than one: the night vision by night, the widescreen cockpit at dusk.
const float kNight = 3.55f;  // about 203 degrees: nearly dark
const float kDusk = 3.0f;    // about 172 degrees: the sun low and red

class ReadmeScreenshots : public GameTest {
protected:
    void windowSize(int& width, int& height) const override
    {
        width = kDrawWidth;
        height = kDrawHeight;
    }

    void SetUp() override
    {
        const char* folder = std::getenv("VELDRAXIS_SCREENSHOTS");
        ASSERT_NE(folder, nullptr) << "VELDRAXIS_SCREENSHOTS names no folder";
        outputFolder = folder;
        GameTest::SetUp();
    }

    // One frame of the game at the window's current size, kept as name.png, halved.
    void take(const char* name)
    {
        const int width = window().getWidth(), height = window().getHeight();
        game().draw();
        std::vector<unsigned char> rgb(size_t(width) * height * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());

        // Each kept pixel is the mean of a kShrink x kShrink block; rows bottom first on both
        // sides, as GL reads them and the image keeps them.
        MediaGen::CImage image(width / kShrink, height / kShrink);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                float sum[3] = {0, 0, 0};
                for (int dy = 0; dy < kShrink; ++dy)
                    for (int dx = 0; dx < kShrink; ++dx) {
                        const unsigned char* c =
                            &rgb[(size_t(y * kShrink + dy) * width + x * kShrink + dx) * 3];
                        for (int k = 0; k < 3; ++k)
                            sum[k] += c[k];
                    }
                const float scale = 255.0f * kShrink * kShrink;
                image.set(x, y, MediaGen::Colour{sum[0] / scale, sum[1] / scale, sum[2] / scale, 1});
            }
        const std::string path = outputFolder + "/" + name + ".png";
        ASSERT_TRUE(MediaGen::writeFile(path, MediaGen::encodePng(image))) << path;
        std::printf("screenshots: %s, %d x %d\n", path.c_str(), image.width(), image.height());
    }

    // Steps the player until `reached` holds; false when the plan never gets there.
    bool playUntil(ScriptedPlayer& player, const std::function<bool()>& reached)
    {
        for (int step = 0; step < kStepLimit; ++step) {
            if (reached())
                return true;
            player.step();
        }
        ADD_FAILURE() << "never got there; the player was " << player.intent();
        return false;
    }

    void playSteps(ScriptedPlayer& player, int steps, bool drawing = false)
    {
        for (int i = 0; i < steps; ++i) {
            player.step();
            if (drawing)
                game().draw();  // the night vision renders its image in frames
        }
    }

    std::string outputFolder;
};

}  // namespace

TEST_F(ReadmeScreenshots, TakeThePictures)
{
    CModeController& state = *game().modeController;
    ScriptedPlayer player(game(), window());
    player.pilotsWanted = 1;

    ASSERT_TRUE(playUntil(player, [&] { return state.mode == Title; }));
    take("title");

    // The level screen: the launch bay's closed doors with the level on them.
    ASSERT_TRUE(playUntil(player, [&] { return state.mode == Loading; }));
    take("launch");

    ASSERT_TRUE(playUntil(player, [&] { return state.mode == Play && state.flightState == Manual; }));
    playSteps(player, kNightVisionStep);
    const float day = state.sunAngle;
    state.sunAngle = kNight;
    player.give(ScriptedPlayer::Order::NightVision);
    playSteps(player, kNightVisionSteps, true);
    take("nightvision");
    player.give(ScriptedPlayer::Order::NightVision);
    state.sunAngle = day;

    playSteps(player, kFlightStep - kNightVisionStep - kNightVisionSteps);
    take("flight");

    ASSERT_TRUE(playUntil(player, [&] { return state.airlockOpen; }));
    playSteps(player, kAirlockSteps);
    take("landed");

    // The same cockpit on a window of 16:9, lifted off again and at dusk.
    ASSERT_TRUE(playUntil(player, [&] { return state.flightState == Manual && !state.airlockOpen; }));
    playSteps(player, kFlightStep / 2);
    state.sunAngle = kDusk;
    resizeWindow(kDrawWidth, kWideHeight);
    take("widescreen");
}
