// The audio wrapper on the real mixer (SDL's dummy audio driver) and the joystick report.
#include "engine/Audio.h"
#include "engine/Joystick.h"
#include "support/TestFolder.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using Tz::OpenGL::CAudio;
using Tz::OpenGL::CJoystick;
namespace fs = std::filesystem;

namespace {

// Writes a silent 16-bit stereo 44.1 kHz WAV of `frames` sample frames.
void writeSilentWav(const fs::path& path, std::uint32_t frames)
{
    const std::uint32_t dataBytes = frames * 4;
    auto u32 = [](std::ofstream& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::ofstream& out, std::uint16_t v) {
        out.put(static_cast<char>(v & 0xFF));
        out.put(static_cast<char>(v >> 8));
    };
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    u32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(out, 16);
    u16(out, 1);          // PCM
    u16(out, 2);          // channels
    u32(out, 44100);      // frames per second
    u32(out, 44100 * 4);  // bytes per second
    u16(out, 4);          // bytes per frame
    u16(out, 16);         // bits per sample
    out.write("data", 4);
    u32(out, dataBytes);
    out << std::string(dataBytes, '\0');
}

// A mixer opened by CAudio with a one-second sound loaded.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_FALSE(scratch.path().empty());
        folder = scratch.path();
        writeSilentWav(folder / "beep.wav", 44100);
        audio = std::make_unique<CAudio>();
        sound = audio->loadSound((folder / "beep.wav").c_str());
        ASSERT_NE(sound, nullptr);
    }
    void TearDown() override
    {
        audio->freeSound(sound);
        audio.reset();
        SDL_Quit();
    }

    TestFolder scratch;
    fs::path folder;  // the scratch folder's path
    std::unique_ptr<CAudio> audio;
    Mix_Chunk* sound = nullptr;
};

}  // namespace

TEST(AudioStartup, OpensSixtyFourChannelsAndReportsOpenAndShutdown)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    testing::internal::CaptureStderr();
    auto audio = std::make_unique<CAudio>();
    const std::string opened = testing::internal::GetCapturedStderr();
    EXPECT_EQ(opened, "Audio initialised with 8 channels, allocating 64\n");
    EXPECT_EQ(Mix_AllocateChannels(-1), 64);
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
    EXPECT_EQ(frequency, 44100);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);

    testing::internal::CaptureStderr();
    audio.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Shutdown audio\n");
    EXPECT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 0);
    SDL_Quit();
}

TEST(AudioStartup, MixerThatCannotOpenGivesASilentHarmlessAudio)
{
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const std::string savedDriver = driver ? driver : "dummy";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SDL_Init(SDL_INIT_AUDIO);
    testing::internal::CaptureStdout();
    {
        CAudio audio;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Unable to open audio!\n");
        audio.reserveChannels(4);
        EXPECT_EQ(audio.playSound(nullptr, 1.0f), -1);
        EXPECT_EQ(audio.playOnChannel(nullptr, 0, 1.0f, true), -1);
        audio.setVolume(0, 0.5f);
        audio.haltChannel(0);
        audio.playMusic(nullptr);
        audio.haltMusic();
        audio.freeSound(nullptr);
        audio.freeMusic(nullptr);
    }
    SDL_Quit();
    setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
}

TEST_F(Mixer, VolumeMapsToMixerRangeByTruncation)
{
    struct Case { float volume; int mixer; };
    const Case cases[] = {{1.0f, 128}, {0.999f, 127}, {0.5f, 64}, {0.01f, 1}, {0.005f, 0}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        audio->setVolume(5, c.volume);
        EXPECT_EQ(Mix_Volume(5, -1), c.mixer);
        EXPECT_EQ(audio->playOnChannel(sound, 6, c.volume, false), 6);
        EXPECT_EQ(Mix_Volume(6, -1), c.mixer);
    }
}

TEST_F(Mixer, LoopOnChosenChannelPlaysUntilHalted)
{
    EXPECT_EQ(audio->playOnChannel(sound, 2, 0.25f, true), 2);
    EXPECT_EQ(Mix_Playing(2), 1);
    EXPECT_EQ(Mix_Volume(2, -1), 32);
    SDL_Delay(1200);  // longer than the sound: a loop is still playing
    EXPECT_EQ(Mix_Playing(2), 1);
    audio->haltChannel(2);
    EXPECT_EQ(Mix_Playing(2), 0);
}

