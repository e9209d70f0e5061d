/*
 * Reports what the game looks up to a sink while a LookupRecording lives. The state is one
 * Recording shared by the whole process, which the lookups functions consult and UnrecordedLookups
 * switches off for a scope. sceneRoot() ties a node to its file, so that child() can later
 * describe a parent by file and path.
 */
#include "engine/base/lookups.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

namespace {

struct Recording {
    LookupRecording::Sink sink;
    bool on = false;
    // Weak, so that remembering a scene does not keep its nodes alive.
    std::vector<std::pair<std::weak_ptr<Node>, std::string>> roots;
};

Recording& recording() {
    static Recording state;
    return state;
}

void record(Lookup lookup) {
    Recording& state = recording();
    if (state.on && state.sink) state.sink(lookup);
}

// The scene file `node` belongs to, and the path of names down to it;
// nothing when it is in no file or an unnamed node stands between.
std::optional<std::pair<std::string, std::string>> placeInFile(const Node& node) {
    auto& roots = recording().roots;
    std::string path;
    for (const Node* at = &node; at; at = at->parent()) {
        // An expired root locks to null and cannot equal at, so a new node at a dead root's
        // address is not mistaken for it.
        const auto root = std::find_if(roots.begin(), roots.end(),
                                       [at](const auto& entry) { return entry.first.lock().get() == at; });
        // Tested before the name, so a root may be unnamed, and its own name stays out of the
        // path. For "ok" inside "panel" under the root the path grows from "ok" to "panel/ok"; for
        // the root itself it is empty.
        if (root != roots.end()) return std::pair(root->second, path);
        if (at->name().empty()) return std::nullopt;
        path = path.empty() ? at->name() : at->name() + "/" + path;
    }
    return std::nullopt;
}

}  // namespace

LookupRecording::LookupRecording(Sink sink) {
    // Recordings do not nest: a second one replaces the sink and roots of the first, and the end
    // of either clears everything.
    recording() = Recording{std::move(sink), true, {}};
}

LookupRecording::~LookupRecording() {
    recording() = Recording{};
}

// The former state is kept, so these scopes do nest: an inner one ends with recording still off.
UnrecordedLookups::UnrecordedLookups() : wasOn_(recording().on) {
    recording().on = false;
}

UnrecordedLookups::~UnrecordedLookups() {
    recording().on = wasOn_;
}

namespace lookups {

void screen() {
    record({Lookup::Kind::Screen, {}, {}, {}, 0, 0});
}

void file(Lookup::Kind kind, std::string_view name) {
    record({kind, std::string(name), {}, {}, 0, 0});
}

void sceneRoot(const std::shared_ptr<Node>& root, std::string_view file) {
    Recording& state = recording();
    if (!state.on || !root) return;
    // Dead roots are dropped as new ones arrive, which keeps the list from growing with each scene
    // loaded.
    std::erase_if(state.roots, [](const auto& entry) { return entry.first.expired(); });
    state.roots.emplace_back(root, std::string(file));
}

void child(const Node& parent, std::string_view name) {
    // Leaves before the walk up the tree, which would be wasted with nobody recording.
    if (!recording().on) return;
    if (const auto place = placeInFile(parent))
        record({Lookup::Kind::Child, place->first, place->second, std::string(name), 0, 0});
}

void animation(std::string_view file, std::string_view name) {
    record({Lookup::Kind::Animation, std::string(file), {}, std::string(name), 0, 0});
}

void frames(std::string_view file, int first, int last) {
    record({Lookup::Kind::Frames, std::string(file), {}, {}, first, last});
}

}  // namespace lookups

}  // namespace engine
