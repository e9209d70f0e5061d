#include "desktop/program.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "desktop/run_plan.h"
#include "desktop/trace_output.h"
#include "desktop/window_mode.h"

namespace desktop {

namespace {

namespace fs = std::filesystem;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

int badInput(std::FILE* err, const std::string& message) {
    std::fprintf(err, "pocket-clinic: %s\n", message.c_str());
    return kExitBadInput;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int runHeadless(const RunPlan& plan) {
    if (plan.options.bannerPixels) {
        std::fprintf(plan.err, "pocket-clinic: --banner is for the window; headless, only scripts answer\n");
    }
    engine::Director::reset(engineConfigFor(plan));
    int status = 0;
    {
        GameHost host(hostOptionsFor(plan));
        if (!host.start()) {
            std::fprintf(plan.err, "pocket-clinic: the game did not start\n");
            status = kExitFailure;
        } else if (plan.script) {
            status = exitStatusFor(scriptRunnerFor(plan, host).runToEnd(), plan.err);
        } else {
            host.stepSeconds(plan.options.seconds);
        }
    }
    engine::Director::reset();
    return status;
}

}  // namespace

int runProgram(const std::vector<std::string>& args, const std::string& defaultResources, std::FILE* out,
               std::FILE* err) {
    ProgramOptions defaults;
    defaults.resources = defaultResources;
    defaults.writable = defaultWritableFolder();
    auto parsed = parseCommandLine(args, std::move(defaults));
    if (auto* error = std::get_if<CommandLineError>(&parsed)) {
        std::fprintf(err, "pocket-clinic: %s\n%s", error->message.c_str(), kUsage);
        return kExitBadInput;
    }
    RunPlan plan{std::get<ProgramOptions>(std::move(parsed)), std::nullopt, nullptr, err};
    const ProgramOptions& options = plan.options;
    if (options.help) {
        std::fputs(kUsage, out);
        return 0;
    }

    std::error_code fsError;
    if (!fs::is_directory(options.resources, fsError)) {
        return badInput(err, "no resources folder at " + options.resources);
    }
    if (options.scriptFile) {
        const auto text = readFile(*options.scriptFile);
        if (!text) return badInput(err, "cannot read the script " + *options.scriptFile);
        auto script = parseScript(*text, *options.scriptFile);
        if (auto* error = std::get_if<ScriptError>(&script)) return badInput(err, error->message);
        plan.script = std::get<Script>(std::move(script));
    }
    fs::create_directories(options.writable, fsError);
    if (!fs::is_directory(options.writable, fsError)) {
        std::fprintf(err, "pocket-clinic: cannot use %s as the writable folder\n", options.writable.c_str());
        return kExitFailure;
    }

    FilePtr traceFile;
    if (!options.traceTarget) {
        plan.traceSink = readableTraceSink(out);
    } else if (*options.traceTarget == "-") {
        plan.traceSink = rawTraceSink(out);
    } else {
        traceFile.reset(std::fopen(options.traceTarget->c_str(), "w"));
        if (!traceFile) return badInput(err, "cannot write the trace to " + *options.traceTarget);
        plan.traceSink = rawTraceSink(traceFile.get());
    }

    if (!options.headless) {
        if (const auto status = runInWindow(plan)) return *status;
    }
    return runHeadless(plan);
}

}  // namespace desktop
