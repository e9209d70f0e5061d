// Any bytes as a sound: checked, then decoded whole as an effect and opened
// as music, as the game's mixer backend does with a sound file, through
// SDL's dummy audio driver. Refused or decoded, never a crash, a hang or a
// leak. The seeds are the game's own sounds.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>

#include "engine/audio/wave_check.h"

// SDL's decoders ask calloc for what a forged header claims, overflowing
// sizes too, and handle the null it returns; the sanitizer must let them.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) std::abort();
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SDL_RWops* bytes = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!bytes) return 0;  // no bytes at all
    if (engine::unsafeWave(bytes)) {
        SDL_RWclose(bytes);
        return 0;
    }
    if (Mix_Chunk* effect = Mix_LoadWAV_RW(bytes, 0)) Mix_FreeChunk(effect);
    SDL_RWseek(bytes, 0, RW_SEEK_SET);
    // As the game plays music: the music owns its source.
    if (Mix_Music* music = Mix_LoadMUS_RW(bytes, 1)) Mix_FreeMusic(music);
    return 0;
}
