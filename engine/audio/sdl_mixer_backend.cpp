#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>

#include "engine/audio/wave_check.h"
#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/quiet_standard_error.h"

namespace engine {

namespace {

constexpr int kEffectChannels = 16;

struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};

// Opens the device; false with SDL's reason left in its error text. When
// no device opens, the audio subsystem stays up until SDL_Quit: shutting it
// down waits for its device-watching thread to wake, up to 100 ms of a
// frozen start on a machine without sound.
bool openDevice() {
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
    Mix_Quit();
    return false;
}

// Decodes a sound by its content, not its name (a ".mp3" may hold another
// format); null after one log line when it is missing or undecodable.
template <class Sound, class Loader>
Sound* loadSound(const std::string& path, Loader loadAndClose) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // An effect is decoded whole: a file past any the game ships is damage.
    const char* refused = !file ? nullptr
                          : SDL_RWsize(file) > static_cast<Sint64>(kLargestResourceFile)
                              ? "larger than any sound the game ships"
                              : unsafeWave(file);
    Sound* sound = nullptr;
    if (file && !refused) {
        QuietStandardError quiet;
        sound = loadAndClose(file);
    } else if (file) {
        SDL_RWclose(file);
    }
    if (!sound) log("cannot play %s: %s", path.c_str(), refused ? refused : SDL_GetError());
    return sound;
}

}  // namespace

struct SdlMixerBackend::Impl {
    ~Impl() {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        music.reset();
        effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Decoded once per path; a file that failed stays null so it is
    // reported once, not every time the game asks for it.
    Mix_Chunk* effect(const std::string& path) {
        auto found = effects.find(path);
        if (found == effects.end()) {
            std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(loadSound<Mix_Chunk>(path, [](SDL_RWops* file) {
                // Decoded whole, so the file is not needed after. Closed
                // here: SDL_mixer 2.6 leaves one whose format it cannot
                // tell (a file of a few bytes) open, with its descriptor.
                Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
                SDL_RWclose(file);
                return chunk;
            }));
            found = effects.emplace(path, std::move(chunk)).first;
        }
        return found->second.get();
    }

    std::unique_ptr<Mix_Music, MusicDeleter> music;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> effects;
};

SdlMixerBackend::SdlMixerBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlMixerBackend::~SdlMixerBackend() = default;

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::open() {
    if (!openDevice()) {
        log("no sound device (%s): playing silently", SDL_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::make_unique<Impl>()));
}

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    Mix_HaltMusic();
    impl_->music.reset(loadSound<Mix_Music>(path, [](SDL_RWops* file) { return Mix_LoadMUS_RW(file, 1); }));
    if (impl_->music) Mix_PlayMusic(impl_->music.get(), loop ? -1 : 1);
}

void SdlMixerBackend::setMusicVolume(float volume) {
    Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int SdlMixerBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = impl_->effect(path);
    return chunk ? Mix_PlayChannel(-1, chunk, loop ? -1 : 0) : -1;
}

void SdlMixerBackend::stopAllEffects() {
    Mix_HaltChannel(-1);
}

bool SdlMixerBackend::isPlayingMusic() const {
    return Mix_PlayingMusic() != 0;
}

}  // namespace engine
