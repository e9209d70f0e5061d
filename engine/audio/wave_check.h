#pragma once

#include <SDL.h>

namespace engine {

// Why a WAVE file must not reach SDL_mixer, or nothing. Its decoders trust
// the header: each chunk's claimed size is allocated before a byte is read
// (gigabytes from a file of a hundred bytes), and the music reader keeps the
// channel count in a byte, so 0 or 256 channels divide by zero. Other formats
// pass as they are; the file is left where it started.
const char* unsafeWave(SDL_RWops* file);

}  // namespace engine
