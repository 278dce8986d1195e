// Recordings: a game recorded through real key events plays back step for step; the file's
// reader takes every file apart safely, cut short, damaged or not a recording at all.
#include <gtest/gtest.h>

#include <SDL/SDL_mixer.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/core/Game.h"
#include "game/core/GameChecksum.h"
#include "game/core/ModeController.h"
#include "game/core/Options.h"
#include "game/core/Random.h"
#include "game/core/Recording.h"
#include "support/GameFixture.h"
#include "support/ScriptedPlayer.h"
#include "support/TestFolder.h"

using Tz::OpenGL::CTzGLWindow;

namespace {

std::vector<unsigned char> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                      std::istreambuf_iterator<char>());
}

CRecordingHeader someHeader()
{
    CRecordingHeader header;
    header.program = "Veldraxis test";
    header.heightmaps = "0123456789abcdef";
    header.stickAxes = 3;
    header.options = "graphics.dust 1\ncontrols.inverty 0\n";
    return header;
}

// A step's input with every kind of field set from the step's number.
CStepInput variedInput(int step)
{
    CStepInput input;
    input.window.keyDown[SDLK_LEFT] = step % 7 < 3;
    input.window.keyDown[CTzGLWindow::kKeyCount - 1] = step % 11 == 0;  // the last key symbol
    input.window.keyPressed[SDLK_SPACE] = input.window.keyStruck[SDLK_SPACE] = step % 5 == 0;
    input.window.keyStruck[SDLK_a] = step % 13 == 1;
    input.window.stickAxes[step % CTzGLWindow::kStickAxes] = float(step % 200 - 100) / 100.0f;
    if (step > 20)
        input.window.firstStickAxes[2] = -1.0f;
    input.window.buttonDown[step % CTzGLWindow::kStickButtons] = true;
    input.mouseGrabbed = step % 17 < 9;
    input.fireHeld = input.fireButtonDown = step % 9 == 4;
    input.fireClicked = step % 9 == 3;
    input.pointerOffsetX = (step % 61) - 30;
    input.pointerOffsetY = step % 2 ? CStepInput::kLargestPointerOffset : -CStepInput::kLargestPointerOffset;
    input.stickLost = step == 77;
    input.window.focusLost = step == 78;
    input.menuPointerMoved = step % 3 == 0;
    input.menuClicked = step % 8 == 2;
    input.menuWheelUp = step % 10 == 1;
    input.menuWheelDown = step % 10 == 6;
    input.menuPointerX = float(step) * 1.25f - 140;
    input.menuPointerY = step == 79 ? -CStepInput::kLargestLayoutCoordinate : float(step) / 3;
    return input;
}

// Records the steps' inputs with made-up checksums; true when all were written.
bool writeRecording(const std::string& path, const std::vector<CStepInput>& steps,
                    std::vector<std::uint32_t>* checksums = nullptr)
{
    CRecorder recorder;
    if (!recorder.open(path, someHeader()))
        return false;
    CRandom sums(7);
    for (const CStepInput& input : steps) {
        const std::uint32_t sum = std::uint32_t(sums.next());
        recorder.addStep(input, sum);
        if (checksums)
            checksums->push_back(sum);
    }
    recorder.finish();
    return recorder.stepsWritten() == steps.size();
}

// The header of `good` (up to its first block) followed by one block of a single step, packed
// from `unpacked` as the recorder packs: what a writer that encodes its fields wrongly would
// leave.
std::vector<unsigned char> withOneStepBlock(const std::vector<unsigned char>& good,
                                            const std::vector<unsigned char>& unpacked)
{
    CRecording read;
    EXPECT_TRUE(read.read(good.data(), good.size()));
    std::vector<unsigned char> bytes(good.begin(), good.begin() + (read.blocks[0].packedAt - 20));
    uLongf packedSize = compressBound(uLong(unpacked.size()));
    std::vector<unsigned char> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, unpacked.data(), uLong(unpacked.size()), 9),
              Z_OK);
    const std::uint32_t crc =
        std::uint32_t(crc32(crc32(0, nullptr, 0), packed.data(), uInt(packedSize)));
    for (std::uint32_t word : {1u, 0u, std::uint32_t(unpacked.size()), std::uint32_t(packedSize), crc})
        for (int i = 0; i < 4; ++i)
            bytes.push_back((unsigned char)(word >> (8 * i)));
    bytes.insert(bytes.end(), packed.begin(), packed.begin() + packedSize);
    return bytes;
}

