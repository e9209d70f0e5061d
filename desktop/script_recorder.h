#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/command_line.h"
#include "desktop/trace_output.h"
#include "engine/base/geometry.h"
#include "engine/base/trace.h"
#include "engine/events/touch.h"
#include "engine/platform/host_input.h"

namespace engine {
class Node;
}

namespace desktop {

// Where a touch at a point is written: on the front-most shown named node
// under it (by global z, then drawing order; never an effect, the hint hand
// or a tool marker), as a PATH that finds that very node and the exact offset from
// its centre; nothing when no named node is there or none can be named so
// that a replay lands on the same point.
struct NodeTouch {
    std::string path;
    engine::Vec2 offset;
};
struct Dragging {
    const engine::Node* tool = nullptr;  // following the finger: looked through
    bool toZone = false;                 // a target zone ("dummy" + k) under the finger comes first
};
std::optional<NodeTouch> nodeTouchAt(engine::Vec2 point, const Dragging& dragging = {});

// Writes down a session as a script that the headless runner replays to
// the same trace: touches, waits counted in frames, the moves to the
// background and back, and the messages from the Java side, which a replay
// cannot ask for again.
class ScriptRecorder {
public:
    explicit ScriptRecorder(LineOutput out) : out_(std::move(out)) {}

    // The first lines: the options a replay needs, in a "# args:" line.
    void writeHeader(const ProgramOptions& options);
    // Passes every line on to `inner` and writes down the messages from
    // the Java side among them.
    engine::Trace::Sink listeningTo(engine::Trace::Sink inner);

    void touched(engine::TouchPhase phase, engine::Vec2 point);
    void framePassed() { ++frames_; }
    void background();
    void foreground();
    // Writes the wait since the last line; the engine must still run.
    void finish();

    int error() const { return out_.error(); }

private:
    void fromJava(const std::string& text);
    // Each line first writes the wait for the frames that passed before it.
    void write(const std::string& line);

    LineOutput out_;
    long frames_ = 0;
    // The node the touch began on and where it was then, to tell a drag.
    struct TouchedFirst {
        std::weak_ptr<const engine::Node> node;
        engine::Vec2 centre;
        engine::Vec2 point;
    };
    TouchedFirst touchedFirst_;
};

// The game as the frame loop and a script drive it, with the recorder, if
// any, told of each frame, each move to the background and back and each
// touch. Leaving writes the recorder's last wait.
class RecordedGame : public engine::HostedGame {
public:
    RecordedGame(engine::HostedGame& game, ScriptRecorder* recorder);
    ~RecordedGame() override;
    RecordedGame(const RecordedGame&) = delete;
    RecordedGame& operator=(const RecordedGame&) = delete;

    void step() override;
    void enterBackground() override;
    void enterForeground() override;

private:
    engine::HostedGame& game_;
    ScriptRecorder* recorder_;
};

}  // namespace desktop