// The mixer reports the end of a channel's sound when a new one replaces it, just before the
// new one starts: the volume read then is the one the new sound starts with.
int volumeWhenReplaced = -1;

TEST_F(Mixer, AChosenChannelHasItsNewVolumeBeforeItsSoundStarts)
{
    ASSERT_EQ(audio->playOnChannel(sound, 1, 1.0f, true), 1);  // a loop at full volume
    Mix_ChannelFinished([](int channel) {
        if (channel == 1)
            volumeWhenReplaced = Mix_Volume(1, -1);
    });
    EXPECT_EQ(audio->playOnChannel(sound, 1, 0.0f, true), 1);  // a silent loop replaces it
    Mix_ChannelFinished(nullptr);
    EXPECT_EQ(volumeWhenReplaced, 0);
    EXPECT_EQ(Mix_Volume(1, -1), 0);
}

TEST_F(Mixer, NullSoundStartsNothingAndKeepsEveryVolume)
{
    for (int channel = 0; channel < 64; ++channel)
        Mix_Volume(channel, channel);
    EXPECT_EQ(audio->playSound(nullptr, 1.0f), -1);
    EXPECT_EQ(audio->playOnChannel(nullptr, 3, 1.0f, true), -1);
    for (int channel = 0; channel < 64; ++channel) {
        EXPECT_EQ(Mix_Volume(channel, -1), channel);
        EXPECT_EQ(Mix_Playing(channel), 0);
    }
}

TEST_F(Mixer, OneShotsNeverTakeReservedChannelsEvenWhenAllOthersAreBusy)
{
    audio->reserveChannels(4);
    for (int channel = 0; channel < 4; ++channel)
        audio->setVolume(channel, 0.0f);
    // The reserved channels are silent, yet the first one-shot goes to channel 4.
    EXPECT_EQ(audio->playSound(sound, 1.0f), 4);
    for (int expected = 5; expected < 64; ++expected)
        ASSERT_EQ(audio->playOnChannel(sound, -1, 1.0f, true), expected);

    EXPECT_EQ(audio->playSound(sound, 1.0f), -1);
    for (int channel = 0; channel < 4; ++channel) {
        EXPECT_EQ(Mix_Playing(channel), 0);
        EXPECT_EQ(Mix_Volume(channel, -1), 0);
    }
    // A chosen reserved channel still plays.
    EXPECT_EQ(audio->playOnChannel(sound, 0, 1.0f, true), 0);
}

TEST_F(Mixer, MissingFilesGiveNullHandlesAndNameThePath)
{
    const std::string missing = (folder / "missing.wav").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(audio->loadSound(missing.c_str()), nullptr);
    EXPECT_EQ(audio->loadMusic(missing.c_str()), nullptr);
    const std::string log = testing::internal::GetCapturedStderr();
    const std::string soundLine = "Unable to load sound " + missing + ": ";
    const std::string musicLine = "Unable to load music " + missing + ": ";
    ASSERT_EQ(log.compare(0, soundLine.size(), soundLine), 0) << log;
    EXPECT_NE(log.find("\n" + musicLine), std::string::npos) << log;
    EXPECT_EQ(log.back(), '\n');
}

