// Sound effects, looping channels and music over SDL_mixer.
#pragma once

#include <SDL/SDL_mixer.h>

namespace Tz::OpenGL {

// CAudio: a thin wrapper over SDL_mixer. Opens the mixer at construction (44 100 Hz, 16-bit
// stereo, 64 mixing channels) and closes it at destruction; created first and destroyed last
// by the game object. Keeps no table of sounds or channels: callers own the handles (the
// asset store) and the channel numbers (the game object). When the mixer cannot open, the
// object still exists and every call is harmless and silent.
// Volumes are 0..1, mapped to the mixer's 0..128 by truncation (1.0 -> 128, 0.999 -> 127).
// Channels are 0..63; -1 asks for any free unreserved channel and is what a failed play returns.
class CAudio {
public:
    CAudio();   // opens the mixer; reports the outcome
    ~CAudio();  // closes the mixer; free every sound and music first

    // Media
    Mix_Chunk* loadSound(const char* path);  // WAV; null (and a message) when it cannot load
    Mix_Music* loadMusic(const char* path);  // null (and a message) when it cannot load
    void freeSound(Mix_Chunk* sound);        // null is ignored
    void freeMusic(Mix_Music* music);        // null is ignored

    // Music: one track at a time
    void playMusic(Mix_Music* music);  // plays once from the start, replacing any music playing
    void haltMusic();

    // Channels
    void reserveChannels(int count);                // channels 0..count-1 are never picked for -1
    int playSound(Mix_Chunk* sound, float volume);  // one-shot on any free channel; channel or -1
    int playOnChannel(Mix_Chunk* sound, int channel, float volume, bool loop);  // channel or -1
    void setVolume(int channel, float volume);      // volume 0..1
    void haltChannel(int channel);
};

}  // namespace Tz::OpenGL
