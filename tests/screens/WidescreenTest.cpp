// Windows of other shapes than 4:3, drawn by the real game and read back: the title and the
// cockpit keep the proportions they have at 4:3, centred; the strips beside (or above and
// below) them show the stars and the cockpit's bands carried on; and what covers the whole
// view covers the whole window.
#include "engine/TzGLCamera.h"
#include "engine/TzGLLayout.h"
#include "engine/TzGLVector3.h"
#include "game/cockpit/Hud.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/world/World.h"
#include "support/GameFixture.h"
#include "support/SolidTexture.h"

#include <gtest/gtest.h>

#include <GL/glew.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

using namespace Tz::OpenGL;

namespace {

struct Shape {
    const char* name;
    int width, height;  // pixels
};

// A picture read back from the lower left of the back buffer, rows bottom first.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

// The smallest rectangle holding every pixel a test accepts; empty when none does.
struct Box {
    int left = INT_MAX, right = -1, bottom = INT_MAX, top = -1;  // pixels, inclusive
    bool empty() const { return right < 0; }
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

struct Mean {
    double r = 0, g = 0, b = 0;
};

bool isHot(const unsigned char* c) { return c[0] > 160 && c[2] < 100; }  // the logo's lit metal
bool isLampOrange(const unsigned char* c)
{
    return c[0] > 150 && c[1] > 0.5 * c[0] && c[1] < 0.85 * c[0] && c[2] < 0.25 * c[0];
}
bool isStar(const unsigned char* c) { return c[0] > 90 && c[1] > 90 && c[2] > 90; }

class WidescreenTest : public GameTest, public testing::WithParamInterface<Shape> {
protected:
    void windowSize(int& width, int& height) const override
    {
        width = GetParam().width;
        height = GetParam().height;
    }

    CModeController& state() { return *game().modeController; }

    // The 4:3 window the layout had on this one before any shape was taken into account: as
    // large as fits, at the same scale.
    void fourThree(int& width, int& height) const
    {
        const int w = GetParam().width, h = GetParam().height;
        width = std::min(w, h * 4 / 3);
        height = std::min(h, w * 3 / 4);
    }

    // The current mode's frame as a window of width x height pixels shows it. The window
    // takes the size as from a resize; the GL surface stays as opened, and the frame fills
    // its lower left corner.
    Picture drawAs(int width, int height)
    {
        resizeWindow(width, height);
        game().draw();
        return readBack(width, height);
    }

    Picture readBack(int width, int height)
    {
        Picture p;
        p.width = width;
        p.height = height;
        p.rgb.resize(size_t(width) * height * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
        return p;
    }

    // Pixels in [x0, x1) x [y0, y1).
    static Box boxOf(const Picture& p, int x0, int y0, int x1, int y1,
                     const std::function<bool(const unsigned char*)>& wanted)
    {
        Box box;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (wanted(p.at(x, y))) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.bottom = std::min(box.bottom, y);
                    box.top = std::max(box.top, y);
                }
        return box;
    }

    // Mean colour over a rectangle given in layout units, on the window's current layout.
    Mean meanOver(const Picture& p, double x0, double y0, double x1, double y1)
    {
        const CTzGLLayout& layout = renderer().layout();
        const int left = std::max(0, int(std::lround(layout.windowX(x0))));
        const int right = std::min(p.width, int(std::lround(layout.windowX(x1))));
        const int bottom = std::max(0, int(std::lround(layout.windowY(y0))));
        const int top = std::min(p.height, int(std::lround(layout.windowY(y1))));
        Mean mean;
        int count = 0;
        for (int y = bottom; y < top; ++y)
            for (int x = left; x < right; ++x, ++count) {
                mean.r += p.at(x, y)[0];
                mean.g += p.at(x, y)[1];
                mean.b += p.at(x, y)[2];
            }
        EXPECT_GT(count, 0) << "an empty block";
        if (count > 0) {
            mean.r /= count;
            mean.g /= count;
            mean.b /= count;
        }
        return mean;
    }

    // The cockpit alone over a window cleared to one colour, as its size gives it.
    Picture cockpitOver(float r, float g, float b)
    {
        const int width = GetParam().width, height = GetParam().height;
        resizeWindow(width, height);
        renderer().beginFrame();
        window().applyViewport();
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        game().hud->render();
        renderer().endFrame();
        return readBack(width, height);
    }

