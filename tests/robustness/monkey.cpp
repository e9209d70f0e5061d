// The seeded monkey: from a random point of a known play-through, random
// events over whatever screen the game shows, under the sanitizers. Each
// run is repeatable from its seed; --script FILE writes the run as a
// pocket-clinic script, line by line, so even a crash leaves it behind
// (each run starts the file afresh).
//
//   monkey --seed 1 --events 2000 --events-per-run 400
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>

#include "desktop/command_line.h"
#include "desktop/game_host.h"
#include "desktop/run_plan.h"
#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "engine/director/director.h"
#include "tests/robustness/random_player.h"
#include "tests/robustness/robustness_support.h"
#include "tests/support/playthrough_files.h"

namespace {

using robustness::RandomPlayer;
using What = desktop::ScriptRunner::Next::What;

// The first `count` commands of a play-through, as its own lines.
std::string firstCommands(const std::string& text, uint64_t count) {
    // Works on raw lines, so comments and blank lines among the kept commands come along with
    // them. With a count of 2, the lines "# a", "tap 1 1", "", "wait 1", "up 1 1" give the first
    // four. A count of 0 keeps nothing, not even leading comments.
    std::string kept;
    size_t at = 0;
    while (count > 0 && at < text.size()) {
        // A last line without a line break ends at the size of the text. The cursor then lands one
        // past the end and the loop stops.
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        kept += line + "\n";
        if (!line.empty() && line[0] != '#') --count;
        at = end + 1;
    }
    return kept;
}

// The text has to parse: std::get throws when parseScript hands back an error instead of a script.
uint64_t commandCount(const std::string& text) {
    const auto parsed = desktop::parseScript(text, "count");
    return std::get<desktop::Script>(parsed).commands.size();
}

// One run from one seed, meant for a single call of play. A second call would carry on from where
// the generator stopped, and the seed alone would no longer repeat it.
class MonkeyRun {
public:
    MonkeyRun(uint64_t seed, const std::string& resources, const std::string& scriptFile)
        : player_(seed), seed_(seed), resources_(resources), scriptFile_(scriptFile) {}

