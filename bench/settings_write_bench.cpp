// Settings writes: the thirteen keys a launch writes in its first frame,
// saved once at the frame's end against each one saved as it is written
// (the store's way outside the frame loop), side by side in one run; the
// "each_write_over_frame" counter is how many times dearer the latter is.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/key_value_store.h"

namespace {

using Clock = std::chrono::steady_clock;

// Every round changes every key: a write of what the file holds already
// costs the store nothing, and these are to cost a save each.
void writeLaunchKeys(engine::KeyValueStore& store, int round) {
    for (const char* key :
         {"touchState", "soundState", "effectState", "firstStart", "scaleY", "bannerAllowed", "isAdLoaded"})
        store.setBool(key, round % 2 == 0);
    for (const char* key : {"adData", "useCase", "load", "show", "cLevel"}) store.setInt(key, round);
    store.setString("adImagePath", round % 2 == 0 ? "NULL" : "");
}

double secondsOf(Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

void BM_SettingsWritesOfALaunchFrame(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "pocket-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    {
        engine::KeyValueStore frame(folder + "/frame.json", nullptr);
        engine::KeyValueStore eachWrite(folder + "/each.json", nullptr);
        frame.holdWrites(true);
        Clock::duration frameTime{}, eachWriteTime{};
        int round = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            writeLaunchKeys(frame, round);
            frame.flush();
            const auto framed = Clock::now();
            state.PauseTiming();
            writeLaunchKeys(eachWrite, round);
            eachWriteTime += Clock::now() - framed;
            state.ResumeTiming();
            frameTime += framed - start;
            ++round;
        }
        const double rounds = static_cast<double>(state.iterations());
        state.counters["frame_ms"] = secondsOf(frameTime) * 1e3 / rounds;
        state.counters["each_write_ms"] = secondsOf(eachWriteTime) * 1e3 / rounds;
        state.counters["each_write_over_frame"] = secondsOf(eachWriteTime) / secondsOf(frameTime);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SettingsWritesOfALaunchFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
