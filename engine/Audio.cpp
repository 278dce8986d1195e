// SDL_mixer wrapper: mixer set-up, media loading and playback.
#include "engine/Audio.h"

#include <cstdio>

namespace Tz::OpenGL {

namespace {
const int kFrequency = 44100;     // Hz
const int kOutputChannels = 2;    // stereo
const int kChunkSamples = 1024;   // samples per mixing chunk
const int kMixingChannels = 64;
const float kMixerFullVolume = 128.0f;  // SDL_mixer's MIX_MAX_VOLUME
}  // namespace

CAudio::CAudio()
{
    if (Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kOutputChannels, kChunkSamples) != 0) {
        std::printf("Unable to open audio!\n");
        return;
    }
    std::fprintf(stderr, "Audio initialised with %d channels, allocating %d\n",
                 Mix_AllocateChannels(-1), kMixingChannels);
    Mix_AllocateChannels(kMixingChannels);
}

CAudio::~CAudio()
{
    std::fprintf(stderr, "Shutdown audio\n");
    Mix_CloseAudio();
}

Mix_Chunk* CAudio::loadSound(const char* path)
{
    // The loader frees the stream (second argument 1), also when the stream is null.
    Mix_Chunk* sound = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
    if (!sound)
        std::fprintf(stderr, "Unable to load sound %s: %s\n", path, SDL_GetError());
    return sound;
}

Mix_Music* CAudio::loadMusic(const char* path)
{
    Mix_Music* music = Mix_LoadMUS(path);
    if (!music)
        std::fprintf(stderr, "Unable to load music %s: %s\n", path, SDL_GetError());
    return music;
}

void CAudio::freeSound(Mix_Chunk* sound) { Mix_FreeChunk(sound); }

void CAudio::freeMusic(Mix_Music* music) { Mix_FreeMusic(music); }

void CAudio::playMusic(Mix_Music* music) { Mix_PlayMusic(music, 0); }

void CAudio::haltMusic() { Mix_HaltMusic(); }

void CAudio::reserveChannels(int count) { Mix_ReserveChannels(count); }

int CAudio::playSound(Mix_Chunk* sound, float volume)
{
    return playOnChannel(sound, -1, volume, false);
}

int CAudio::playOnChannel(Mix_Chunk* sound, int channel, float volume, bool loop)
{
    // A chosen channel gets its volume before the sound starts, so the mixer never mixes a
    // buffer of it at the old volume; a free channel is known only once the mixer picked it.
    if (channel >= 0 && sound)
        setVolume(channel, volume);
    // -1 loops repeats until halted; no time limit (-1 ms).
    const int used = Mix_PlayChannelTimed(channel, sound, loop ? -1 : 0, -1);
    if (used >= 0 && channel < 0)
        setVolume(used, volume);
    return used;
}

void CAudio::setVolume(int channel, float volume)
{
    Mix_Volume(channel, static_cast<int>(volume * kMixerFullVolume));
}

void CAudio::haltChannel(int channel) { Mix_HaltChannel(channel); }

}  // namespace Tz::OpenGL
