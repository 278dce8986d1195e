// The warm-up the credits draw: every flight picture through the world's own frames, and
// nothing of the game, the GL state or the credits' picture changed by it.
#include "engine/Audio.h"
#include "engine/TzGLCamera.h"
#include "engine/TzGLRenderer.h"
#include "game/core/Assets.h"
#include "game/core/Game.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/screens/CreditsScreen.h"
#include "game/world/World.h"
#include "game/world/WorldView.h"
#include "support/GameFixture.h"
#include "support/MixerProbe.h"

#include <gtest/gtest.h>

#include <GL/glew.h>
#include <SDL/SDL_mixer.h>

#include <atomic>
#include <set>
#include <tuple>
#include <vector>

using namespace Tz::OpenGL;

namespace {

// The GL state a frame of the game may rely on: switches, blending, depth, colour, viewport,
// matrices and their stacks, the bound texture and render target.
std::vector<double> glStateNow()
{
    std::vector<double> state;
    const GLenum switches[] = {GL_DEPTH_TEST, GL_BLEND,     GL_CULL_FACE,  GL_LIGHTING,
                               GL_FOG,        GL_TEXTURE_2D, GL_COLOR_MATERIAL, GL_NORMALIZE,
                               GL_SCISSOR_TEST, GL_STENCIL_TEST, GL_ALPHA_TEST, GL_LIGHT0,
                               GL_LIGHT1,     GL_LIGHT2,    GL_LIGHT3,     GL_LIGHT4,
                               GL_LIGHT5,     GL_LIGHT6,    GL_LIGHT7};
    for (GLenum s : switches)
        state.push_back(glIsEnabled(s));
    const GLenum values[] = {GL_BLEND_SRC,          GL_BLEND_DST,
                             GL_DEPTH_WRITEMASK,    GL_DEPTH_FUNC,
                             GL_MATRIX_MODE,        GL_MODELVIEW_STACK_DEPTH,
                             GL_PROJECTION_STACK_DEPTH, GL_ATTRIB_STACK_DEPTH,
                             GL_CLIENT_ATTRIB_STACK_DEPTH, GL_ACTIVE_TEXTURE,
                             GL_TEXTURE_BINDING_2D, GL_FRAMEBUFFER_BINDING_EXT,
                             GL_FOG_START,          GL_FOG_END};
    for (GLenum v : values) {
        GLdouble d = 0;
        glGetDoublev(v, &d);
        state.push_back(d);
    }
    const std::pair<GLenum, int> arrays[] = {{GL_VIEWPORT, 4},         {GL_CURRENT_COLOR, 4},
                                             {GL_COLOR_CLEAR_VALUE, 4}, {GL_FOG_COLOR, 4},
                                             {GL_MODELVIEW_MATRIX, 16}, {GL_PROJECTION_MATRIX, 16}};
    for (const auto& [name, count] : arrays) {
        std::vector<GLdouble> d(count);
        glGetDoublev(name, d.data());
        state.insert(state.end(), d.begin(), d.end());
    }
    return state;
}

class WarmUpTest : public GameTest {
protected:
    CWorld& world() { return *game().world; }
    CModeController& state() { return *game().modeController; }

