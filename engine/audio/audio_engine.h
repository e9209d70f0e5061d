#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileSystem;
class Trace;

// What actually makes sound. Names are already resolved to paths; an
// unplayable file plays nothing and is not an error.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual int playEffect(const std::string& path, bool loop) = 0;
    virtual void stopAllEffects() = 0;
};

// Headless: plays nothing, remembers what it was asked.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Effect {
        std::string path;
        bool loop;
    };
    void playMusic(const std::string& path, bool loop) override;
    void setMusicVolume(float volume) override { volume_ = volume; }
    int playEffect(const std::string& path, bool loop) override;
    void stopAllEffects() override { playing_.clear(); }

    const std::string& music() const { return music_; }
    bool musicLoops() const { return musicLoop_; }
    float musicVolume() const { return volume_; }
    // Looping effects stay until stopped; one-shots are kept too, as a log.
    const std::vector<Effect>& playingEffects() const { return playing_; }

private:
    std::string music_;
    bool musicLoop_ = false;
    float volume_ = 1;
    std::vector<Effect> playing_;
};

// The game's audio service: traces each call with the name the game gave,
// resolves it through the search paths and hands it to the backend.
class AudioEngine {
public:
    AudioEngine(const FileSystem& files, Trace& trace, std::unique_ptr<AudioBackend> backend);

    void playBackgroundMusic(std::string_view file, bool loop);
    void setBackgroundMusicVolume(float volume);
    float backgroundMusicVolume() const { return volume_; }
    int playEffect(std::string_view file, bool loop, float pitch = 1, float pan = 0, float gain = 1);
    void stopAllEffects();

    AudioBackend& backend() { return *backend_; }

private:
    const FileSystem& files_;
    Trace& trace_;
    std::unique_ptr<AudioBackend> backend_;
    float volume_ = 1;
};

}  // namespace engine
