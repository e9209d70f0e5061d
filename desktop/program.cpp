#include "desktop/program.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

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
        status = statusAfterSettings(status, plan.err);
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
    if (options.scriptFile) {
        auto text = readScript(*options.scriptFile);
        if (text.index() == 1) return badInput(err, std::get<1>(text));
        auto script = parseScript(std::get<0>(text), *options.scriptFile);
        if (auto* error = std::get_if<ScriptError>(&script)) return badInput(err, error->message);
        plan.script = std::get<Script>(std::move(script));
    }
    fs::create_directories(options.writable, fsError);
    if (!fs::is_directory(options.writable, fsError)) {
        std::fprintf(err, "pocket-clinic: cannot use %s as the writable folder\n", options.writable.c_str());
        return kExitFailure;
    }

    FilePtr traceFile;
    std::string traceName = "the log to standard output";
    if (options.traceTarget && *options.traceTarget != "-") {
        traceFile.reset(std::fopen(options.traceTarget->c_str(), "w"));
        if (!traceFile) {
            return badInput(
                err, "cannot write the trace to " + *options.traceTarget + ": " + std::strerror(errno));
        }
        traceName = "the trace to " + *options.traceTarget;
    } else if (options.traceTarget) {
        traceName = "the trace to standard output";
    }
    const LineOutput trace(traceFile ? traceFile.get() : out);
    plan.traceSink = options.traceTarget ? trace.rawTraceSink() : trace.readableTraceSink();
    // The JSON trace records only what the game does; the readable log also says what it made of a touch.
    if (!options.traceTarget) plan.remarkSink = trace.readableTraceSink();

    FilePtr recordFile;
    std::optional<ScriptRecorder> recorder;
    if (options.recordFile) {
        recordFile.reset(std::fopen(options.recordFile->c_str(), "w"));
        if (!recordFile) {
            return badInput(
                err, "cannot write the record to " + *options.recordFile + ": " + std::strerror(errno));
        }
        recorder.emplace(LineOutput(recordFile.get()));
        recorder->writeHeader(options);
        plan.traceSink = recorder->listeningTo(std::move(plan.traceSink));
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
