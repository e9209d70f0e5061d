#include "desktop/script_recorder.h"

#include <jansson.h>

#include <cstdio>

#include "desktop/args_line.h"
#include "desktop/player_input.h"
#include "engine/base/json_handle.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"

namespace desktop {

namespace {

// Enough digits that the number reads back as the very same float.
std::string exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

std::string pointText(engine::Vec2 p) {
    return exact(p.x) + " " + exact(p.y);
}

engine::Rect worldBox(const engine::Node& node) {
    const engine::Size size = node.contentSize();
    return node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
}

// Layers, overlays and backgrounds hold a whole screen (squeezed under a
// banner, maybe), and effects fly over what they adorn; a touch is on what
// lies under them.
bool isNoTarget(const engine::Node& node, const engine::Rect& box) {
    if (dynamic_cast<const engine::Layer*>(&node) || dynamic_cast<const engine::ParticleSystem*>(&node))
        return true;
    const auto& director = engine::Director::get();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size size = director.visibleSize();
    return box.minX() <= origin.x && box.minY() <= origin.y && box.maxX() >= origin.x + size.width &&
           box.maxY() >= origin.y + size.height;
}

// Draw order: children below zero, the node, the other children; the last
// hit is the one in front.
void findFrontMost(const engine::Node& node, engine::Vec2 point, const engine::Node*& found) {
    if (!node.isVisible()) return;
    const auto& children = node.children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->localZOrder() < 0; ++child)
        findFrontMost(**child, point, found);
    if (!node.name().empty()) {
        const engine::Rect box = worldBox(node);
        if (box.containsPoint(point) && !isNoTarget(node, box)) found = &node;
    }
    for (; child != children.end(); ++child) findFrontMost(**child, point, found);
}

// A script word: no blanks, no comment mark, no path separator.
bool nameable(const std::string& name) {
    return !name.empty() && name.find_first_of(" \t\r\n#/") == std::string::npos;
}

// The shortest PATH that finds this very node: its name, or the name of a
// named ancestor and its own.
std::optional<std::string> pathTo(const engine::Node& node) {
    if (!nameable(node.name())) return std::nullopt;
    if (findNodeByPath(node.name()) == &node) return node.name();
    for (const engine::Node* above = node.parent(); above; above = above->parent()) {
        if (!nameable(above->name())) continue;
        const std::string path = above->name() + "/" + node.name();
        if (findNodeByPath(path) == &node) return path;
    }
    return std::nullopt;
}

const char* verb(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return "down";
        case engine::TouchPhase::Moved:
            return "move";
        case engine::TouchPhase::Ended:
            return "up";
        case engine::TouchPhase::Cancelled:
            break;
    }
    return "cancel";
}

// The shortest decimal wait that the runner turns into exactly `frames`.
std::string waitFor(long frames) {
    const auto& director = engine::Director::get();
    const double seconds = static_cast<double>(frames) * director.animationInterval();
    char text[40];
    for (int decimals = 0; decimals <= 17; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, seconds);
        if (director.framesCovering(std::strtod(text, nullptr)) == frames) break;
    }
    return std::string("wait ") + text;
}

}  // namespace

std::optional<NodeTouch> nodeTouchAt(engine::Vec2 point) {
    const engine::Node* scene = engine::Director::get().runningScene();
    const engine::Node* found = nullptr;
    if (scene) findFrontMost(*scene, point, found);
    if (!found) return std::nullopt;
    const auto path = pathTo(*found);
    const auto centre = path ? nodeCentre(*path) : std::nullopt;
    if (!centre) return std::nullopt;
    const engine::Vec2 offset = point - *centre;
    // The replay adds the offset to the centre again; only an exact sum
    // lands on the point the player touched.
    const engine::Vec2 replayed = *centre + offset;
    if (replayed.x != point.x || replayed.y != point.y) return std::nullopt;
    return NodeTouch{*path, offset};
}

void ScriptRecorder::writeHeader(const ProgramOptions& options) {
    out_.write(argsLineFor(options));
    out_.write("# Recorded by pocket-clinic --record" +
               (options.bannerPixels ? " with --banner " + std::to_string(*options.bannerPixels) +
                                           " (its answers are the java lines)"
                                     : std::string()) +
               ". Replay: pocket-clinic --headless --script FILE with the args above.");
}

engine::Trace::Sink ScriptRecorder::listeningTo(engine::Trace::Sink inner) {
    return [this, inner = std::move(inner)](const std::string& line) {
        if (line.find(R"("ev":"fromJava")") != std::string::npos) {
            const engine::JsonPtr event(json_loads(line.c_str(), 0, nullptr));
            const char* text = json_string_value(json_object_get(event.get(), "text"));
            if (text) fromJava(text);
        }
        if (inner) inner(line);
    };
}

void ScriptRecorder::touched(engine::TouchPhase phase, engine::Vec2 point) {
    const auto onNode = nodeTouchAt(point);
    if (!onNode) return write(std::string(verb(phase)) + " " + pointText(point));
    const bool atCentre = onNode->offset.x == 0 && onNode->offset.y == 0;
    write(std::string(verb(phase)) + "node " + onNode->path +
          (atCentre ? "" : " " + pointText(onNode->offset)));
}

void ScriptRecorder::background() {
    write("background");
}

void ScriptRecorder::foreground() {
    write("foreground");
}

void ScriptRecorder::fromJava(const std::string& text) {
    // A script line cannot hold a line break.
    if (text.find_first_of("\r\n") != std::string::npos) {
        return write("# a message from the Java side held a line break and is left out");
    }
    write("java " + text);
}

void ScriptRecorder::finish() {
    if (frames_ > 0) out_.write(waitFor(frames_));
    frames_ = 0;
}

void ScriptRecorder::write(const std::string& line) {
    finish();
    out_.write(line);
}

RecordedGame::RecordedGame(engine::HostedGame& game, ScriptRecorder* recorder)
    : game_(game), recorder_(recorder) {
    if (!recorder_) return;
    engine::Director::get().events().setTouchObserver(
        [recorder](engine::TouchPhase phase, engine::Vec2 point) { recorder->touched(phase, point); });
}

RecordedGame::~RecordedGame() {
    if (!recorder_) return;
    engine::Director::get().events().setTouchObserver(nullptr);
    recorder_->finish();
}

void RecordedGame::step() {
    game_.step();
    if (recorder_) recorder_->framePassed();
}

void RecordedGame::enterBackground() {
    if (recorder_) recorder_->background();
    game_.enterBackground();
}

void RecordedGame::enterForeground() {
    if (recorder_) recorder_->foreground();
    game_.enterForeground();
}

}  // namespace desktop
