// Test helper: which sounds the real mixer is playing right now.
#pragma once

#include <SDL/SDL_mixer.h>

// Channels currently playing the given chunk. On SDL's dummy audio driver the mixer consumes
// sound in real time, so a sound started a moment ago is still on its channel.
int channelsPlaying(Mix_Chunk* sound);