// The recording read from bytes, every step played out.
std::vector<CStepInput> playOut(const CRecording& recording)
{
    CRecordingPlayer player(recording);
    std::vector<CStepInput> steps;
    for (CStepInput input; player.nextStep(input);)
        steps.push_back(input);
    return steps;
}

}  // namespace

// What goes in comes out: every field of every step, across whole blocks and a last partial
// one, with the header's settings.
TEST(RecordingFile, StepsWrittenAreReadBackAlikeAcrossBlocks)
{
    TestFolder folder;
    std::vector<CStepInput> steps;
    for (int step = 0; step < 2 * Recording::kStepsPerBlock + 15; ++step)
        steps.push_back(variedInput(step));
    ASSERT_TRUE(writeRecording(folder.file("a.rec"), steps));

    CRecording recording;
    ASSERT_TRUE(recording.readFile(folder.file("a.rec"))) << recording.problemText;
    EXPECT_FALSE(recording.cut);
    EXPECT_EQ(recording.steps, steps.size());
    EXPECT_EQ(recording.blocks.size(), 3u);
    EXPECT_EQ(recording.header.program, someHeader().program);
    EXPECT_EQ(recording.header.heightmaps, someHeader().heightmaps);
    EXPECT_EQ(recording.header.stickAxes, 3);
    EXPECT_EQ(recording.header.options, someHeader().options);
    const std::vector<CStepInput> read = playOut(recording);
    ASSERT_EQ(read.size(), steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        EXPECT_TRUE(read[i] == steps[i]) << "step " << i;
}

// Playback compares the low byte of the state's checksum after every step and the whole
// checksum at each block's end; the first step that differs is the one reported.
TEST(RecordingFile, ThePlayerNamesTheFirstStepWhoseStateDiffers)
{
    TestFolder folder;
    const std::vector<CStepInput> steps(2 * Recording::kStepsPerBlock, CStepInput());
    std::vector<std::uint32_t> sums;
    ASSERT_TRUE(writeRecording(folder.file("a.rec"), steps, &sums));
    CRecording recording;
    ASSERT_TRUE(recording.readFile(folder.file("a.rec")));

    struct Case {
        const char* what;
        size_t step;             // counted from 1
        std::uint32_t change;    // to that step's checksum
        std::uint64_t expected;  // divergedAt
    } cases[] = {
        {"all alike", 0, 0, 0},
        {"low byte mid-block", 7, 0x01, 7},
        {"only high bits mid-block: not seen there", 7, 0x100, 0},
        {"only high bits at a block's end", 40, 0x100, 40},
        {"low byte in the last step", 80, 0x80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecordingPlayer player(recording);
        CStepInput input;
        for (size_t step = 1; player.nextStep(input); ++step)
            player.afterStep(sums[step - 1] ^ (step == c.step ? c.change : 0));
        EXPECT_TRUE(player.finished());
        EXPECT_EQ(player.stepsDone(), steps.size());
        EXPECT_EQ(player.divergedAt(), c.expected);
    }
}

// An hour of keyboard play: keys held for a while and tapped now and then, a checksum byte a
// step that cannot be compressed. Well under a megabyte.
TEST(RecordingFile, AnHourOfKeyboardPlayStaysWellUnderAMegabyte)
{
    TestFolder folder;
    CRecorder recorder;
    ASSERT_TRUE(recorder.open(folder.file("hour.rec"), someHeader()));
    CRandom choice(3), sums(5);
    const int keys[] = {SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_a, SDLK_z, SDLK_SPACE};
    CStepInput input;
    const int hour = 3600 * 40;
    for (int step = 0; step < hour; ++step) {
        input.window.keyPressed[SDLK_l] = input.window.keyStruck[SDLK_l] = false;
        if (choice.next() % 8 == 0) {  // a change about every fifth of a second
            const int key = keys[choice.next() % 7];
            input.window.keyDown[key] = !input.window.keyDown[key];
            input.window.keyPressed[key] = input.window.keyStruck[key] = input.window.keyDown[key];
        }
        if (choice.next() % 400 == 0)
            input.window.keyPressed[SDLK_l] = input.window.keyStruck[SDLK_l] = true;
        recorder.addStep(input, std::uint32_t(sums.next()));
    }
    recorder.finish();
    ASSERT_EQ(recorder.stepsWritten(), std::uint64_t(hour));
    const size_t size = readBytes(folder.file("hour.rec")).size();
    EXPECT_LT(size, 512u * 1024) << size << " bytes";
}

// The menus' pointer takes the last three fields, its flags and then its place as float
// bits: past every field an older recording holds, so there it reads as a pointer that did
// nothing. What no pointer reports is refused.
TEST(StepInputFields, TheMenusPointerComesLastAndOnlyWhatAPointerReportsIsRead)
{
    const int flagsAt = CStepInput::kFieldCount - 3;
    CStepInput::Fields old{};
    CStepInput fromOld;
    ASSERT_TRUE(fromOld.fromFields(old));
    EXPECT_FALSE(fromOld.menuPointerActed());

    CStepInput clicked;
    clicked.menuClicked = true;
    clicked.menuPointerX = 12.5f;
    clicked.menuPointerY = -3;
    CStepInput::Fields fields;
    clicked.toFields(fields);
    for (int field = 0; field < flagsAt; ++field)
        EXPECT_EQ(fields[field], old[field]) << field;
    float x, y;
    std::memcpy(&x, &fields[flagsAt + 1], sizeof x);
    std::memcpy(&y, &fields[flagsAt + 2], sizeof y);
    EXPECT_EQ(x, 12.5f);
    EXPECT_EQ(y, -3.0f);

    auto bits = [](float value) {
        std::int32_t word;
        std::memcpy(&word, &value, sizeof word);
        return word;
    };
    const float largest = CStepInput::kLargestLayoutCoordinate;
    struct Case {
        const char* what;
        int field;  // past the flags
        std::int32_t value;
        bool read;
    };
    const Case cases[] = {
        {"every flag", 0, 15, true},
        {"a flag past the last", 0, 16, false},
        {"the largest place", 1, bits(-largest), true},
        {"past it", 2, bits(largest * 2), false},
        {"not a number", 1, bits(std::nanf("")), false},
        {"infinite", 2, bits(INFINITY), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CStepInput::Fields changed;
        clicked.toFields(changed);
        changed[flagsAt + c.field] = c.value;
        CStepInput input = clicked;
        input.menuWheelUp = true;  // kept as it was when the fields are refused
        EXPECT_EQ(input.fromFields(changed), c.read);
        EXPECT_EQ(input.menuWheelUp, c.read ? (c.field == 0) : true);
    }
}

// Files that are no recording this program plays: one problem each, never a crash.
TEST(RecordingFile, EmptyRandomOtherVersionAndDamagedFilesAreRefusedWithTheirReason)
{
    TestFolder folder;
    std::vector<CStepInput> steps;
    for (int step = 0; step < Recording::kStepsPerBlock + 5; ++step)
        steps.push_back(variedInput(step));
    ASSERT_TRUE(writeRecording(folder.file("good.rec"), steps));
    const std::vector<unsigned char> good = readBytes(folder.file("good.rec"));
    const size_t magic = 20;

    CRandom noise(11);
    std::vector<unsigned char> randomBytes(4096);
    for (unsigned char& byte : randomBytes)
        byte = (unsigned char)noise.next();

    auto with = [&](size_t at, unsigned char value) {
        std::vector<unsigned char> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Where the blocks begin: after the magic, the version, the header's length and text.
    const size_t headerLength = good[magic + 4] | good[magic + 5] << 8;
    const size_t blocksAt = magic + 8 + headerLength;
    CRecording goodRead;
    ASSERT_TRUE(goodRead.read(good.data(), good.size()));
    const size_t secondBlockAt = goodRead.blocks[1].packedAt - 20;
    // One step changing one field: the number of fields changed, the gap before the field,
    // the difference (each a variable-length number), then the state's byte.
    const std::uint32_t lastField = CStepInput::kFieldCount - 1;
    const std::vector<unsigned char> pastTheLastField = {1, (unsigned char)(lastField + 1), 1, 0};
    const std::vector<unsigned char> secondGapPastTheLast = {2, (unsigned char)lastField, 1,
                                                             0, 1, 0};
    // 2^32 - 1: added to a 32-bit long it would step back to the field before the first.
    const std::vector<unsigned char> gapOfTwoToThe32 = {1, 0xff, 0xff, 0xff, 0xff, 0x0f, 1, 0};

    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        CRecording::Problem problem;
        const char* text;  // the start of the line
    } cases[] = {
        {"empty", {}, CRecording::NotARecording, "not a recording"},
        {"random bytes", randomBytes, CRecording::NotARecording, "not a recording"},
        {"format version 2", with(magic, 2), CRecording::OtherFormat,
         "format version 2; this program reads version 1"},
        {"format version 0", with(magic, 0), CRecording::OtherFormat, "format version 0"},
        {"header longer than the file", with(magic + 6, 0x7f), CRecording::Damaged, "damaged"},
        {"header line not understood", with(magic + 8, 'X'), CRecording::Damaged, "damaged"},
        {"block of no steps", with(blocksAt, 0), CRecording::Damaged, "damaged: block 1"},
        {"block of 41 steps", with(blocksAt, 41), CRecording::Damaged, "damaged: block 1"},
        {"block unpacking past its bound", with(blocksAt + 11, 0x7f), CRecording::Damaged,
         "damaged: block 1"},
        {"a packed byte changed", with(blocksAt + 24, good[blocksAt + 24] ^ 0x10),
         CRecording::Damaged, "damaged: block 1 fails its CRC"},
        {"a short block before the end", with(blocksAt, 39), CRecording::Damaged, "damaged"},
        // Past what any block packs to: a bad size, never a block the writer was cut inside.
        {"a later block's packed size past its bound", with(secondBlockAt + 15, 0x01),
         CRecording::Damaged, "damaged: block 2 has an impossible size"},
        {"a field past the last", withOneStepBlock(good, pastTheLastField), CRecording::Damaged,
         "damaged: block 1 does not hold its steps"},
        {"a second field past the last", withOneStepBlock(good, secondGapPastTheLast),
         CRecording::Damaged, "damaged: block 1 does not hold its steps"},
        {"a gap of 2^32 - 1", withOneStepBlock(good, gapOfTwoToThe32), CRecording::Damaged,
         "damaged: block 1 does not hold its steps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRecording recording;
        EXPECT_FALSE(recording.read(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(recording.problem, c.problem);
        EXPECT_EQ(recording.problemText.rfind(c.text, 0), 0u) << recording.problemText;
    }
    CRecording missing;
    EXPECT_FALSE(missing.readFile(folder.file("none.rec")));
    EXPECT_EQ(missing.problem, CRecording::Unreadable);
}

// A file cut short, as when the program is killed while recording, plays its whole blocks;
// without one whole block it has nothing to play and is damaged, as it is cut inside its
// header; cut inside its magic it is no recording at all.
TEST(RecordingFile, AFileCutShortKeepsItsWholeBlocks)
{
    TestFolder folder;
    std::vector<CStepInput> steps;
    for (int step = 0; step < 3 * Recording::kStepsPerBlock; ++step)
        steps.push_back(variedInput(step));
    ASSERT_TRUE(writeRecording(folder.file("whole.rec"), steps));
    const std::vector<unsigned char> whole = readBytes(folder.file("whole.rec"));
    CRecording full;
    ASSERT_TRUE(full.read(whole.data(), whole.size()));
    ASSERT_EQ(full.blocks.size(), 3u);
    const size_t blocksAt = full.blocks[0].packedAt - 20;
    const size_t secondAt = full.blocks[1].packedAt - 20;
    const size_t thirdEnd = whole.size();

    struct Case {
        size_t size;
        CRecording::Problem problem;  // None: readable
        std::uint64_t steps;
        bool cut;
    } cases[] = {
        {0, CRecording::NotARecording, 0, false},
        {10, CRecording::NotARecording, 0, false},  // inside the magic
        {30, CRecording::Damaged, 0, false},        // inside the header
        {blocksAt, CRecording::Damaged, 0, false},  // the header alone
        {blocksAt + 7, CRecording::Damaged, 0, false},  // inside the first block's head
        {secondAt - 1, CRecording::Damaged, 0, false},  // one byte short of the first block
        {secondAt, CRecording::None, 40, false},        // exactly one block
        {secondAt + 30, CRecording::None, 40, true},    // inside the second block's bytes
        {thirdEnd - 1, CRecording::None, 80, true},     // one byte short of the end
        {thirdEnd, CRecording::None, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        CRecording recording;
        EXPECT_EQ(recording.read(whole.data(), c.size), c.problem == CRecording::None)
            << recording.problemText;
        EXPECT_EQ(recording.problem, c.problem);
        if (c.size >= blocksAt && c.problem != CRecording::None) {
            EXPECT_EQ(recording.problemText, "damaged: no whole block of steps");
        }
        if (c.problem != CRecording::None)
            continue;
        EXPECT_EQ(recording.steps, c.steps);
        EXPECT_EQ(recording.cut, c.cut);
        const std::vector<CStepInput> read = playOut(recording);
        ASSERT_EQ(read.size(), c.steps);
        for (size_t i = 0; i < read.size(); ++i)
            ASSERT_TRUE(read[i] == steps[i]) << "step " << i;
    }
}

namespace {

// GameTest with recording: the fixture's game is recorded while the scripted player plays it
// through the window's key events; a game built afresh plays the file back.
class RecordingGameTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        path = folder.file("game.rec");
        CRecordingHeader header;
        header.program = "Veldraxis test";
        header.heightmaps = heightmapsHash();
        header.options = game().options->text();
        recorder = new CRecorder();
        ASSERT_TRUE(recorder->open(path, header));
        game().startRecording(recorder);
    }

    // A fresh game plays the file back to its end, or to its first divergence, and is kept
    // for the test to look at.
    const CRecordingPlayer& playBack(const std::string& file)
    {
        CRecording recording;
        EXPECT_TRUE(recording.readFile(file)) << recording.problemText;
        COptions options;
        options.readText(recording.header.options);
        endGame();
        endReplay();
        freezeClock(kStartTicks);
        ::testing::internal::CaptureStderr();  // the loading lines
        replay.reset(new CGame(&window(), &options));
        ::testing::internal::GetCapturedStderr();
        replay->startPlayback(new CRecordingPlayer(std::move(recording)));
        const CRecordingPlayer& player = *replay->player;
        while (!player.finished() && player.divergedAt() == 0)
            replay->update();
        return player;
    }

    void TearDown() override
    {
        endReplay();
        GameTest::TearDown();
    }

    void endReplay()
    {
        if (!replay)
            return;
        Mix_HaltChannel(-1);  // the mixer closes with the game
        replay.reset();
    }

    TestFolder folder;
    std::string path;
    CRecorder* recorder = nullptr;  // the game's
    std::unique_ptr<CGame> replay;
};

// Rewrites a recording with one step's input changed: the same checksums, so playback must
// notice the change by the course it takes.
void changeStep(const std::string& from, const std::string& to, std::uint64_t step,
                void (*change)(CStepInput&))
{
    CRecording recording;
    ASSERT_TRUE(recording.readFile(from));
    CRecorder writer;
    ASSERT_TRUE(writer.open(to, recording.header));
    CStepInput::Fields previous{};
    std::uint64_t n = 0;
    for (const CRecording::Block& block : recording.blocks) {
        std::vector<CRecording::Step> steps;
        ASSERT_TRUE(recording.unpack(block, previous, &steps));
        for (size_t i = 0; i < steps.size(); ++i) {
            CStepInput input;
            ASSERT_TRUE(input.fromFields(steps[i].fields));
            if (++n == step)
                change(input);
            // Only the low byte is kept but at a block's end, where the whole one is.
            writer.addStep(input, i + 1 == steps.size() ? block.checksum : steps[i].stateByte);
        }
    }
    writer.finish();
}

}  // namespace

// Level 1 flown through real key events from the credits on, recorded: a game built afresh
// plays the file back with every checkpoint matched and ends in the same state; the file on
// disk holds every whole second while the game still runs.
TEST_F(RecordingGameTest, ALevelPlayedByKeysPlaysBackWithEveryCheckpointMatched)
{
    std::uint64_t steps = 0;
    std::uint64_t firstManualStep = 0;
    {
        ScriptedPlayer player(game(), window());
        const CModeController& state = *game().modeController;
        while (!(state.mode == Loading && state.level == 2) && steps < 20000) {
            player.step();
            ++steps;
            if (!firstManualStep && state.mode == Play && state.flightState == Manual)
                firstManualStep = steps;
            if (steps == 2 * Recording::kStepsPerBlock + 5) {
                CRecording sofar;
                ASSERT_TRUE(sofar.readFile(path));
                EXPECT_EQ(sofar.steps, 2u * Recording::kStepsPerBlock);
            }
        }
        ASSERT_EQ(state.level, 2);
    }
    const std::uint32_t finalState = gameChecksum(game());
    const int finalScore = game().modeController->score;
    const CRandom finalRandom = game().random;
    ASSERT_GT(finalScore, 0);

    // The player's own options say otherwise now: playback must neither read nor write them.
    endGame();
    const std::string optionsFile = configFolder() + "/veldraxis.options";
    std::ofstream(optionsFile) << "graphics.dust 1\ngraphics.terrainhd 1\ncontrols.inverty 1\n";
    const std::vector<unsigned char> playersOptions = readBytes(optionsFile);

    const CRecordingPlayer& player = playBack(path);
    EXPECT_EQ(player.divergedAt(), 0u);
    EXPECT_EQ(player.stepsDone(), steps);
    EXPECT_EQ(replay->modeController->score, finalScore);
    EXPECT_TRUE(replay->random == finalRandom);
    EXPECT_EQ(gameChecksum(*replay), finalState);
    endReplay();
    EXPECT_EQ(readBytes(optionsFile), playersOptions);
}

// The focus lost in the launch, where nothing pauses: the level begins on the pause menu, and
// the playback, whose only loss is the recorded one, begins it paused alike.
TEST_F(RecordingGameTest, AFocusLostInTheLaunchPausesTheLevelLiveAndInThePlayback)
{
    std::uint64_t steps = 0;
    const CModeController& state = *game().modeController;
    {
        ScriptedPlayer player(game(), window());
        while (state.mode != Launch && steps < 20000) {
            player.step();
            ++steps;
        }
        ASSERT_EQ(state.mode, Launch);
    }
    SDL_Event lost = {};
    lost.type = lost.active.type = SDL_ACTIVEEVENT;
    lost.active.state = SDL_APPINPUTFOCUS;
    window().handleEvent(lost);
    while (state.mode == Launch && steps < 20000) {
        game().update();
        ++steps;
    }
    ASSERT_EQ(state.mode, Play);
    EXPECT_TRUE(state.paused);

    endGame();  // the recording's last part is written
    const CRecordingPlayer& player = playBack(path);
    EXPECT_EQ(player.divergedAt(), 0u);
    EXPECT_EQ(player.stepsDone(), steps);
    EXPECT_EQ(replay->modeController->mode, Play);
    EXPECT_TRUE(replay->modeController->paused);
}

// The same course with one step's input changed (Escape struck in flight, which opens the
// pause menu at once): playback names that step, mid-second and at a second's end.
TEST_F(RecordingGameTest, OneStepsInputChangedDivergesAtThatStep)
{
    std::uint64_t steps = 0, firstManualStep = 0;
    {
        ScriptedPlayer player(game(), window());
        const CModeController& state = *game().modeController;
        while ((!firstManualStep || steps < firstManualStep + 3 * Recording::kStepsPerBlock) &&
               steps < 20000) {
            player.step();
            ++steps;
            if (!firstManualStep && state.mode == Play && state.flightState == Manual &&
                !state.paused)
                firstManualStep = steps;
        }
        ASSERT_GT(firstManualStep, 0u);
    }
    endGame();
    const std::uint64_t blockEnd =
        (firstManualStep / Recording::kStepsPerBlock + 2) * Recording::kStepsPerBlock;
    for (std::uint64_t changed : {firstManualStep + 5, blockEnd}) {
        SCOPED_TRACE(changed);
        const std::string changedPath = folder.file("changed.rec");
        changeStep(path, changedPath, changed, [](CStepInput& input) {
            input.window.keyPressed[SDLK_ESCAPE] = input.window.keyStruck[SDLK_ESCAPE] = true;
        });
        EXPECT_EQ(playBack(changedPath).divergedAt(), changed);
    }
    // Unchanged, it plays through.
    const CRecordingPlayer& player = playBack(path);
    EXPECT_EQ(player.divergedAt(), 0u);
    EXPECT_EQ(player.stepsDone(), steps);
}
