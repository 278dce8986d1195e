// SDL_mixer wrapper: mixer set-up, media loading and playback.
#include "engine/Audio.h"

#include <cstdio>

namespace Tz::OpenGL {

namespace {
const int kFrequency = 44100;     // Hz
const int kOutputChannels = 2;    // stereo
const int kChunkSamples = 1024;   // samples per mixing chunk
const float kMixerFullVolume = 128.0f;  // SDL_mixer's MIX_MAX_VOLUME
}  // namespace

CAudio::CAudio() : musicGain(1), effectsGain(1), askedVolume(), loopSound()
{
    if (Mix_OpenAudio(kFrequency, AUDIO_S16LSB, kOutputChannels, kChunkSamples) != 0) {
        std::printf("Unable to open audio!\n");
        return;
    }
    std::fprintf(stderr, "Audio initialised with %d channels, allocating %d\n",
                 Mix_AllocateChannels(-1), kChannels);
    Mix_AllocateChannels(kChannels);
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

void CAudio::playMusic(Mix_Music* music)
{
    if (musicGain > 0)
        Mix_PlayMusic(music, 0);
}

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
    if (sound)
        remember(channel, sound, volume, loop);
    if (effectsGain <= 0)
        return -1;  // silent: a loop just remembered starts when the effects are raised
    // -1 loops repeats until halted; no time limit (-1 ms).
    const int used = Mix_PlayChannelTimed(channel, sound, loop ? -1 : 0, -1);
    if (used >= 0 && channel < 0)
        remember(used, sound, volume, loop);
    return used;
}

void CAudio::setVolume(int channel, float volume)
{
    if (channel < 0 || channel >= kChannels)
        return;
    askedVolume[channel] = volume;
    applyVolume(channel);
}

void CAudio::remember(int channel, Mix_Chunk* sound, float volume, bool loop)
{
    if (channel < 0 || channel >= kChannels)
        return;
    askedVolume[channel] = volume;
    loopSound[channel] = loop ? sound : nullptr;
    applyVolume(channel);
}

void CAudio::applyVolume(int channel)
{
    Mix_Volume(channel, static_cast<int>(askedVolume[channel] * effectsGain * kMixerFullVolume));
}

void CAudio::haltChannel(int channel)
{
    if (channel >= 0 && channel < kChannels)
        loopSound[channel] = nullptr;
    Mix_HaltChannel(channel);
}

void CAudio::setGains(float music, float effects)
{
    musicGain = music;
    Mix_VolumeMusic(static_cast<int>(music * kMixerFullVolume));
    const bool wasSilent = effectsGain <= 0;
    effectsGain = effects;
    for (int channel = 0; channel < kChannels; ++channel) {
        applyVolume(channel);
        if (!loopSound[channel])
            continue;
        if (effects <= 0)
            Mix_HaltChannel(channel);
        else if (wasSilent)
            Mix_PlayChannelTimed(channel, loopSound[channel], -1, -1);
    }
}

}  // namespace Tz::OpenGL
