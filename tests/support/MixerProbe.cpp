// Counts the mixer channels playing a given chunk.
#include "support/MixerProbe.h"

int channelsPlaying(Mix_Chunk* sound)
{
    int count = 0;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel)
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == sound)
            ++count;
    return count;
}
