// media-check FILE...: loads media files with the game's own readers and reports each one.
//
//   media-check [--terrain] FILE...
//
// Each file is read as the game would read it: ".wav" as a sound and ".ogg" as music through
// the audio wrapper (SDL_mixer), files after --terrain or under a "terrains/" folder as
// heightmaps through CTerrain, everything else as a texture (".tga" in any case as TGA, the rest
// as BMP). One line per file on standard output: "FILE: ok WIDTHxHEIGHT", "FILE: ok SECONDS s"
// or "FILE: error: WHY". Exit status 1 when any file failed. Needs no window and no sound card
// (SDL's dummy audio driver unless SDL_AUDIODRIVER says otherwise).
#include "engine/Audio.h"
#include "engine/TzGLImageReader.h"
#include "game/terrain/Terrain.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace Tz::OpenGL;

namespace {

enum class Kind { Texture, Heightmap, Sound, Music };

Kind kindOf(const char* path, bool terrainFlag)
{
    if (hasExtension(path, ".wav"))
        return Kind::Sound;
    if (hasExtension(path, ".ogg"))
        return Kind::Music;
    if (terrainFlag || std::strncmp(path, "terrains/", 9) == 0 || std::strstr(path, "/terrains/"))
        return Kind::Heightmap;
    return Kind::Texture;
}

// Playing time of a decoded chunk at the mixer's output format.
double chunkSeconds(const Mix_Chunk* chunk)
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || frequency == 0)
        return 0.0;
    const int bytesPerSample = (format & 0xFF) / 8;
    return static_cast<double>(chunk->alen) / (static_cast<double>(frequency) * channels * bytesPerSample);
}

bool checkTexture(const char* path)
{
    TgaImage image;
    if (const char* failure = readTextureFile(path, image)) {
        std::printf("%s: error: %s\n", path, failure);
        return false;
    }
    std::printf("%s: ok %dx%d\n", path, image.width, image.height);
    return true;
}

bool checkHeightmap(const char* path)
{
    // A refused bitmap prints the terrain's own message first.
    CTerrain terrain(path);
    if (!terrain.hasSamples()) {
        std::printf("%s: error: no height samples\n", path);
        return false;
    }
    std::printf("%s: ok %dx%d\n", path, terrain.columns(), terrain.rows());
    return true;
}

bool checkSound(CAudio& audio, const char* path)
{
    Mix_Chunk* sound = audio.loadSound(path);
    if (!sound) {
        std::printf("%s: error: %s\n", path, SDL_GetError());
        return false;
    }
    std::printf("%s: ok %.2f s\n", path, chunkSeconds(sound));
    audio.freeSound(sound);
    return true;
}

bool checkMusic(CAudio& audio, const char* path)
{
    Mix_Music* music = audio.loadMusic(path);
    if (!music) {
        std::printf("%s: error: %s\n", path, SDL_GetError());
        return false;
    }
    audio.freeMusic(music);
    // The music loader tells no length; decoding the file whole as a chunk does.
    Mix_Chunk* decoded = Mix_LoadWAV_RW(SDL_RWFromFile(path, "rb"), 1);
    if (!decoded) {
        std::printf("%s: ok (length unknown: %s)\n", path, SDL_GetError());
        return true;
    }
    std::printf("%s: ok %.2f s\n", path, chunkSeconds(decoded));
    Mix_FreeChunk(decoded);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--terrain] FILE...\n", argv[0]);
        return 2;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::unique_ptr<CAudio> audio;  // opened for the first sound or music only
    bool terrainFlag = false;
    bool allOk = true;
    for (int i = 1; i < argc; ++i) {
        const char* path = argv[i];
        if (std::strcmp(path, "--terrain") == 0) {
            terrainFlag = true;
            continue;
        }
        const Kind kind = kindOf(path, terrainFlag);
        if ((kind == Kind::Sound || kind == Kind::Music) && !audio)
            audio = std::make_unique<CAudio>();
        bool ok = false;
        switch (kind) {
        case Kind::Texture: ok = checkTexture(path); break;
        case Kind::Heightmap: ok = checkHeightmap(path); break;
        case Kind::Sound: ok = checkSound(*audio, path); break;
        case Kind::Music: ok = checkMusic(*audio, path); break;
        }
        allOk = allOk && ok;
        std::fflush(stdout);
    }
    audio.reset();
    SDL_Quit();
    return allOk ? 0 : 1;
}
