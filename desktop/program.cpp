#include "desktop/program.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include "desktop/args_line.h"
#include "desktop/resource_check.h"
#include "desktop/run_plan.h"
#include "desktop/trace_output.h"
#include "desktop/window_mode.h"
#include "engine/platform/file_system.h"

namespace desktop {

namespace {

namespace fs = std::filesystem;

// Far beyond any session written by hand or recorded; a file this size is
// the wrong file, and reading it whole would cost the memory.
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

int badInput(std::FILE* err, const std::string& message) {
    std::fprintf(err, "pocket-clinic: %s\n", message.c_str());
    return kExitBadInput;
}

// Output is one rule whenever it fails: opened or written, exit 1.
int cannotOpen(std::FILE* err, const std::string& what) {
    std::fprintf(err, "pocket-clinic: cannot write %s: %s\n", what.c_str(), std::strerror(errno));
    return kExitFailure;
}

// Makes the folder the settings and photos go to; why it cannot be used,
// or empty. Only the default's whole path is made: a folder given by hand
// that is missing further up is a typo, not a place to fill with folders.
std::string prepareWritableFolder(const ProgramOptions& options) {
    const fs::path folder(options.writable);
    std::error_code error;
    if (fs::exists(folder, error) && !fs::is_directory(folder, error)) return "it is a file";
    if (options.writableGiven) {
        fs::create_directory(folder, error);
    } else {
        fs::create_directories(folder, error);
    }
    if (error) return error.message();
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
    return "";
}

// The script's text, or why it cannot be read.
std::variant<std::string, std::string> readScript(const std::string& path) {
    using Result = std::variant<std::string, std::string>;
    const auto problem = [&](const std::string& why) {
        return Result(std::in_place_index<1>, "cannot read the script " + path + ": " + why);
    };
    std::error_code error;
    if (fs::is_directory(path, error)) return problem("it is a folder");
    // Bounded as it is read: a pipe or a device has no size to ask first.
    auto read = engine::readUpTo(path, kMaxScriptBytes);
    if (read.tooLarge) return problem("it is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MB");
    if (read.error != 0) return problem(std::strerror(read.error));
    return Result(std::in_place_index<0>, std::move(read.bytes));
}

int runHeadless(const RunPlan& plan) {
    if (plan.options.bannerPixels) {
        std::fprintf(plan.err, "pocket-clinic: --banner is for the window; headless, only scripts answer\n");
    }
    engine::Director::reset(engineConfigFor(plan));
    int status = 0;
    {
        GameHost host(hostOptionsFor(plan));
        RecordedGame game(host, plan.recorder);
        if (!host.start()) {
            std::fprintf(plan.err, "pocket-clinic: the game did not start\n");
            status = kExitFailure;
        } else if (plan.script) {
            status = exitStatusFor(scriptRunnerFor(plan, game).runToEnd(), plan.err);
        } else {
            const long frames = GameHost::framesFor(plan.options.seconds.value_or(kDefaultSeconds));
            for (long frame = 0; frame < frames; ++frame) game.step();
        }
        status = statusAfterSettings(plan, status);
    }
    engine::Director::reset();
    return status;
}

// Closes the file, if any; a line that did not get out, or a close that
// failed, is said once and makes the run a failure.
int statusAfterOutput(int status, const std::string& name, int writeError, FilePtr file, std::FILE* err) {
    if (file && std::fclose(file.release()) != 0 && writeError == 0) writeError = errno;
    if (writeError == 0) return status;
    std::fprintf(err, "pocket-clinic: cannot write %s: %s\n", name.c_str(), std::strerror(writeError));
    return status != 0 ? status : kExitFailure;
}

// Help and version go where the user looks; a failure to get them there is one.
int print(const std::string& text, std::FILE* out, std::FILE* err) {
    if (std::fputs(text.c_str(), out) >= 0 && std::fflush(out) == 0) return 0;
    std::fprintf(err, "pocket-clinic: cannot write to standard output: %s\n", std::strerror(errno));
    return kExitFailure;
}

}  // namespace

int runProgram(const std::vector<std::string>& args, const std::string& defaultResources, std::FILE* out,
               std::FILE* err) {
    ProgramOptions defaults;
    defaults.resources = defaultResources;
    defaults.writable = defaultWritableFolder();
    auto parsed = parseCommandLine(args, std::move(defaults));
    if (auto* error = std::get_if<CommandLineError>(&parsed)) return badInput(err, error->message);
    RunPlan plan{std::get<ProgramOptions>(std::move(parsed)), std::nullopt, nullptr, err};
    const ProgramOptions& options = plan.options;
    if (options.help) return print(usage(), out, err);
    if (options.version) return print("pocket-clinic " POCKET_VERSION "\n", out, err);

    std::error_code fsError;
    if (!fs::is_directory(options.resources, fsError)) {
        return badInput(err, "no resources folder at " + options.resources);
    }
    if (options.checkResources) {
        if (!options.checkResources->empty() && !fs::is_directory(*options.checkResources, fsError))
            return badInput(err, "--check-resources: no folder at " + *options.checkResources);
        return checkResources(options, POCKET_PLAYTHROUGHS, out, err);
    }
    if (options.scriptFile) {
        auto text = readScript(*options.scriptFile);
        if (text.index() == 1) return badInput(err, std::get<1>(text));
        auto script = parseScript(std::get<0>(text), *options.scriptFile);
        if (auto* error = std::get_if<ScriptError>(&script)) return badInput(err, error->message);
        plan.script = std::get<Script>(std::move(script));
        plan.missingArgs = missingArgs(std::get<0>(text), options);
    }
    for (const auto& warning : options.warnings) std::fprintf(err, "pocket-clinic: %s\n", warning.c_str());
    plan.writableProblem = prepareWritableFolder(options);
    if (!plan.writableProblem.empty()) {
        std::fprintf(err, "pocket-clinic: cannot use %s as the writable folder (%s): play goes on, unsaved\n",
                     options.writable.c_str(), plan.writableProblem.c_str());
    }

    FilePtr traceFile;
    std::string traceName = "the log to standard output";
    if (options.traceTarget && *options.traceTarget != "-") {
        traceFile.reset(std::fopen(options.traceTarget->c_str(), "w"));
        if (!traceFile) return cannotOpen(err, "the trace to " + *options.traceTarget);
        traceName = "the trace to " + *options.traceTarget;
    } else if (options.traceTarget) {
        traceName = "the trace to standard output";
    }
    const LineOutput trace(traceFile ? traceFile.get() : out);
    plan.traceSink = options.traceTarget ? trace.rawTraceSink() : trace.readableTraceSink();
    if (!options.traceTarget) plan.traceWants = readableEvent;
    // The JSON trace records only what the game does; the readable log also says what it made of a touch.
    if (!options.traceTarget) plan.remarkSink = trace.readableTraceSink();

    FilePtr recordFile;
    std::optional<ScriptRecorder> recorder;
    if (options.recordFile) {
        recordFile.reset(std::fopen(options.recordFile->c_str(), "w"));
        if (!recordFile) return cannotOpen(err, "the record to " + *options.recordFile);
        recorder.emplace(LineOutput(recordFile.get()));
        recorder->writeHeader(options);
        plan.traceSink = recorder->listeningTo(std::move(plan.traceSink));
        plan.traceWants = engine::alsoWanting(std::move(plan.traceWants), "fromJava");
        plan.recorder = &*recorder;
    }

    const auto windowStatus = options.headless ? std::nullopt : runInWindow(plan);
    int status = windowStatus ? *windowStatus : runHeadless(plan);
    status = statusAfterOutput(status, traceName, trace.error(), std::move(traceFile), err);
    if (recorder) {
        status = statusAfterOutput(status, "the record to " + *options.recordFile, recorder->error(),
                                   std::move(recordFile), err);
    }
    return status;
}

}  // namespace desktop