TEST_F(Mixer, NewMusicReplacesPlayingMusicUntilHalted)
{
    writeSilentWav(folder / "theme.wav", 44100 * 2);
    Mix_Music* first = audio->loadMusic((folder / "theme.wav").c_str());
    Mix_Music* second = audio->loadMusic((folder / "theme.wav").c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    audio->playMusic(first);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->playMusic(second);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio->haltMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio->freeMusic(first);
    audio->freeMusic(second);
}

// The gains scale what already plays (a loop, a one-shot, the theme) at once and what starts
// later; at 0 nothing starts, and a loop halted or asked for meanwhile comes back when the
// effects are raised again.
TEST_F(Mixer, GainsApplyAtOnceAndSilenceStartsNothing)
{
    writeSilentWav(folder / "theme.wav", 44100 * 5);
    Mix_Music* theme = audio->loadMusic((folder / "theme.wav").c_str());
    ASSERT_NE(theme, nullptr);
    audio->playMusic(theme);
    ASSERT_EQ(audio->playOnChannel(sound, 2, 0.5f, true), 2);
    const int oneShot = audio->playSound(sound, 0.5f);
    ASSERT_GE(oneShot, 0);

    struct Case {
        float gain;       // both music and effects
        int mixerVolume;  // of the asked 0.5: 0.5 * gain * 128, truncated
        int musicVolume;  // gain * 128, truncated
    };
    // Levels 10, 5 and 0: gains 1, 0.25 and 0.
    const Case cases[] = {{1.0f, 64, 128}, {0.25f, 16, 32}, {0.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        audio->setGains(c.gain, c.gain);
        const bool heard = c.gain > 0;
        EXPECT_EQ(Mix_Playing(2), int(heard));  // the loop
        EXPECT_EQ(Mix_Volume(2, -1), c.mixerVolume);
        EXPECT_EQ(Mix_Volume(oneShot, -1), c.mixerVolume);  // the one-shot already playing
        EXPECT_EQ(Mix_PlayingMusic(), 1);                   // the theme already playing
        EXPECT_EQ(Mix_VolumeMusic(-1), c.musicVolume);

        // What starts now: a one-shot, a loop on a chosen channel, a theme.
        const int started = audio->playSound(sound, 0.5f);
        EXPECT_EQ(started >= 0, heard);
        if (heard) {
            EXPECT_EQ(Mix_Volume(started, -1), c.mixerVolume);
        }
        EXPECT_EQ(audio->playOnChannel(sound, 3, 0.5f, true), heard ? 3 : -1);
        EXPECT_EQ(Mix_Playing(3), int(heard));
        audio->haltMusic();
        audio->playMusic(theme);
        EXPECT_EQ(Mix_PlayingMusic(), int(heard));
    }
    audio->setGains(0, 0);
    EXPECT_EQ(audio->playOnChannel(sound, 4, 0.5f, true), -1);  // asked for while silent
    audio->haltChannel(3);  // halted while silent: stays halted
    audio->setGains(1, 1);
    EXPECT_EQ(Mix_Playing(4), 1);
    EXPECT_EQ(Mix_Volume(4, -1), 64);
    EXPECT_EQ(Mix_Playing(3), 0);
    EXPECT_EQ(Mix_Playing(2), 1);
    EXPECT_EQ(Mix_Volume(2, -1), 64);
    audio->playMusic(theme);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    audio->haltMusic();
    audio->freeMusic(theme);
}

TEST(Joystick, ReportsWhatItFindsAndShutsDown)
{
    ASSERT_EQ(SDL_Init(0), 0);
    testing::internal::CaptureStderr();
    auto joystick = std::make_unique<CJoystick>();
    const std::string log = testing::internal::GetCapturedStderr();
    if (SDL_NumJoysticks() <= 0) {
        EXPECT_EQ(log, "Joystick subsystem init\nNo joysticks available\n");
        EXPECT_EQ(joystick->handle, nullptr);
    } else {
        // A joystick is plugged into this machine: its description, each line after a tab.
        const std::string head = std::string("Joystick subsystem init\nJoystick 0 init\n\tName: ") +
                                 SDL_JoystickName(0) + "\n\tNumber of Axes: ";
        EXPECT_EQ(log.compare(0, head.size(), head), 0) << log;
        EXPECT_NE(log.find("\n\tNumber of Buttons: "), std::string::npos);
        EXPECT_NE(log.find("\n\tNumber of Balls: "), std::string::npos);
    }
    testing::internal::CaptureStderr();
    joystick.reset();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Shutdown joystick subsystem\n");
    EXPECT_EQ(SDL_JoystickOpened(0), 0);
    SDL_Quit();
}

TEST(Joystick, EndingAfterSdlHasQuitIsHarmless)
{
    // The joystick subsystem and SDL end before the wrapper does.
    ASSERT_EQ(SDL_Init(0), 0);
    testing::internal::CaptureStderr();
    auto joystick = std::make_unique<CJoystick>();
    SDL_Quit();
    joystick.reset();
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Shutdown joystick subsystem\n"),
              std::string::npos);
}
