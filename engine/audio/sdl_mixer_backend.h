#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"

namespace engine {

// Plays music and effects through SDL2_mixer. A file that is missing or
// cannot be decoded plays nothing (one log line); nothing fails.
class SdlMixerBackend : public AudioBackend {
public:
    // Null, after one log line, when no sound device can be opened.
    static std::unique_ptr<SdlMixerBackend> open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    void playMusic(const std::string& path, bool loop) override;
    void setMusicVolume(float volume) override;
    // The mixer channel, or -1 when nothing plays.
    int playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override;
    bool isPlayingMusic() const;
    // Empty when the file decodes as music (or an effect) would be played;
    // else why not. Nothing is played or kept.
    std::string decodeProblem(const std::string& path, bool music) const;

private:
    struct Impl;
    explicit SdlMixerBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
