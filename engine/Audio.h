// Sound effects, looping channels and music over SDL_mixer.
#pragma once

#include <SDL/SDL_mixer.h>

namespace Tz::OpenGL {

// CAudio: a thin wrapper over SDL_mixer. Opens the mixer at construction (44 100 Hz, 16-bit
// stereo, 64 mixing channels) and closes it at destruction; created first and destroyed last
// by the game object. Callers own the sound handles (the asset store) and the channel numbers
// (the game object). When the mixer cannot open, the object still exists and every call is
// harmless and silent.
// Volumes are 0..1, mapped to the mixer's 0..128 by truncation (1.0 -> 128, 0.999 -> 127),
// after being multiplied by a gain: the music gain for music, the effects gain for every
// channel. So that a new gain applies at once to what already plays, each channel remembers
// the volume asked for it and the loop started on it. At a gain of 0 nothing of its kind is
// started; a loop asked for meanwhile starts when its gain rises again, music does not (a
// theme plays once, from its start, when asked).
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
    void setVolume(int channel, float volume);      // volume 0..1; other channels than 0..63 are ignored
    void haltChannel(int channel);

    // Gains 0..1 (both 1 at construction), applied at once to the music playing and to every
    // channel; a loop is halted at effects gain 0 and restarted when it rises from 0.
    void setGains(float music, float effects);

    static const int kChannels = 64;

private:
    void applyVolume(int channel);  // the asked volume times the effects gain
    // Keeps what a caller asked of a channel (ignored outside 0 to kChannels - 1) and applies
    // its volume.
    void remember(int channel, Mix_Chunk* sound, float volume, bool loop);

    float musicGain;
    float effectsGain;
    float askedVolume[kChannels];      // 0..1, as the callers asked
    Mix_Chunk* loopSound[kChannels];   // the loop asked on the channel, null when none
};

}  // namespace Tz::OpenGL
