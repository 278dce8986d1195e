// The title's demo: the recording kept in the repository still plays back as recorded, starts
// after 30 s on the title without a key, and gives the player's game back exactly.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>
#include <malloc.h>

#include <cstddef>
#include <fstream>
#include <memory>
#include <string>

#include "game/core/Demo.h"
#include "game/core/Game.h"
#include "game/core/MediaFolder.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/core/Random.h"
#include "game/core/Recording.h"
#include "support/GameFixture.h"
#include "support/GlNames.h"
#include "support/TestFolder.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's runtime has it; GCC ships no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

const char* const kDemo = "demo.rec";  // beside media/ in the build folder

void strikeKey(Tz::OpenGL::CTzGLWindow& window, SDLKey key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    window.handleEvent(event);
    event.type = SDL_KEYUP;
    window.handleEvent(event);
}

// The player's game as the demo must leave it.
struct PlayersGame {
    int score, level, energy;
    CRandom random;
    std::string options;
    const CModeController* modeController;
    bool operator==(const PlayersGame& other) const
    {
        return score == other.score && level == other.level && energy == other.energy &&
               random == other.random && options == other.options &&
               modeController == other.modeController;
    }
};

PlayersGame playersGame(const CGame& game)
{
    const CModeController& state = *game.modeController;
    return {state.score, state.level, state.energy, game.random, game.options->text(),
            game.modeController};
}

// The live GL names a render target is made of: its framebuffer, depth buffer and texture.
GlNames renderTargetNames()
{
    GlNames names;
    for (const auto& name : liveGlNames())
        if (name.first == "framebuffer" || name.first == "renderbuffer" || name.first == "texture")
            names.insert(name);
    return names;
}

// Bytes the process has allocated and not freed; the software renderer keeps the storage of
// textures and renderbuffers there. The sanitizer build allocates through its own allocator.
std::size_t bytesInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace

// A change of the rules that changes the demo's course is caught here: record it again with
// scripts/record-demo.sh. The demo shows a level flown well: the launch, a turret shot down, a
// pilot rescued and the return.
TEST_F(GameTest, TheDemoRecordingPlaysBackWithEveryCheckpointMatched)
{
    CRecording recording;
    ASSERT_TRUE(recording.readFile(kDemo)) << recording.problemText;
    ASSERT_EQ(recording.header.heightmaps, heightmapsHash());
    EXPECT_FALSE(recording.cut);
    COptions options;
    options.readText(recording.header.options);

    endGame();
    freezeClock(kStartTicks);
    ::testing::internal::CaptureStderr();  // the loading lines
    std::unique_ptr<CGame> demo(new CGame(&window(), &options));
    ::testing::internal::GetCapturedStderr();
    demo->startPlayback(new CRecordingPlayer(std::move(recording)));
    const CRecordingPlayer& player = *demo->player;
    const CModeController& state = *demo->modeController;
    bool launched = false, returned = false;
    int mostKills = 0, mostRescued = 0;
    while (!player.finished() && player.divergedAt() == 0) {
        demo->update();
        launched = launched || state.mode == Launch;
        returned = returned || state.mode == Return;
        mostKills = std::max(mostKills, state.kills);
        mostRescued = std::max(mostRescued, state.pilotsRescued);
    }
    EXPECT_EQ(player.divergedAt(), 0u);
    EXPECT_EQ(player.stepsDone(), player.recording().steps);
    EXPECT_TRUE(launched);
    EXPECT_GE(mostKills, 1);
    EXPECT_GE(mostRescued, 1);
    EXPECT_TRUE(returned);
    Mix_HaltChannel(-1);
}

// Thirty seconds on the title without a key start the demo (a key restarts the count); a key
// ends it, and so does its end; either way the player's score, level, random numbers and
// options are as they were, on the title.
TEST_F(GameTest, TheTitleIdleForThirtySecondsPlaysTheDemoAndAKeyGivesThePlayersGameBack)
{
    CModeController& state = *game().modeController;
    state.setMode(Title);
    state.score = 1234;
    state.level = 5;
    for (int i = 0; i < 3; ++i)
        game().random.next();
    game().options->invertY = true;
    const PlayersGame before = playersGame(game());

    // A key three quarters of the way through starts the count again.
    for (int step = 0; step < CDemo::kIdleSteps * 3 / 4; ++step)
        game().update();
    strikeKey(window(), SDLK_LSHIFT);
    for (int step = 0; step <= CDemo::kIdleSteps; ++step) {  // the first step reads the key
        ASSERT_FALSE(game().demo->playing()) << "step " << step;
        game().update();
    }
    ASSERT_TRUE(game().demo->playing());
    for (int step = 0; step < 400; ++step)
        game().update();
    EXPECT_NE(game().modeController->mode, Title);  // the demo has started its game
    EXPECT_FALSE(game().options->invertY);           // with its own settings
    EXPECT_FALSE(game().keepsScores());
    game().draw();                                   // "DEMO" over its frame

    strikeKey(window(), SDLK_x);
    game().update();
    EXPECT_FALSE(game().demo->playing());
    EXPECT_EQ(game().modeController->mode, Title);
    EXPECT_TRUE(playersGame(game()) == before);
    EXPECT_EQ(game().player, nullptr);
    EXPECT_TRUE(game().keepsScores());

    // Once more, played to its end on its recorded course: the game it plays on is the one a
    // program starts with.
    CRecording recording;
    ASSERT_TRUE(recording.readFile(kDemo));
    for (int step = 0; step < CDemo::kIdleSteps; ++step)
        game().update();
    ASSERT_TRUE(game().demo->playing());
    std::uint64_t played = 0;
    for (int step = 0; step < 20000 && game().demo->playing(); ++step) {
        ASSERT_EQ(game().player->divergedAt(), 0u);
        played = game().player->stepsDone();
        game().update();
    }
    EXPECT_EQ(played + 1, recording.steps);  // the last step ended it
    EXPECT_FALSE(game().demo->playing());
    EXPECT_EQ(game().modeController->mode, Title);
    EXPECT_TRUE(playersGame(game()) == before);
}

