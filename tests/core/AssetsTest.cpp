// The asset store: the loading log, missing media, and the progress screen's bar.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "support/GameFixture.h"
#include "support/TextLines.h"

namespace {

// The loading lines every start writes to standard error with the full media set.
const std::vector<std::string> kFullLoadLog = {
    "Preparing loading screen...",
    "Loading texture media/textures/fontspace.tga",
    "Loading texture media/textures/hudgaugefg.tga",
    "Loading assets...",
    "Loading textures...",
    "Loading texture media/textures/title.tga",
    "Loading texture media/textures/launchdoor.tga",
    "Loading texture media/textures/launchtunnel.tga",
    "Loading texture media/textures/hudfade.tga",
    "Loading texture media/textures/hudvisualfg.tga",
    "Loading texture media/textures/hudvisualbg.tga",
    "Loading texture media/textures/hudgaugebg.tga",
    "Loading texture media/textures/static.tga",
    "Loading texture media/textures/pilotsymbol.tga",
    "Loading texture media/textures/pilotsymbolsolid.tga",
    "Loading texture media/textures/terrainheight.tga",
    "Loading texture media/textures/mapsymbolcross.tga",
    "Loading texture media/textures/scannerfg.tga",
    "Loading texture media/textures/stars.tga",
    "Loading texture media/textures/terrain.tga",
    "Loading texture media/textures/terraindetail.tga",
    "Loading texture media/textures/dust.tga",
    "Loading texture media/textures/laserbolt.tga",
    "Loading texture media/textures/laserbeam.tga",
    "Loading texture media/textures/korvelund.tga",
    "Loading texture media/textures/ryn.tga",
    "Loading texture media/textures/saucer.tga",
    "Loading texture media/textures/huddotbg.tga",
    "Loading texture media/textures/huddot.tga",
    "Loading brushes...",
    "Preparing FBO...",
    "Preparing sprites...",
    "Preparing high detail terrain...",
    "Preparing low detail terrain...",
    "Loading occlusion query...",
    "Loading materials...",
    "Loading audio...",
    "Switching to renderer...",
};

// The loader's own lines, without what the audio and joystick report on the way.
std::vector<std::string> loadingLines(const std::string& text)
{
    std::vector<std::string> result;
    for (const std::string& line : lines(text))
        if (line.rfind("Loading", 0) == 0 || line.rfind("Preparing", 0) == 0 ||
            line.rfind("Switching", 0) == 0)
            result.push_back(line);
    return result;
}

bool mentions(const std::string& text, const char* word)
{
    return text.find(word) != std::string::npos;
}

}  // namespace

TEST_F(GameTest, LoadingLogsEveryStageInOrderWithTheFullMediaSet)
{
    EXPECT_EQ(loadingLines(startupLog()), kFullLoadLog);
    EXPECT_FALSE(mentions(startupLog(), "Unable")) << startupLog();
    EXPECT_EQ(game().assets->progress, CAssets::kSteps);
}

class WithoutFlare : public GameTest {
    const char* missingMedia() const override { return "textures/flare.bmp"; }
};

TEST_F(WithoutFlare, AMissingBitmapPrintsNothingAndLoadingCarriesOn)
{
    EXPECT_EQ(loadingLines(startupLog()), kFullLoadLog);
    EXPECT_FALSE(mentions(startupLog(), "flare")) << startupLog();
    EXPECT_EQ(game().assets->progress, CAssets::kSteps);
    EXPECT_NE(game().assets->sndTargetLockComplete, nullptr);
}

class WithoutTheme : public GameTest {
    const char* missingMedia() const override { return "audio/music/theme.ogg"; }
};

TEST_F(WithoutTheme, AMissingThemeIsReportedAndLoadingStillFinishes)
{
    bool reported = false;
    for (const std::string& line : lines(startupLog()))
        reported |= line.rfind("Unable to load music media/audio/music/theme.ogg: ", 0) == 0;
    EXPECT_TRUE(reported) << startupLog();
    ASSERT_FALSE(loadingLines(startupLog()).empty());
    EXPECT_EQ(loadingLines(startupLog()).back(), "Switching to renderer...");
    EXPECT_EQ(game().assets->music, nullptr);
    EXPECT_EQ(game().assets->progress, CAssets::kSteps);
}

// The bar's fill is the only thing that differs between two progress screens, so comparing
// a screen with an empty bar shows exactly where the fill ends, whatever the frame looks like.
// The presented image is read from the back buffer: Mesa's swap on Xvfb copies it to the
// window and keeps it, while the front buffer reads back empty there.
TEST_F(GameTest, ProgressBarIsHalfFullAtStepThirtyOne)
{
    const int row = 270;  // inside the bar, 260 to 280
    std::vector<Rgb> empty, half, full;
    for (int progress : {0, 31, 62}) {
        game().assets->progress = progress;
        game().assets->drawProgress();
        std::vector<Rgb>& shown = progress == 0 ? empty : progress == 31 ? half : full;
        for (int x = 300; x < 500; ++x)
            shown.push_back(readPixel(x, row));
    }
    // The gauge frame covers the bar's ends, so the fill shows from a little right of 300.
    auto lastFilledColumn = [&empty](const std::vector<Rgb>& shown) {
        int last = -1;
        for (int x = 300; x < 500; ++x)
            if (!(shown[x - 300] == empty[x - 300]))
                last = x;
        return last;
    };
    EXPECT_EQ(lastFilledColumn(half), 399);  // the pixel left of x = 400
    EXPECT_GT(lastFilledColumn(full), 480);
    const Rgb orange = half[350 - 300];
    EXPECT_GT(orange.r, orange.g);
    EXPECT_GT(orange.g, orange.b);
}