    // The strips of the window outside the layout, as rectangles in layout units over the
    // given span of the other axis: left and right on a wide window, below and above on a
    // tall one. Each is {x0, y0, x1, y1}.
    std::vector<std::vector<double>> strips(double from, double to)
    {
        const CTzGLLayout::Range& window = renderer().layout().visible();
        if (window.left < 0)
            return {{window.left, from, 0, to}, {CTzGLLayout::kWidth, from, window.right, to}};
        return {{from, window.bottom, to, 0}, {from, CTzGLLayout::kHeight, to, window.top}};
    }
};

const Shape kShapes[] = {
    {"SixteenByNine", 960, 540},
    {"SixteenByTen", 960, 600},
    {"FiveByFour", 800, 640},  // taller than 4:3
};

// Where the 4:3 picture lands on the whole window: centred, at the same scale, so the same
// thing measured in both is the same size and shifted by half the extra width or height.
void expectSameShapeCentred(const Box& wide, const Box& reference, int shiftX, int shiftY)
{
    ASSERT_FALSE(wide.empty());
    ASSERT_FALSE(reference.empty());
    EXPECT_NEAR(wide.width(), reference.width(), 1);
    EXPECT_NEAR(wide.height(), reference.height(), 1);
    EXPECT_NEAR(wide.left, reference.left + shiftX, 1);
    EXPECT_NEAR(wide.bottom, reference.bottom + shiftY, 1);
}

}  // namespace

TEST_P(WidescreenTest, TitleLetteringAndCockpitLampsKeepTheirFourThreeProportions)
{
    int width = 0, height = 0;
    fourThree(width, height);
    const int fullWidth = GetParam().width, fullHeight = GetParam().height;
    const int shiftX = (fullWidth - width) / 2, shiftY = (fullHeight - height) / 2;

    {
        SCOPED_TRACE("title lettering");
        state().setMode(Title);
        // A sky without stars, which would add to the logo's glow where they meet it, and
        // differently on the two shapes; the logo's lettering in the upper half, the menu's
        // orange entry below it.
        CTzGLTexture* stars = game().assets->texStars;
        game().assets->texStars = solidTexture(0, 0, 0);
        const Picture reference = drawAs(width, height);
        const Box letters = boxOf(reference, 0, height / 2, width, height, isHot);
        const Picture wide = drawAs(fullWidth, fullHeight);
        const Box wideLetters = boxOf(wide, 0, fullHeight / 2, fullWidth, fullHeight, isHot);
        delete game().assets->texStars;
        game().assets->texStars = stars;
        expectSameShapeCentred(wideLetters, letters, shiftX, shiftY);
    }
    {
        SCOPED_TRACE("lock lamp");
        state().setMode(Loading);
        std::fill(std::begin(game().hud->lockLamps), std::end(game().hud->lockLamps), false);
        game().hud->lockLamps[0] = true;
        // The lamps sit low on the panel, in the bottom seventh of the layout.
        const Picture reference = drawAs(width, height);
        const Box lamp = boxOf(reference, 0, 0, width, height / 7, isLampOrange);
        const Picture wide = drawAs(fullWidth, fullHeight);
        const Box wideLamp = boxOf(wide, 0, 0, fullWidth, shiftY + height / 7, isLampOrange);
        expectSameShapeCentred(wideLamp, lamp, shiftX, shiftY);
        EXPECT_NEAR(wideLamp.width(), wideLamp.height(), 1);  // round, not an oval
    }
}

TEST_P(WidescreenTest, StripsBesideTheLayoutShowTheStarsAndTheCockpitsBands)
{
    // The title's night sky is the 3D view: it fills the window, strips included.
    state().setMode(Title);
    const Picture title = drawAs(GetParam().width, GetParam().height);
    const bool wide = renderer().layout().visible().left < 0;
    for (const std::vector<double>& strip :
         strips(0, wide ? CTzGLLayout::kHeight : CTzGLLayout::kWidth)) {
        const CTzGLLayout& layout = renderer().layout();
        const Box stars = boxOf(title, int(layout.windowX(strip[0])), int(layout.windowY(strip[1])),
                                int(layout.windowX(strip[2])), int(layout.windowY(strip[3])),
                                isStar);
        EXPECT_FALSE(stars.empty()) << "no star in the strip from layout x " << strip[0];
    }

    // The cockpit over pure red: in every strip the panel material continues from its
    // neighbour inside the layout, the same colour on average, and nowhere is the red left bare.
    state().setMode(Loading);
    const Picture cockpit = cockpitOver(1, 0, 0);
    const CTzGLLayout::Range& window = renderer().layout().visible();
    struct Band {
        const char* name;
        double from, to;  // layout units across the band where its material is thick
    };
    const Band bands[] = {{"top band", 560, 600}, {"instrument panel", 0, 70}};
    for (const Band& band : bands) {
        SCOPED_TRACE(band.name);
        if (window.left < 0) {
            // Beside the layout: the same rows, compared with x 20 to 150, where the panel
            // holds no instrument.
            const Mean inside = meanOver(cockpit, 20, band.from, 150, band.to);
            for (const std::vector<double>& strip : strips(band.from, band.to)) {
                const Mean side = meanOver(cockpit, strip[0], strip[1], strip[2], strip[3]);
                EXPECT_NEAR(side.r, inside.r, 15) << "strip from layout x " << strip[0];
                EXPECT_NEAR(side.g, inside.g, 15);
                EXPECT_NEAR(side.b, inside.b, 15);
            }
        } else {
            // Above and below: the band reaches out from its outer edge, which lies there.
            const bool top = band.from > CTzGLLayout::kHeight / 2;
            const double outer = top ? CTzGLLayout::kHeight : 0;
            const double beyond = top ? window.top : window.bottom;
            const Mean edge = meanOver(cockpit, 20, std::min(outer, outer + (top ? -10 : 10)),
                                       150, std::max(outer, outer + (top ? -10 : 10)));
            const Mean past = meanOver(cockpit, 20, std::min(outer, beyond), 150,
                                       std::max(outer, beyond));
            EXPECT_NEAR(past.r, edge.r, 15);
            EXPECT_NEAR(past.g, edge.g, 15);
            EXPECT_NEAR(past.b, edge.b, 15);
        }
    }
}

TEST_P(WidescreenTest, NightVisionAndTheDimmingOfHelpAndPauseCoverTheWholeWindow)
{
    const int width = GetParam().width, height = GetParam().height;

    // Night vision over grey: the tint and the green static turn every strip green.
    state().setMode(Loading);
    state().visualOverlay = true;
    const Picture tinted = cockpitOver(0.5f, 0.5f, 0.5f);
    state().visualOverlay = false;
    for (const std::vector<double>& strip : strips(200, 400)) {
        const Mean side = meanOver(tinted, strip[0], strip[1], strip[2], strip[3]);
        EXPECT_GT(side.g, 2 * side.r + 5) << "strip from layout " << strip[0] << ", " << strip[1];
    }

    // Help and the pause menu darken the view to a fifth, strips included.
    state().setMode(Play);
    game().world->clearEntities();
    state().sunAngle = degToRad(55);  // full day: a bright sky
    state().shake = 0;
    *state().camera = CTzGLCamera();
    state().camera->position = CTzGLVector3(0, 60, 0);
    state().camera->rotate(0, degToRad(20), 0);
    const Picture plain = drawAs(width, height);
    struct Case {
        const char* name;
        bool help, paused;
    };
    const Case cases[] = {{"help", true, false}, {"pause", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().helpVisible = c.help;
        state().paused = c.paused;
        const Picture dimmed = drawAs(width, height);
        state().helpVisible = false;
        state().paused = false;
        // Clear of the help's and the menu's text.
        for (const std::vector<double>& strip : strips(420, 480)) {
            const Mean before = meanOver(plain, strip[0], strip[1], strip[2], strip[3]);
            const Mean after = meanOver(dimmed, strip[0], strip[1], strip[2], strip[3]);
            ASSERT_GT(before.r + before.g + before.b, 60) << "too dark to see the dimming";
            EXPECT_NEAR(after.r + after.g + after.b, (before.r + before.g + before.b) / 5, 6)
                << "strip from layout " << strip[0] << ", " << strip[1];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, WidescreenTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });
