/*
 * Checks that the audio engine traces each request under the name it was given, while the backend
 * is handed the file that name resolves to. The fixture creates real files in a temporary folder,
 * points the file system at them, and puts in a backend that records what it is told to play. Each
 * test calls the engine, then compares the trace lines with the recorder's state.
 */
#include "engine/audio/audio_engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/trace.h"
#include "engine/platform/file_system.h"

namespace {

namespace fs = std::filesystem;

// Sounds under "sounds", reached through the search path as the game names them.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes that run at the same time out of each other's
        // folder.
        root_ = fs::temp_directory_path() / ("pocket-audio-" + std::to_string(::getpid()));
        fs::create_directories(root_ / "sounds");
        for (const char* name : {"bg.mp3", "selection.mp3"}) std::ofstream(root_ / "sounds" / name) << name;
        files_.setResourceRoot(root_.string());
        files_.addSearchPath("sounds");
        trace_.setSink([this](const std::string& line) { lines_.push_back(line); });
        // A fixed clock lets the tests compare whole trace lines, time included.
        trace_.setClock([] { return 1.0; });
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        // The pointer has to be taken before the move, which leaves `backend` empty. From then on
        // the audio engine owns the recorder, so `recorder_` is valid only as long as `audio_` is.
        recorder_ = backend.get();
        audio_ = std::make_unique<engine::AudioEngine>(files_, trace_, std::move(backend));
    }
    void TearDown() override { fs::remove_all(root_); }
    std::string sound(const char* name) const { return (root_ / "sounds" / name).string(); }

    fs::path root_;
    engine::FileSystem files_;
    engine::Trace trace_;
    std::vector<std::string> lines_;
    engine::RecordingAudioBackend* recorder_ = nullptr;
    // Declared last and therefore destroyed first, while the file system and trace given to it
    // still exist.
    std::unique_ptr<engine::AudioEngine> audio_;
};

TEST_F(AudioEngineTest, MusicIsTracedUnderTheGivenNameAndPlayedFromTheResolvedFile) {
    audio_->playBackgroundMusic("bg.mp3", true);
    audio_->setBackgroundMusicVolume(1);
    audio_->setBackgroundMusicVolume(0);
    EXPECT_EQ(lines_, (std::vector<std::string>{R"({"t":1.000,"ev":"music","file":"bg.mp3","loop":true})",
                                                R"({"t":1.000,"ev":"musicVolume","value":1.0})",
                                                R"({"t":1.000,"ev":"musicVolume","value":0.0})"}));
    EXPECT_EQ(recorder_->music(), sound("bg.mp3"));
    EXPECT_TRUE(recorder_->musicLoops());
    EXPECT_EQ(recorder_->musicVolume(), 0.0f);
    EXPECT_EQ(audio_->backgroundMusicVolume(), 0.0f);
}

TEST_F(AudioEngineTest, EffectsPlayUntilStopped) {
    // Two ways to name a file: this one is found from the resource root, the next through the
    // "sounds" search path. Both resolve into the same folder.
    audio_->playEffect("sounds/selection.mp3", false);
    audio_->playEffect("bg.mp3", true);
    ASSERT_EQ(recorder_->playingEffects().size(), 2u);
    EXPECT_EQ(recorder_->playingEffects()[0].path, sound("selection.mp3"));
    EXPECT_FALSE(recorder_->playingEffects()[0].loop);
    EXPECT_TRUE(recorder_->playingEffects()[1].loop);

    audio_->stopAllEffects();
    EXPECT_TRUE(recorder_->playingEffects().empty());
    EXPECT_EQ(lines_, (std::vector<std::string>{
                          R"({"t":1.000,"ev":"sound","file":"sounds/selection.mp3","loop":false})",
                          R"({"t":1.000,"ev":"sound","file":"bg.mp3","loop":true})",
                          R"({"t":1.000,"ev":"stopEffects"})"}));
}

TEST_F(AudioEngineTest, AFileThatCannotBeFoundIsTracedButNotPlayed) {
    audio_->playBackgroundMusic("missing.mp3", true);
    // A result of 0 means that no effect was started.
    EXPECT_EQ(audio_->playEffect("missing.mp3", false), 0);
    audio_->playEffect("../outside.mp3", false);
    EXPECT_EQ(recorder_->music(), "");
    EXPECT_TRUE(recorder_->playingEffects().empty());
    // Three requests give three lines, so a request is traced whether or not its file is found.
    EXPECT_EQ(lines_.size(), 3u);
}

}  // namespace