    // False, with the reason on standard error, when the game failed.
    bool play(uint64_t events) {
        const auto files = testsupport::playthroughFiles();
        // Every random choice of the run comes from player_, in a fixed order: the play-through,
        // the length of its prefix, then the events. An extra draw or a changed order makes old
        // seeds mean other runs.
        const auto& start = files[player_.below(files.size())];
        // The added 1 lets the prefix be anything from no commands at all up to the whole
        // play-through.
        const uint64_t prefix = player_.below(commandCount(start.text) + 1);
        std::fprintf(stderr, "monkey: seed %llu: %s, its first %llu commands, then %llu events\n",
                     static_cast<unsigned long long>(seed_), start.path.filename().c_str(),
                     static_cast<unsigned long long>(prefix), static_cast<unsigned long long>(events));
        // The time limit grows with the work: 400 events get 120 + 40 = 160 seconds. It covers the
        // start, the prefix and the teardown as well, and is called off only after the last reset.
        robustness::abortIfStillRunningAfter(120 + events / 10, "monkey seed " + std::to_string(seed_));

        // record only appends, so the lines of an earlier run would otherwise stay in front of
        // this one's.
        if (!scriptFile_.empty()) std::remove(scriptFile_.c_str());
        // The play-through's own arguments go into the script as a comment line, while the game
        // gets them through args below.
        std::string argsLine = "# args:";
        for (const auto& arg : start.args) argsLine += " " + arg;
        record(argsLine + "\n");
        robustness::ScratchFolder writable("pocket-monkey");
        std::vector<std::string> args{"--headless", "--resources", resources_, "--writable",
                                      writable.path().string()};
        args.insert(args.end(), start.args.begin(), start.args.end());
        auto parsed = desktop::parseCommandLine(args, desktop::ProgramOptions{});
        desktop::RunPlan plan{std::get<desktop::ProgramOptions>(std::move(parsed)), desktop::Script{},
                              nullptr, stderr};
        // The host is made only after the director is set up from the plan.
        engine::Director::reset(desktop::engineConfigFor(plan));
        bool ok = true;
        {
            // The inner block makes the runner and then the host go away before the director is
            // reset below.
            desktop::GameHost host(desktop::hostOptionsFor(plan));
            ok = host.start();
            desktop::ScriptRunner runner = desktop::scriptRunnerFor(plan, host);
            // The prefix goes through perform like any event, so it is recorded too. A failed
            // start skips it and the events after it.
            ok = ok && perform(runner, host,
                               "# from " + start.path.filename().string() + "\n" +
                                   firstCommands(start.text, prefix));
            // The names are gathered anew before each event, since the one before may have changed
            // the screen. An event is one call of next and can be several script lines.
            for (uint64_t i = 0; ok && i < events; ++i)
                ok = perform(runner, host, player_.next(robustness::addressableNames()));
        }
        engine::Director::reset();
        ::alarm(0);
        return ok;
    }

private:
    // Runs one piece of script to its end on the runner that all pieces of the run share. False
    // means the reader refused the lines or the runner stopped on an error.
    bool perform(desktop::ScriptRunner& runner, desktop::GameHost& host, const std::string& lines) {
        // Recorded before it is parsed or run, so the lines that bring the game down are already
        // in the file.
        record(lines);
        auto parsed = desktop::parseScript(lines, "monkey");
        if (auto* error = std::get_if<desktop::ScriptError>(&parsed)) {
            std::fprintf(stderr, "monkey: seed %llu wrote a line the script reader refuses: %s\n",
                         static_cast<unsigned long long>(seed_), error->message.c_str());
            return false;
        }
        runner.append(std::get<desktop::Script>(parsed));
        // The runner works through commands until it needs frames to pass; the host steps that
        // many and the runner goes on. End means the appended lines are used up, and anything else
        // is an error.
        for (;;) {
            const auto next = runner.runUntilWait();
            if (next.what == What::End) return true;
            if (next.what != What::Frames) {
                std::fprintf(stderr, "monkey: seed %llu: %s\n", static_cast<unsigned long long>(seed_),
                             next.error.c_str());
                return false;
            }
            host.stepFrames(next.frames);
        }
    }

    void record(const std::string& lines) {
        if (scriptFile_.empty()) return;
        // The file is opened, flushed and closed again for each piece, so nothing waits in this
        // process's buffers when it dies.
        std::ofstream(scriptFile_, std::ios::app) << lines << std::flush;
    }

    RandomPlayer player_;
    uint64_t seed_;
    std::string resources_;
    std::string scriptFile_;
};

}  // namespace

int main(int argc, char** argv) {
    const robustness::Options options(argc, argv);
    const uint64_t seed = options.number("seed", 1);
    const uint64_t events = options.number("events", 1000);
    // At least 1, since runs of 0 events would never bring done up to events.
    const uint64_t perRun = std::max<uint64_t>(1, options.number("events-per-run", 500));
    const std::string resources = options.text("resources", testsupport::sourceResources().string());
    const std::string scriptFile = options.text("script", "");

    uint64_t done = 0;
    // Each run takes the next seed, and the last one takes what is left: 1000 events at 300 a run
    // from seed 1 are 300, 300, 300 and 100 with seeds 1 to 4.
    for (uint64_t run = 0; done < events; ++run) {
        const uint64_t count = std::min(perRun, events - done);
        // Stops at the first failed run, which leaves the script file holding that run and not a
        // later one.
        if (!MonkeyRun(seed + run, resources, scriptFile).play(count)) return 1;
        done += count;
    }
    std::printf("monkey: %llu events from seed %llu, nothing broke\n", static_cast<unsigned long long>(done),
                static_cast<unsigned long long>(seed));
    return 0;
}
