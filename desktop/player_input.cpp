/*
 * Turns node paths and points into the touches a player would make. A path is resolved to a node,
 * the node to its centre in world space, and the centre to began, moved and ended events on the
 * running director. The object itself remembers only the id of the latest touch, so a move,
 * release or cancel belongs to the last press.
 */
#include "desktop/player_input.h"

#include "engine/director/director.h"
#include "engine/scene/layer.h"

namespace desktop {

namespace {

void dispatch(engine::TouchPhase phase, int id, engine::Vec2 p) {
    engine::Director::get().events().dispatchTouch(phase, id, p);
}

}  // namespace

engine::Node* findNodeByPath(std::string_view path) {
    return findNodeByPath(engine::Director::get().runningScene(), path);
}

engine::Node* findNodeByPath(const engine::Node* root, std::string_view path) {
    if (!root || path.empty()) return nullptr;
    engine::Node* node = nullptr;
    const engine::Node* from = root;
    // Each name is searched below the node found for the name before it, with no going back: if
    // the first a has no b below it, "a/b" gives null even when another a has one.
    while (from) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // An empty name finds nothing, so "a//b" and "a/" both give null.
        node = name.empty() ? nullptr : from->findDescendant(name);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
        from = node;
    }
    return node;
}

std::optional<engine::Vec2> nodeCentre(std::string_view path) {
    const engine::Node* node = findNodeByPath(path);
    if (!node) return std::nullopt;
    const engine::Size size = node->contentSize();
    return node->nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height)).center();
}

void PlayerInput::down(engine::Vec2 p) {
    // A press takes a new id, the first being 1; the other events reuse it. Two fingers at once
    // would need two PlayerInput objects.
    dispatch(engine::TouchPhase::Began, ++touchId_, p);
}
void PlayerInput::move(engine::Vec2 p) {
    dispatch(engine::TouchPhase::Moved, touchId_, p);
}
void PlayerInput::up(engine::Vec2 p) {
    dispatch(engine::TouchPhase::Ended, touchId_, p);
}

void PlayerInput::cancel(engine::Vec2 p) {
    dispatch(engine::TouchPhase::Cancelled, touchId_, p);
}

void PlayerInput::tap(engine::Vec2 p) {
    down(p);
    up(p);
}

namespace {

// Touches the node's centre with `touch`; false when the path names no node.
template <class Touch>
bool atCentre(std::string_view path, Touch touch) {
    const auto centre = nodeCentre(path);
    if (centre) touch(*centre);
    return centre.has_value();
}

}  // namespace

bool PlayerInput::downNode(std::string_view path) {
    return atCentre(path, [this](engine::Vec2 p) { down(p); });
}
bool PlayerInput::moveNode(std::string_view path) {
    return atCentre(path, [this](engine::Vec2 p) { move(p); });
}
bool PlayerInput::upNode(std::string_view path) {
    return atCentre(path, [this](engine::Vec2 p) { up(p); });
}
bool PlayerInput::tapNode(std::string_view path) {
    return atCentre(path, [this](engine::Vec2 p) { tap(p); });
}

bool PlayerInput::dragNode(std::string_view from, std::string_view to, int moves) {
    // Both centres are found before the press, so a missing node leaves no touch begun. They are
    // not looked up again if a node moves during the drag.
    const auto start = nodeCentre(from);
    const auto end = nodeCentre(to);
    if (!start || !end) return false;
    down(*start);
    // Counting from 1 puts the last move on the end itself: 10 moves from x 0 to x 100 go to 10,
    // 20 and so on up to 100.
    for (int i = 1; i <= moves; ++i) move(*start + (*end - *start) * (static_cast<float>(i) / moves));
    up(*end);
    return true;
}

bool PlayerInput::rubNode(std::string_view from, std::string_view to, int moves) {
    const auto start = nodeCentre(from);
    const auto target = nodeCentre(to);
    if (!start || !target) return false;
    const engine::Vec2 aside = *target + engine::Vec2{2, 0};
    // With no moves the release is at the start. With 3 moves the finger goes target, aside,
    // target and is released on the target; with 4 it is released aside.
    engine::Vec2 last = *start;
    down(*start);
    for (int i = 0; i < moves; ++i) {
        last = i % 2 == 0 ? *target : aside;
        move(last);
    }
    up(last);
    return true;
}

}  // namespace desktop
