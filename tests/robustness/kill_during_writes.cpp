// Kills during writes: a play-through killed at a random moment, then the
// game started again. The settings file must read whole and hold every
// value written in a frame that ended before the kill: the state after some
// prefix of the writes the killed run traced, taking in all of those made
// two frames or more before its last trace line.
//
//   kill_during_writes --kills 1000 --seed 7
#include <jansson.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/json_handle.h"
#include "engine/platform/settings_text.h"
#include "tests/robustness/robustness_support.h"
#include "tests/support/playthrough_files.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;

struct StoreWrite {
    double time = 0;
    std::string key;
    engine::SettingValue value;
};

struct TracedRun {
    double lastTime = -1;
    std::vector<StoreWrite> writes;
};

std::string textOf(const json_t* json) {
    const char* text = json_string_value(json);
    return text ? std::string(text, json_string_length(json)) : std::string();
}

// Only whole lines count: the kill may cut the last one.
TracedRun readTrace(const fs::path& path) {
    TracedRun run;
    const std::string text = robustness::readWholeFile(path);
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        const engine::JsonPtr line(json_loadb(text.data() + at, end - at, 0, nullptr));
        if (!line) continue;
        run.lastTime = json_number_value(json_object_get(line.get(), "t"));
        if (textOf(json_object_get(line.get(), "ev")) != "store") continue;
        const json_t* value = json_object_get(line.get(), "value");
        StoreWrite write{run.lastTime, textOf(json_object_get(line.get(), "key")), {}};
        if (json_is_boolean(value))
            write.value = json_is_true(value);
        else if (json_is_integer(value))
            write.value = static_cast<int>(json_integer_value(value));
        else
            write.value = textOf(value);
        run.writes.push_back(std::move(write));
    }
    return run;
}

// Empty when the file on disk is one the killed run may leave.
std::string checkSettings(const fs::path& file, const TracedRun& traced) {
    size_t mustHave = 0;
    while (mustHave < traced.writes.size() &&
           traced.writes[mustHave].time <= traced.lastTime - 2 * kFrame + 1e-6)
        ++mustHave;
    std::error_code missing;
    if (!fs::exists(file, missing)) return mustHave == 0 ? "" : "no settings file, yet writes had been saved";
    const engine::SettingsText read = engine::parseSettingsText(robustness::readWholeFile(file));
    if (!read.whole) return "the settings file is damaged: " + read.problem;
    engine::SettingValues state;
    for (size_t count = 0;; ++count) {
        if (count >= mustHave && state == read.values) return "";
        if (count == traced.writes.size()) break;
        state.insert_or_assign(traced.writes[count].key, traced.writes[count].value);
    }
    return "the settings file holds no state the run went through after its " + std::to_string(mustHave) +
           " saved writes: " + engine::settingsToText(read.values).value_or("?");
}

}  // namespace

int main(int argc, char** argv) {
    const robustness::Options options(argc, argv);
    const uint64_t kills = options.number("kills", 100);
    std::mt19937_64 random(options.number("seed", 1));
    robustness::ScratchFolder scratch("pocket-kill");
    const auto files = testsupport::playthroughFiles();

    // How long each play-through takes to the end, so kills land all over it.
    std::vector<double> durations;
    for (const auto& file : files) {
        robustness::ProgramProcess whole(
            file.headlessArgs(testsupport::sourceResources(), scratch.path() / "whole"),
            scratch.path() / "whole");
        whole.waitUntil(600);
        if (!whole.exitedWith(0)) {
            std::printf("%s does not play through: %s\n", file.path.filename().c_str(),
                        whole.fault().c_str());
            return 1;
        }
        durations.push_back(whole.secondsSinceStart());
        fs::remove_all(scratch.path() / "whole");
    }

    size_t failed = 0;
    for (uint64_t kill = 0; kill < kills; ++kill) {
        const size_t which = random() % files.size();
        const double at = std::uniform_real_distribution<double>(0, durations[which] * 1.05)(random);
        const fs::path folder = scratch.path() / "run";
        fs::remove_all(folder);
        {
            robustness::ProgramProcess run(files[which].headlessArgs(testsupport::sourceResources(), folder),
                                           folder);
            run.waitUntil(at);
            run.kill();
            run.waitUntil(at + 30);
        }
        const TracedRun traced = readTrace(folder / "trace.jsonl");
        std::string problem = checkSettings(folder / "data" / "settings.json", traced);
        if (problem.empty()) {
            // The game starts again on what the kill left, without complaint.
            robustness::ProgramProcess again(
                {"--headless", "--resources", testsupport::sourceResources().string(), "--writable",
                 (folder / "data").string(), "--seconds", "1"},
                folder / "again");
            again.waitUntil(120);
            const std::string log = robustness::readWholeFile(again.errorFile());
            if (!again.exitedWith(0))
                problem = "the game did not start again: " + again.fault();
            else if (log.find("is damaged") != std::string::npos)
                problem = "the restart found the file damaged";
        }
        if (!problem.empty()) {
            ++failed;
            std::printf("FAIL kill %llu: %s at %.3f s (game time %.3f): %s\n",
                        static_cast<unsigned long long>(kill), files[which].path.filename().c_str(), at,
                        traced.lastTime, problem.c_str());
            std::fflush(stdout);
        }
    }
    std::printf("kills during writes: %llu kills, %zu failed\n", static_cast<unsigned long long>(kills),
                failed);
    return failed == 0 ? 0 : 1;
}
