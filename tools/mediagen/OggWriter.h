// Ogg Vorbis encoding of a finished stereo sound with libvorbisenc.
#pragma once

#include "tools/mediagen/Sound.h"

#include <cstdint>
#include <vector>

namespace MediaGen {

// Variable bit rate, quality about 0.4; `serial` is the Ogg stream serial number (fixed, so the
// file's bytes never change). Empty on failure.
std::vector<uint8_t> encodeOgg(const CSound& sound, uint32_t serial);

}  // namespace MediaGen
