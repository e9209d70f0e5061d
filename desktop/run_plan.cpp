/*
 * Turns a RunPlan into what a run starts from, and a run's outcome into an exit status. The first
 * three functions only pass on fields of the plan. The last two go in order: the status from
 * exitStatusFor can be handed on to statusAfterSettings, which needs the Director still alive.
 */
#include "desktop/run_plan.h"

namespace desktop {

engine::EngineConfig engineConfigFor(const RunPlan& plan) {
    engine::EngineConfig config;
    config.resourceRoot = plan.options.resources;
    config.writableFolder = plan.options.writable;
    config.frameSizePixels = plan.options.frameSize;
    config.traceSink = plan.traceSink;
    config.traceWants = plan.traceWants;
    config.remarkSink = plan.remarkSink;
    return config;
}

HostOptions hostOptionsFor(const RunPlan& plan) {
    HostOptions host;
    host.settings = plan.options.settings;
    host.frameSize = plan.options.frameSize;
    return host;
}

ScriptRunner scriptRunnerFor(const RunPlan& plan, engine::HostedGame& game) {
    // A plan without a script gives a runner with no commands and an empty source name.
    return ScriptRunner(plan.script.value_or(Script{}), plan.options.scriptFile.value_or(""), game,
                        plan.missingArgs);
}

int exitStatusFor(const ScriptRunner::Next& end, std::FILE* err) {
    using What = ScriptRunner::Next::What;
    if (end.what == What::End || end.what == What::Frames) return 0;
    std::fprintf(err, "pocket-clinic: %s\n", end.error.c_str());
    return end.what == What::BadScript ? kExitBadInput : kExitFailure;
}

int statusAfterSettings(const RunPlan& plan, int status) {
    engine::KeyValueStore& store = engine::Director::get().store();
    // Flushed first, so the reason read next takes in this last attempt to save.
    store.flush();
    if (store.unsavedReason().empty()) return status;
    // The folder's own trouble says more than the file's "Not a directory".
    const std::string& reason = plan.writableProblem.empty() ? store.unsavedReason() : plan.writableProblem;
    std::fprintf(plan.err, "pocket-clinic: settings not saved to %s (%s): progress was not kept\n",
                 store.filePath().c_str(), reason.c_str());
    // An earlier failure keeps its number: 2 stays 2, while 0 becomes 1.
    return status != 0 ? status : kExitFailure;
}

}  // namespace desktop
