#include "desktop/script_runner.h"

#include <jansson.h>

#include <memory>

#include "desktop/args_line.h"
#include "desktop/game_host.h"
#include "engine/base/json_handle.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/quiet_standard_error.h"

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;
using What = ScriptRunner::Next::What;

// Nothing to report: go on with the next command.
const ScriptRunner::Next kGoOn{What::Frames, 0, {}};

// While it lives, the engine's log lines go to the trace as ever but not
// to standard error: the caller says the last of them itself, once.
class HeldLog {
public:
    HeldLog() : trace_(engine::Director::get().trace()), inner_(trace_.sink()), innerWants_(trace_.wants()) {
        trace_.setSink(
            [this](const std::string& line) {
                if (line.find(R"("ev":"log")") != std::string::npos) {
                    const engine::JsonPtr event(json_loads(line.c_str(), 0, nullptr));
                    if (const char* text = json_string_value(json_object_get(event.get(), "text")))
                        last_ = text;
                    // The inner sink did not ask for log lines; it gets only what it asked for.
                    if (innerWants_ && !innerWants_("log")) return;
                }
                if (inner_) inner_(line);
            },
            engine::alsoWanting(innerWants_, "log"));
    }
    ~HeldLog() { trace_.setSink(inner_, innerWants_); }
    HeldLog(const HeldLog&) = delete;
    HeldLog& operator=(const HeldLog&) = delete;

    const std::string& last() const { return last_; }

private:
    engine::QuietStandardError quiet_;
    engine::Trace& trace_;
    engine::Trace::Sink inner_;
    engine::Trace::Wants innerWants_;
    std::string last_;
};

}  // namespace

ScriptRunner::ScriptRunner(Script script, std::string sourceName, engine::HostedGame& game,
                           std::string missingArgs)
    : script_(std::move(script)),
      source_(std::move(sourceName)),
      missingArgs_(std::move(missingArgs)),
      game_(game) {}

ScriptRunner::Next ScriptRunner::runUntilWait() {
    while (next_ < script_.commands.size()) {
        const Next next = run(script_.commands[next_++]);
        if (next.what != What::Frames || next.frames > 0) return next;
    }
    return {What::End, 0, {}};
}

ScriptRunner::Next ScriptRunner::runToEnd() {
    while (true) {
        const Next next = runUntilWait();
        if (next.what != What::Frames) return next;
        for (long frame = 0; frame < next.frames; ++frame) game_.step();
    }
}

void ScriptRunner::append(const Script& more) {
    script_.commands.insert(script_.commands.end(), more.commands.begin(), more.commands.end());
}

ScriptRunner::Next ScriptRunner::run(const ScriptCommand& command) {
    switch (command.kind) {
        case Kind::Wait:
            return {What::Frames, GameHost::framesFor(command.seconds), {}};
        case Kind::Down:
            input_.down(command.point);
            return kGoOn;
        case Kind::Move:
            input_.move(command.point);
            return kGoOn;
        case Kind::Up:
            input_.up(command.point);
            return kGoOn;
        case Kind::Tap:
            input_.tap(command.point);
            return kGoOn;
        case Kind::Cancel:
            input_.cancel(command.point);
            return kGoOn;
        case Kind::DownNode:
        case Kind::MoveNode:
        case Kind::UpNode:
        case Kind::TapNode:
        case Kind::CancelNode:
        case Kind::DragNode:
        case Kind::RubNode:
            return touchNode(command);
        case Kind::Java:
            checkJava(command);
            engine::Director::get().bridge().deliverFromJava(command.text);
            return kGoOn;
        case Kind::Background:
            game_.enterBackground();
            return kGoOn;
        case Kind::Foreground:
            game_.enterForeground();
            return kGoOn;
        case Kind::Capture:
            return capture(command);
    }
    return kGoOn;
}

ScriptRunner::Next ScriptRunner::touchNode(const ScriptCommand& command) {
    // Both ends are checked first, so a missing one sends no touch at all.
    for (const auto* path : {&command.path, &command.toPath}) {
        if (!path->empty() && !findNodeByPath(*path)) {
            // A replay without the recorded options meets another scene or a lock.
            const std::string hint = missingArgs_.empty()
                                         ? ""
                                         : "; line 1's " + std::string(kArgsPrefix) + " asks for " +
                                               missingArgs_ + ", which this run was not given";
            return failure(What::BadScript, command, missingNodeReport(*path) + hint);
        }
    }
    const engine::Vec2 at = nodeCentre(command.path).value_or(engine::Vec2{}) + command.point;
    switch (command.kind) {
        case Kind::DownNode:
            input_.down(at);
            break;
        case Kind::MoveNode:
            input_.move(at);
            break;
        case Kind::UpNode:
            input_.up(at);
            break;
        case Kind::TapNode:
            input_.tap(at);
            break;
        case Kind::CancelNode:
            input_.cancel(at);
            break;
        case Kind::DragNode:
            input_.dragNode(command.path, command.toPath, command.moves);
            break;
        default:
            input_.rubNode(command.path, command.toPath, command.moves);
            break;
    }
    return kGoOn;
}

void ScriptRunner::checkJava(const ScriptCommand& command) const {
    // The game drops a message that is not JSON; the log says which line sent it.
    json_error_t error;
    engine::JsonPtr message(json_loadb(command.text.data(), command.text.size(), 0, &error));
    if (!message) {
        engine::log("%s:%d: the java message is not JSON: %s (column %d)", source_.c_str(), command.line,
                    error.text, error.column);
    }
}

ScriptRunner::Next ScriptRunner::capture(const ScriptCommand& command) {
    // Shared, so a callback that came late could still not write to a dead frame.
    auto written = std::make_shared<bool>(false);
    auto& director = engine::Director::get();
    // The writer's log line says why; with the script's line it is the one report.
    const HeldLog log;
    director.captureScreen(command.text, [written](bool ok, const std::string&) { *written = ok; });
    director.renderFrame();
    if (*written) return kGoOn;
    return failure(What::Failed, command, log.last().empty() ? "cannot write " + command.text : log.last());
}

ScriptRunner::Next ScriptRunner::failure(What what, const ScriptCommand& command,
                                         const std::string& message) const {
    return {what, 0, source_ + ":" + std::to_string(command.line) + ": " + message};
}

}  // namespace desktop