    std::vector<unsigned char> windowPicture()
    {
        std::vector<unsigned char> pixels(800 * 600 * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 800, 600, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

using Kind = std::tuple<int, bool, bool, bool>;  // mode, fast, scaled, night vision

Kind kindOf(const CWorld::FrameKind& frame)
{
    return Kind(frame.mode, frame.fast, frame.scaled, frame.nightVision);
}

// Channels that stopped playing, by a halt or at their end; the mixer calls back from its
// own thread for the latter.
std::atomic<int> channelsEnded{0};
void countEndedChannel(int) { ++channelsEnded; }

}  // namespace

// Each part draws a real frame with the flight's entities, then hands everything back: the
// mode controller's fields, the options, the lists with the entities they held, the random
// numbers of the game, and the GL state.
TEST_F(WarmUpTest, EachPartLeavesTheGameItsNumbersAndTheGlStateAsTheyWere)
{
    ASSERT_EQ(state().mode, Credits);
    // Values unlike the ones the warm-up sets, and one entity of its own kinds, so a part
    // that restores the wrong thing or removes the wrong entity shows.
    state().visualOverlay = true;
    state().offscreenTimer = 3;
    state().sunAngle = 2;
    state().shake = 0.25f;
    state().cutsceneTicks = 17;
    game().options->quality = COptions::QualityAuto;
    CGlow* glow = new CGlow{1, 2, 3, 1, 1, 1, 1, 1, 0, 0};
    CSpark* spark = new CSpark{1, 2, 3, 0, 0, 0, 1, 50};
    world().glows.append(glow);
    world().sparks.append(spark);
    const CTzGLCamera camera = *state().camera;
    double fov = 0, nearDistance = 0, farDistance = 0;
    renderer().getPerspectiveParams(fov, nearDistance, farDistance);

    for (int part = 0; part < CWorld::kWarmUpParts; ++part) {
        SCOPED_TRACE(part);
        const CRandom random = game().random;
        renderer().beginFrame();
        const std::vector<double> before = glStateNow();
        world().warmUp(part);
        EXPECT_EQ(glStateNow(), before);
        renderer().endFrame();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

        EXPECT_TRUE(game().random == random);
        EXPECT_EQ(state().mode, Credits);
        EXPECT_TRUE(state().visualOverlay);
        EXPECT_EQ(state().offscreenTimer, 3);
        EXPECT_EQ(state().sunAngle, 2);
        EXPECT_EQ(state().shake, 0.25f);
        EXPECT_EQ(state().cutsceneTicks, 17);
        EXPECT_EQ(state().camera->position.x, camera.position.x);
        EXPECT_EQ(state().camera->position.y, camera.position.y);
        EXPECT_EQ(state().camera->position.z, camera.position.z);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(state().camera->forward[i], camera.forward[i]);
        EXPECT_EQ(game().options->quality, COptions::QualityAuto);
        EXPECT_EQ(game().forcedViewScale, 0);
        double f = 0, n = 0, d = 0;
        renderer().getPerspectiveParams(f, n, d);
        EXPECT_EQ(std::make_tuple(f, n, d), std::make_tuple(fov, nearDistance, farDistance));

        ASSERT_EQ(world().glows.size(), 1);
        EXPECT_EQ(world().glows.at(0), glow);
        ASSERT_EQ(world().sparks.size(), 1);
        EXPECT_EQ(world().sparks.at(0), spark);
        EXPECT_EQ(world().turrets.size() + world().saucers.size() + world().pilots.size() +
                      world().projectiles.size() + world().beams.size() +
                      world().dustMotes.size(),
                  0);
    }
}

// A part draws its frame into one pixel of the window: the renderer prepares what it needs
// without filling the window (the credits' frame that draws the part would wait for that).
TEST_F(WarmUpTest, EachPartDrawsIntoOnePixelOfTheWindowOnly)
{
    for (int part = 0; part < CWorld::kWarmUpParts; ++part) {
        SCOPED_TRACE(part);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
        renderer().beginFrame();
        world().warmUp(part);
        renderer().endFrame();
        const std::vector<unsigned char> picture = windowPicture();
        int touched = 0;
        for (size_t i = 0; i < picture.size(); i += 3)
            touched += !(picture[i] == 255 && picture[i + 1] == 0 && picture[i + 2] == 255);
        EXPECT_LE(touched, 1);
    }
}

// The credits' frames draw the parts one each: together every mode of flight in every
// picture with night vision off and on, and every number of glow lights in flight; the page
// they show is the one a frame without the warm-up shows.
TEST_F(WarmUpTest, CreditsFramesDrawEveryFlightPictureAndShowTheirPageUnchanged)
{
    for (int i = 0; i < 40; ++i)  // the first page at full opacity
        game().credits->update();
    std::set<Kind> drawn;
    std::set<int> glowLights;
    std::vector<std::vector<unsigned char>> pictures;
    for (int frame = 0; frame <= CWorld::kWarmUpParts; ++frame) {
        world().lastFrame = CWorld::FrameKind();
        renderer().beginFrame();
        game().credits->draw();
        renderer().endFrame();
        pictures.push_back(windowPicture());
        if (world().lastFrame.mode == 0)
            continue;
        drawn.insert(kindOf(world().lastFrame));
        if (world().lastFrame.mode == Play)
            glowLights.insert(world().lastFrame.glowLights);
    }

    std::set<Kind> expected;
    for (int mode : {Launch, Play, Return})
        for (bool fast : {false, true})
            for (bool scaled : {false, true})
                for (bool nightVision : {false, true})
                    expected.insert(Kind(mode, fast, scaled, nightVision));
    EXPECT_EQ(drawn, expected);
    GLint lights = 0;
    glGetIntegerv(GL_MAX_LIGHTS, &lights);
    std::set<int> expectedLights;
    for (int n = 0; n <= litGlowCount(1000, lights); ++n)
        expectedLights.insert(n);
    EXPECT_EQ(glowLights, expectedLights);

    // The last frame came after the warm-up was done.
    EXPECT_EQ(world().lastFrame.mode, 0);
    for (size_t frame = 0; frame + 1 < pictures.size(); ++frame)
        EXPECT_TRUE(pictures[frame] == pictures.back()) << "frame " << frame;
}

// The flight's parts stand a pilot within the short range tone's reach, in manual flight, and
// the cockpit is drawn with it: still no part starts or stops a sound, and the range tone
// stays as it was, silent or looping.
TEST_F(WarmUpTest, NoPartMakesASoundAndTheRangeToneStaysAsItWas)
{
    ASSERT_EQ(state().flightState, Manual);
    Mix_Chunk* const longTone = game().assets->sndPilotRangeLong;
    ASSERT_NE(longTone, nullptr);
    struct Case {
        const char* what;
        int tone;  // as CGame::pilotRangeSound: 0 none, 1 the long tone looping
    };
    for (const Case& c : {Case{"silent", 0}, Case{"the long tone looping", 1}}) {
        SCOPED_TRACE(c.what);
        Mix_HaltChannel(-1);  // nothing of the start-up left to end by itself meanwhile
        game().pilotRangeSound = c.tone;
        if (c.tone == 1) {
            ASSERT_EQ(game().audio->playOnChannel(longTone, game().pilotRangeChannel, 1, true),
                      game().pilotRangeChannel);
        }
        channelsEnded = 0;
        Mix_ChannelFinished(countEndedChannel);
        for (int part = 0; part < CWorld::kWarmUpParts; ++part) {
            SCOPED_TRACE(part);
            renderer().beginFrame();
            world().warmUp(part);
            renderer().endFrame();
            EXPECT_EQ(Mix_Playing(-1), c.tone);
            EXPECT_EQ(channelsPlaying(longTone), c.tone);
            EXPECT_EQ(game().pilotRangeSound, c.tone);
        }
        Mix_ChannelFinished(nullptr);
        EXPECT_EQ(channelsEnded, 0);  // nothing started and stopped again within a part
        game().audio->haltChannel(game().pilotRangeChannel);
        game().pilotRangeSound = 0;
    }
}
