/*
 * Walks the chunk headers of a RIFF/WAVE file ahead of decoding, until a problem turns up or both
 * a format and a data chunk have been seen.
 */
#include "engine/audio/wave_check.h"

namespace engine {

const char* unsafeWave(SDL_RWops* file) {
    const Sint64 size = SDL_RWsize(file);
    char riff[12];
    if (SDL_RWread(file, riff, 1, sizeof riff) != sizeof riff || SDL_memcmp(riff, "RIFF", 4) != 0 ||
        SDL_memcmp(riff + 8, "WAVE", 4) != 0) {
        SDL_RWseek(file, 0, RW_SEEK_SET);
        return nullptr;
    }
    const char* problem = nullptr;
    for (bool format = false, data = false; !problem && !(format && data);) {
        char id[4];
        if (SDL_RWread(file, id, 1, sizeof id) != sizeof id) break;  // the decoder tells a short file
        const Sint64 length = SDL_ReadLE32(file);
        const Sint64 start = SDL_RWtell(file);
        // The 32-bit length is widened to 64 bits, so a huge claim stays positive. In a 100-byte
        // file, a chunk body starting at 20 may claim at most 80.
        if (start < 0 || length > size - start) {
            problem = "a chunk claims more than the file holds";
        } else if (SDL_memcmp(id, "fmt ", 4) == 0) {
            format = true;
            SDL_ReadLE16(file);  // the encoding
            if (const Uint16 channels = SDL_ReadLE16(file); channels == 0 || channels > 255)
                problem = "a channel count of 0 or over 255";
        } else if (SDL_memcmp(id, "data", 4) == 0) {
            data = true;
        }
        // Chunk bodies are padded to an even size: after 5 bytes the next header is 6 past start.
        SDL_RWseek(file, start + length + (length & 1), RW_SEEK_SET);
    }
    SDL_RWseek(file, 0, RW_SEEK_SET);
    return problem;
}

}  // namespace engine
