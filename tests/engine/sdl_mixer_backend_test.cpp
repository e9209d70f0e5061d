#include "engine/audio/sdl_mixer_backend.h"

#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/file_system.h"

namespace {

namespace fs = std::filesystem;

void put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A tenth of a second of 8-bit mono silence at 8 kHz.
std::vector<char> shortWave() {
    constexpr std::uint32_t samples = 800;
    std::vector<char> wav;
    const auto text = [&](const char* s) { wav.insert(wav.end(), s, s + 4); };
    text("RIFF");
    put32(wav, 36 + samples);
    text("WAVE");
    text("fmt ");
    put32(wav, 16);
    put32(wav, 1 | (1 << 16));  // PCM, one channel
    put32(wav, 8000);
    put32(wav, 8000);
    put32(wav, 1 | (8 << 16));  // block align 1, 8 bits
    text("data");
    put32(wav, samples);
    wav.insert(wav.end(), samples, static_cast<char>(128));
    return wav;
}

bool mixerLibraryLoaded() {
    const auto named = [](dl_phdr_info* library, std::size_t, void*) {
        return std::string_view(library->dlpi_name).find("libSDL2_mixer") != std::string_view::npos ? 1 : 0;
    };
    return dl_iterate_phdr(named, nullptr) != 0;
}

// Each test runs in a process of its own, so nothing before has opened sound.
TEST(SoundLibrary, IsLoadedOnlyWhenSoundStarts) {
    EXPECT_FALSE(mixerLibraryLoaded()) << "a start that plays nothing loads none of the codecs";
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto backend = engine::SdlMixerBackend::open();
    if (!backend) GTEST_SKIP() << "SDL cannot open even its dummy audio device";
    EXPECT_TRUE(mixerLibraryLoaded());
}

class SdlMixerBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A device that plays into nothing, so the test runs without a sound card.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        folder_ = fs::temp_directory_path() / ("pocket-mixer-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        backend_ = engine::SdlMixerBackend::open();
        if (!backend_) GTEST_SKIP() << "SDL cannot open even its dummy audio device";
    }
    void TearDown() override {
        backend_.reset();
        fs::remove_all(folder_);
    }
    std::string file(const std::string& name, const std::vector<char>& bytes) {
        const auto path = folder_ / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path folder_;
    std::unique_ptr<engine::SdlMixerBackend> backend_;
};

TEST_F(SdlMixerBackendTest, PlaysEffectsAndMusic) {
    // Named as the game names its sounds; the content decides the format.
    const std::string sound = file("selection.mp3", shortWave());
    EXPECT_GE(backend_->playEffect(sound, false), 0);
    EXPECT_GE(backend_->playEffect(sound, true), 0);
    backend_->stopAllEffects();
    backend_->playMusic(sound, true);
    EXPECT_TRUE(backend_->isPlayingMusic());
    backend_->setMusicVolume(0.5f);
    backend_->setMusicVolume(7);  // clamped, not wrapped
}

TEST_F(SdlMixerBackendTest, MissingOrUnplayableFilesPlayNothing) {
    const std::string garbage = file("garbage.mp3", std::vector<char>(300, 'x'));
    // Too short for SDL_mixer to tell its format: the file must still be closed.
    const std::string stub = file("stub.mp3", {'\0', '\0', 'W', 'E', 'b', 'm', 'V', 'K'});
    const std::string missing = (folder_ / "missing.mp3").string();
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(backend_->playEffect(garbage, false), -1);
        EXPECT_EQ(backend_->playEffect(missing, true), -1);
        EXPECT_EQ(backend_->playEffect(stub, false), -1);
        backend_->playMusic(garbage, true);
        EXPECT_FALSE(backend_->isPlayingMusic());
        backend_->playMusic(missing, false);
        EXPECT_FALSE(backend_->isPlayingMusic());
    }
    backend_->stopAllEffects();
}

// Headers SDL_mixer believes: a channel count its music reader keeps in a
// byte (0 or 256 divide by zero), a data chunk claiming gigabytes it
// allocates before reading. Refused before it sees them.
TEST_F(SdlMixerBackendTest, AWaveWhoseHeaderLiesPlaysNothing) {
    const auto patched = [](std::size_t at, std::vector<char> bytes) {
        std::vector<char> wave = shortWave();
        std::copy(bytes.begin(), bytes.end(), wave.begin() + static_cast<std::ptrdiff_t>(at));
        return wave;
    };
    const std::vector<std::vector<char>> lies = {
        patched(22, {0, 0}),                            // no channels
        patched(22, {0, 1}),                            // 256 channels
        patched(40, {'\x66', '\xff', '\xff', '\xff'}),  // data of 4 GB
        patched(16, {'\x10', '\x00', '\x00', '\x40'}),  // a format chunk of 1 GB
    };
    for (std::size_t i = 0; i < lies.size(); ++i) {
        SCOPED_TRACE(i);
        const std::string sound = file("lie" + std::to_string(i) + ".mp3", lies[i]);
        EXPECT_EQ(backend_->playEffect(sound, false), -1);
        backend_->playMusic(sound, false);
        EXPECT_FALSE(backend_->isPlayingMusic());
    }
}

// A damaged card can show a file of gigabytes, and an effect is decoded
// whole: a wave that claims all of it must not be read.
TEST_F(SdlMixerBackendTest, ASoundLargerThanAnyTheGameShipsPlaysNothing) {
    std::vector<char> wave = shortWave();
    const std::string sound = file("huge.mp3", wave);
    fs::resize_file(sound, engine::kLargestResourceFile + 1);  // silence to the end, sparse on disk
    EXPECT_EQ(backend_->playEffect(sound, false), -1);
    backend_->playMusic(sound, false);
    EXPECT_FALSE(backend_->isPlayingMusic());
}

}  // namespace
