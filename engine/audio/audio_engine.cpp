/*
 * Takes the game's sound requests to a backend. A file request is recorded as a lookup and traced
 * before its name is resolved, so names that lead nowhere show up too. Without a backend from the
 * caller a recording one stands in, so backend_ is not null once constructed.
 */
#include "engine/audio/audio_engine.h"

#include <jansson.h>

#include "engine/base/lookups.h"
#include "engine/base/trace.h"
#include "engine/platform/file_system.h"

namespace engine {

namespace {

json_t* playFields(std::string_view file, bool loop) {
    // The "o" format takes over the reference from jsonText(), so it is not released here.
    return json_pack("{s:o,s:b}", "file", jsonText(file), "loop", loop);
}

}  // namespace

void RecordingAudioBackend::playMusic(const std::string& path, bool loop) {
    music_ = path;
    musicLoop_ = loop;
}

int RecordingAudioBackend::playEffect(const std::string& path, bool loop) {
    playing_.push_back({path, loop});
    // The id is the new length of the list: the first effect gets 1, and counting starts over
    // after stopAllEffects().
    return static_cast<int>(playing_.size());
}

AudioEngine::AudioEngine(const FileSystem& files, Trace& trace, std::unique_ptr<AudioBackend> backend)
    : files_(files),
      trace_(trace),
      backend_(backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
    lookups::file(Lookup::Kind::Music, file);
    trace_.emit("music", playFields(file, loop));
    // An unresolved name does not reach the backend, so music already playing goes on.
    if (const auto path = files_.resolve(file)) backend_->playMusic(*path, loop);
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Kept as given, even outside 0 to 1; the SDL backend clamps its own copy.
    volume_ = volume;
    trace_.emit("musicVolume", json_pack("{s:f}", "value", static_cast<double>(volume)));
    backend_->setMusicVolume(volume);
}

// Pitch, pan and gain are accepted for the game's calls; no backend varies them.
int AudioEngine::playEffect(std::string_view file, bool loop, float, float, float) {
    lookups::file(Lookup::Kind::Sound, file);
    trace_.emit("sound", playFields(file, loop));
    const auto path = files_.resolve(file);
    return path ? backend_->playEffect(*path, loop) : 0;
}

void AudioEngine::stopAllEffects() {
    trace_.emit("stopEffects", nullptr);
    backend_->stopAllEffects();
}

}  // namespace engine
