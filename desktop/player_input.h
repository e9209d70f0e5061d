#pragma once

#include <optional>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace desktop {

// "a/b/c": the first node called a, breadth first from the running scene,
// then the first descendant of it called b, breadth first, and so on.
engine::Node* findNodeByPath(std::string_view path);
// The same, searched from `root` instead of the running scene.
engine::Node* findNodeByPath(const engine::Node* root, std::string_view path);
// Centre of the node's bounding box, in world space (GL design points).
std::optional<engine::Vec2> nodeCentre(std::string_view path);

// Touches as a player makes them, in GL design points. Events go straight
// to the engine's dispatcher between frames; only the clock moves time.
class PlayerInput {
public:
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void tap(engine::Vec2 p);
    // The touch ends without a release, as when the app leaves mid-gesture.
    void cancel(engine::Vec2 p);
    // False when the path names no node.
    bool downNode(std::string_view path);
    bool moveNode(std::string_view path);
    bool upNode(std::string_view path);
    bool tapNode(std::string_view path);
    // Down at from's centre, `moves` moves along the straight line to to's
    // centre, up there.
    bool dragNode(std::string_view from, std::string_view to, int moves = 10);
    // Down at from's centre, then `moves` moves alternating between to's
    // centre and a point 2 design points to its right, then up there.
    bool rubNode(std::string_view from, std::string_view to, int moves);

private:
    int touchId_ = 0;
};

}  // namespace desktop