// A game being recorded, or playing a recording, never starts the demo.
TEST_F(GameTest, NoDemoWhileRecordingOrPlayingBack)
{
    TestFolder folder;
    game().modeController->setMode(Title);
    CRecordingHeader header;
    header.heightmaps = heightmapsHash();
    header.options = game().options->text();
    header.startsOnTitle = true;
    CRecorder* recorder = new CRecorder();
    ASSERT_TRUE(recorder->open(folder.file("idle.rec"), header));
    game().startRecording(recorder);
    for (int step = 0; step < CDemo::kIdleSteps + 40; ++step)
        game().update();
    EXPECT_FALSE(game().demo->playing());
    EXPECT_EQ(game().modeController->mode, Title);
    endGame();

    CRecording recording;
    ASSERT_TRUE(recording.readFile(folder.file("idle.rec")));
    COptions options;
    options.readText(recording.header.options);
    freezeClock(kStartTicks);
    ::testing::internal::CaptureStderr();
    std::unique_ptr<CGame> replay(new CGame(&window(), &options));
    ::testing::internal::GetCapturedStderr();
    replay->startPlayback(new CRecordingPlayer(std::move(recording)));
    while (!replay->player->finished())
        replay->update();
    EXPECT_FALSE(replay->demo->playing());
    EXPECT_EQ(replay->player->divergedAt(), 0u);
    for (int step = 0; step < 40; ++step)  // past its end, still nothing
        replay->update();
    EXPECT_FALSE(replay->demo->playing());
    Mix_HaltChannel(-1);
}

// A demo recording without one whole second (the header alone, or cut inside its first block)
// has nothing to play: the title stays, with the player's game, and the count starts no demo
// later either. (A demo started on it would hand out no step and never end.)
TEST_F(GameTest, ADemoRecordingWithoutAWholeBlockStartsNoDemo)
{
    TestFolder folder;
    CRecording whole;
    ASSERT_TRUE(whole.readFile(kDemo));
    const size_t blocksAt = whole.blocks[0].packedAt - 20;  // before the first block's head
    struct Case {
        const char* what;
        size_t size;
    } cases[] = {
        {"the header alone", blocksAt},
        {"cut inside the first block", blocksAt + 30},
    };
    CModeController& state = *game().modeController;
    state.setMode(Title);
    const PlayersGame before = playersGame(game());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = folder.file("demo.rec");
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(whole.bytes.data()), std::streamsize(c.size));
        delete game().demo;
        game().demo = new CDemo(&game(), file);
        for (int step = 0; step < 2 * CDemo::kIdleSteps + 40; ++step) {
            game().update();
            ASSERT_FALSE(game().demo->playing()) << "step " << step;
        }
        EXPECT_EQ(game().player, nullptr);
        EXPECT_EQ(state.mode, Title);
        EXPECT_TRUE(playersGame(game()) == before);
    }
}

// Each demo plays on a level screen and a world of its own, which keep render targets for
// the tunnel's picture (window-sized) and the scaled view, and ends by deleting them: demo
// after demo, none of their GL names stays alive, and the memory in use stays flat.
TEST_F(GameTest, DemoAfterDemoLeavesNoRenderTargetNorMemoryBehind)
{
    game().modeController->setMode(Title);
    const auto before = renderTargetNames();
    const auto playDemo = [&] {
        for (int step = 0; step < CDemo::kIdleSteps; ++step)
            game().update();
        ASSERT_TRUE(game().demo->playing());
        // The demo's level screen, then its flight at half the window's resolution.
        game().modeController->setMode(Loading);
        game().draw();
        game().modeController->setMode(Play);
        game().forcedViewScale = 0.5f;
        game().draw();
        game().forcedViewScale = 0;
        GlNames seen;
        for (const auto& name : renderTargetNames())
            if (!before.count(name))
                seen.insert(name);
        EXPECT_EQ(seen.size(), 6u);  // two targets of three names each

        strikeKey(window(), SDLK_x);
        game().update();
        ASSERT_FALSE(game().demo->playing());
        for (const auto& [kind, name] : seen)
            EXPECT_EQ(renderTargetNames().count({kind, name}), 0u) << kind << " " << name;
    };
    // The first demos make what stays for good (the renderer's programs for what they draw).
    const int settlingDemos = 2, demos = 6;
    std::size_t settled = 0;
    for (int demo = 0; demo < demos; ++demo) {
        SCOPED_TRACE(demo);
        playDemo();
        if (demo + 1 == settlingDemos)
            settled = bytesInUse();
    }
    // A demo's targets hold some 4.8 MB at 800 x 600 (the tunnel's picture, colour and depth
    // at 4 bytes a pixel each, and the half-scale view's, a quarter of that): four demos that
    // each left them would add some 19 MB. The bound is one demo's worth in all: the heap in
    // use also moves with the driver's own caches, by up to some 3 MB in the sanitizer build.
    const std::size_t oneDemosTargets = std::size_t(kWidth) * kHeight * 8 * 5 / 4;
    EXPECT_LT(bytesInUse(), settled + oneDemosTargets);
    EXPECT_EQ(renderTargetNames(), before);
}
