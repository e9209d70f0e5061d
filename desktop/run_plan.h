#pragma once

#include <cstdio>
#include <optional>

#include "desktop/command_line.h"
#include "desktop/game_host.h"
#include "desktop/script.h"
#include "desktop/script_recorder.h"
#include "desktop/script_runner.h"
#include "engine/base/trace.h"
#include "engine/director/director.h"

namespace desktop {

// What a run needs once the command line has been read and checked; both
// the window and the headless mode start from it.
struct RunPlan {
    ProgramOptions options;
    std::optional<Script> script;
    engine::Trace::Sink traceSink;
    std::FILE* err = stderr;
    ScriptRecorder* recorder = nullptr;  // --record
    // Why the writable folder cannot be used, or empty; play goes on unsaved.
    std::string writableProblem;
    // What the script's "# args:" line asks for that the run lacks.
    std::string missingArgs;
    engine::Trace::Sink remarkSink;      // what the game made of a touch, for the readable log
    engine::Trace::Wants traceWants;     // what traceSink reads; null: every event
};

// The engine's set-up for the plan; the caller adds renderer and audio.
engine::EngineConfig engineConfigFor(const RunPlan& plan);
HostOptions hostOptionsFor(const RunPlan& plan);
ScriptRunner scriptRunnerFor(const RunPlan& plan, engine::HostedGame& game);
// The exit status for how a script ended; failures are reported on err.
int exitStatusFor(const ScriptRunner::Next& end, std::FILE* err);
// Before the engine goes: settings that never reached the disk are said
// once more, at the end where the player looks, and make the run a failure.
int statusAfterSettings(const RunPlan& plan, int status);

inline constexpr int kExitFailure = 1;
inline constexpr int kExitBadInput = 2;

}  // namespace desktop
