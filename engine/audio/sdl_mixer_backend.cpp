#include "engine/audio/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <optional>

#include "engine/audio/wave_check.h"
#include "engine/base/log.h"
#include "engine/platform/file_system.h"
#include "engine/platform/quiet_standard_error.h"

namespace engine {

namespace {

constexpr int kEffectChannels = 16;

// SDL2_mixer is opened when the game first wants sound, not linked: with
// the codecs it pulls in it is a third of the libraries a start would load,
// and a headless run never plays a note. Opened once and never closed, as
// the libraries it loads keep memory to the end.
struct Mixer {
    decltype(&::Mix_Init) Mix_Init;
    decltype(&::Mix_Quit) Mix_Quit;
    decltype(&::Mix_OpenAudio) Mix_OpenAudio;
    decltype(&::Mix_CloseAudio) Mix_CloseAudio;
    decltype(&::Mix_AllocateChannels) Mix_AllocateChannels;
    decltype(&::Mix_LoadWAV_RW) Mix_LoadWAV_RW;
    decltype(&::Mix_LoadMUS_RW) Mix_LoadMUS_RW;
    decltype(&::Mix_FreeChunk) Mix_FreeChunk;
    decltype(&::Mix_FreeMusic) Mix_FreeMusic;
    decltype(&::Mix_PlayChannelTimed) Mix_PlayChannelTimed;
    decltype(&::Mix_HaltChannel) Mix_HaltChannel;
    decltype(&::Mix_PlayMusic) Mix_PlayMusic;
    decltype(&::Mix_HaltMusic) Mix_HaltMusic;
    decltype(&::Mix_VolumeMusic) Mix_VolumeMusic;
    decltype(&::Mix_PlayingMusic) Mix_PlayingMusic;
};

#ifdef __ANDROID__
constexpr const char* kMixerLibrary = "libSDL2_mixer.so";
#else
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";
#endif

template <class Function>
bool found(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

// Null, with SDL's reason in its error text, when the library or one of
// its functions is missing.
const Mixer* openMixer() {
    static const std::optional<Mixer> opened = []() -> std::optional<Mixer> {
        void* library = SDL_LoadObject(kMixerLibrary);
        if (!library) return std::nullopt;
        Mixer m{};
        if (found(library, "Mix_Init", m.Mix_Init) && found(library, "Mix_Quit", m.Mix_Quit) &&
            found(library, "Mix_OpenAudio", m.Mix_OpenAudio) &&
            found(library, "Mix_CloseAudio", m.Mix_CloseAudio) &&
            found(library, "Mix_AllocateChannels", m.Mix_AllocateChannels) &&
            found(library, "Mix_LoadWAV_RW", m.Mix_LoadWAV_RW) &&
            found(library, "Mix_LoadMUS_RW", m.Mix_LoadMUS_RW) &&
            found(library, "Mix_FreeChunk", m.Mix_FreeChunk) &&
            found(library, "Mix_FreeMusic", m.Mix_FreeMusic) &&
            found(library, "Mix_PlayChannelTimed", m.Mix_PlayChannelTimed) &&
            found(library, "Mix_HaltChannel", m.Mix_HaltChannel) &&
            found(library, "Mix_PlayMusic", m.Mix_PlayMusic) &&
            found(library, "Mix_HaltMusic", m.Mix_HaltMusic) &&
            found(library, "Mix_VolumeMusic", m.Mix_VolumeMusic) &&
            found(library, "Mix_PlayingMusic", m.Mix_PlayingMusic))
            return m;
        SDL_UnloadObject(library);
        return std::nullopt;
    }();
    return opened ? &*opened : nullptr;
}

// Only called once open() has found the library.
const Mixer& mixer() {
    return *openMixer();
}

struct MusicDeleter {
    void operator()(Mix_Music* music) const { mixer().Mix_FreeMusic(music); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { mixer().Mix_FreeChunk(chunk); }
};

// Opens the device; false with SDL's reason left in its error text. When
// no device opens, the audio subsystem stays up until SDL_Quit: shutting it
// down waits for its device-watching thread to wake, up to 100 ms of a
// frozen start on a machine without sound.
bool openDevice() {
    QuietStandardError quiet;
    if (!openMixer() || SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    mixer().Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (mixer().Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) == 0) return true;
    mixer().Mix_Quit();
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
        mixer().Mix_HaltChannel(-1);
        mixer().Mix_HaltMusic();
        music.reset();
        effects.clear();
        mixer().Mix_CloseAudio();
        mixer().Mix_Quit();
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
                Mix_Chunk* chunk = mixer().Mix_LoadWAV_RW(file, 0);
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
    mixer().Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(std::make_unique<Impl>()));
}

void SdlMixerBackend::playMusic(const std::string& path, bool loop) {
    mixer().Mix_HaltMusic();
    impl_->music.reset(
        loadSound<Mix_Music>(path, [](SDL_RWops* file) { return mixer().Mix_LoadMUS_RW(file, 1); }));
    if (impl_->music) mixer().Mix_PlayMusic(impl_->music.get(), loop ? -1 : 1);
}

void SdlMixerBackend::setMusicVolume(float volume) {
    mixer().Mix_VolumeMusic(static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

int SdlMixerBackend::playEffect(const std::string& path, bool loop) {
    Mix_Chunk* chunk = impl_->effect(path);
    return chunk ? mixer().Mix_PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1) : -1;
}

void SdlMixerBackend::stopAllEffects() {
    mixer().Mix_HaltChannel(-1);
}

bool SdlMixerBackend::isPlayingMusic() const {
    return mixer().Mix_PlayingMusic() != 0;
}

}  // namespace engine
