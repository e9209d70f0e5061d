// Whole processes, started and waited for as a player's launch is: the
// level 6 play-through from start to exit, and start to the first frame
// against a raw SDL2 program that draws one frame and exits, alternating.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"

extern char** environ;

namespace {

constexpr const char* kOneFrame = "0.0334";  // just over one frame at 30 a second

// Wall seconds from start to exit; negative when it cannot start or fails.
double secondsToRun(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    int status = -1;
    const double seconds = bench::secondsOf([&] {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ) == 0)
            waitpid(child, &status, 0);
    });
    posix_spawn_file_actions_destroy(&quiet);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

// The game headless on the stand-in resources with a fresh writable folder.
std::vector<std::string> headlessGame(std::vector<std::string> more) {
    std::filesystem::remove_all("/tmp/pocket-bench-process/");
    std::vector<std::string> arguments{POCKET_GAME_PROGRAM, "--headless",
                                       "--resources",       POCKET_SOURCE_DIR "/resources",
                                       "--writable",        "/tmp/pocket-bench-process/"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// Game seconds a script lasts: the sum of its waits.
double scriptSeconds(const std::string& path) {
    std::ifstream in(path);
    double seconds = 0;
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("wait ")) seconds += std::stod(line.substr(5));
    return seconds;
}

void BM_Level6PlayThroughWholeProcess(benchmark::State& state) {
    const std::string script = POCKET_SOURCE_DIR "/tools/playthroughs/level6.txt";
    const double gameSeconds = scriptSeconds(script);
    double playSeconds = 0, startSeconds = 0;
    for (auto _ : state) {
        const double play = secondsToRun(headlessGame({"--set", "Unlock5=bool:true", "--script", script}));
        const double start = secondsToRun(headlessGame({"--seconds", kOneFrame}));
        if (play < 0 || start < 0) {
            state.SkipWithError("the program failed");
            break;
        }
        playSeconds += play, startSeconds += start;
    }
    const auto perRun = [&](double seconds) { return seconds * 1e3 / double(state.iterations()); };
    state.counters["game_s"] = gameSeconds;
    state.counters["play_ms"] = perRun(playSeconds);
    state.counters["start_frame_exit_ms"] = perRun(startSeconds);
    state.counters["x_real_time"] =
        playSeconds > 0 ? gameSeconds * double(state.iterations()) / playSeconds : 0;
}
BENCHMARK(BM_Level6PlayThroughWholeProcess)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    double engineSeconds = 0, rawSeconds = 0;
    for (auto _ : state) {
        const double engine = secondsToRun(headlessGame({"--seconds", kOneFrame}));
        const double raw = secondsToRun({POCKET_RAW_FIRST_FRAME_PROGRAM});
        if (engine < 0 || raw < 0) {
            state.SkipWithError("a program failed");
            break;
        }
        engineSeconds += engine, rawSeconds += raw;
    }
    bench::reportSideBySide(state, engineSeconds, rawSeconds);
}
BENCHMARK(BM_StartToFirstFrameHeadless)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
