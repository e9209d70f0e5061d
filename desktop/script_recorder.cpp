#include "desktop/script_recorder.h"

#include <jansson.h>

#include <algorithm>
#include <cstdio>
#include <vector>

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

engine::Vec2 nodeCentreOf(const engine::Node& node) {
    return worldBox(node).center();
}

// Layers, overlays and backgrounds hold a whole screen (squeezed under a
// banner, maybe); effects fly over what they adorn; the hint hand and the
// tool markers point at it. A touch is on what lies under them.
bool isNoTarget(const engine::Node& node, const engine::Rect& box) {
    if (dynamic_cast<const engine::Layer*>(&node) || dynamic_cast<const engine::ParticleSystem*>(&node))
        return true;
    const std::string_view name = node.name();
    if (name.starts_with("HandPointer") || name.starts_with("roundstar") || name == "indistar" ||
        name.ends_with("Fx"))
        return true;
    const auto& director = engine::Director::get();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size size = director.visibleSize();
    return box.minX() <= origin.x && box.minY() <= origin.y && box.maxX() >= origin.x + size.width &&
           box.maxY() >= origin.y + size.height;
}

// The target zones ("dummy" + k), where tools are dropped, are drop areas
// the game keeps hidden or transparent on purpose.
bool isTargetZone(const engine::Node& node) {
    return node.name().starts_with("dummy");
}

// Drawn fully transparent, a node shows nothing to touch.
bool showsNothing(const engine::Node& node) {
    return node.displayedOpacity() == 0 && !isTargetZone(node);
}

// The named nodes under the point in drawing order: children below zero,
// the node, the other children.
void nodesUnder(const engine::Node& node, engine::Vec2 point, const engine::Node* skipped,
                std::vector<const engine::Node*>& found) {
    if (!node.isVisible() && !isTargetZone(node)) return;
    const auto& children = node.children();
    auto child = children.begin();
    for (; node.isVisible() && child != children.end() && (*child)->localZOrder() < 0; ++child)
        nodesUnder(**child, point, skipped, found);
    if (!node.name().empty() && &node != skipped && !showsNothing(node)) {
        const engine::Rect box = worldBox(node);
        if (box.containsPoint(point) && !isNoTarget(node, box)) found.push_back(&node);
    }
    if (!node.isVisible()) return;
    for (; child != children.end(); ++child) nodesUnder(**child, point, skipped, found);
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

// The touch written on the node, when a PATH finds that very node and its
// centre plus the offset lands exactly on the point: the replay adds them.
std::optional<NodeTouch> writtenOn(const engine::Node& node, engine::Vec2 point) {
    const auto path = pathTo(node);
    const auto centre = path ? nodeCentre(*path) : std::nullopt;
    if (!centre) return std::nullopt;
    const engine::Vec2 offset = point - *centre;
    const engine::Vec2 replayed = *centre + offset;
    if (replayed.x != point.x || replayed.y != point.y) return std::nullopt;
    return NodeTouch{*path, offset};
}

float distanceSquared(engine::Vec2 a, engine::Vec2 b) {
    const engine::Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

std::optional<NodeTouch> nodeTouchAt(engine::Vec2 point, const Dragging& dragging) {
    const engine::Node* scene = engine::Director::get().runningScene();
    std::vector<const engine::Node*> under;
    if (scene) nodesUnder(*scene, point, dragging.tool, under);
    // In front as the screen shows it: the highest global z, then the last drawn.
    std::stable_sort(under.begin(), under.end(), [](const engine::Node* a, const engine::Node* b) {
        return a->globalZOrder() < b->globalZOrder();
    });
    // A tool is brought to a target zone, whatever else it is drawn under;
    // of zones that overlap, to the one whose centre is nearest.
    if (dragging.toZone) {
        const engine::Node* zone = nullptr;
        for (auto node = under.rbegin(); node != under.rend(); ++node) {
            if (isTargetZone(**node) && (!zone || distanceSquared(nodeCentreOf(**node), point) <
                                                      distanceSquared(nodeCentreOf(*zone), point)))
                zone = *node;
        }
        if (const auto touch = zone ? writtenOn(*zone, point) : std::nullopt) return touch;
    }
    for (auto node = under.rbegin(); node != under.rend(); ++node)
        if (const auto touch = writtenOn(**node, point)) return touch;
    return std::nullopt;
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
    const bool began = phase == engine::TouchPhase::Began;
    // A finger that moved off its first point drags something: the moves
    // and the drop are written on the zone it is brought to, and a tool
    // that follows the finger, lying under it all the way, is looked through.
    const engine::Node* first = touchedFirst_.node.lock().get();
    const bool dragging = !began && point != touchedFirst_.point;
    const bool followsFinger = first && nodeCentreOf(*first) != touchedFirst_.centre;
    const auto onNode = nodeTouchAt(point, {followsFinger ? first : nullptr, dragging});
    if (began) {
        const engine::Node* touched = onNode ? findNodeByPath(onNode->path) : nullptr;
        touchedFirst_ = {touched ? touched->weak_from_this() : std::weak_ptr<const engine::Node>(),
                         touched ? nodeCentreOf(*touched) : engine::Vec2{}, point};
    }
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
