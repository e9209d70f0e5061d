#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

struct SDL_Renderer;

namespace engine {
class Node;
class View;
}  // namespace engine

namespace desktop {

// A named node's bounding box on screen: device pixels, origin top-left.
struct NamedBox {
    std::string name;
    engine::Rect pixels;
    bool shown;  // false when the node or one of its ancestors is hidden
};

// Every named node under (and including) root, in tree order, so that a
// level designer sees every target zone, hidden ones too.
std::vector<NamedBox> namedNodeBoxes(const engine::Node& root, const engine::View& view);

// Outlines the boxes and writes their names in them.
void paintDebugOverlay(SDL_Renderer* renderer, const std::vector<NamedBox>& boxes);

}  // namespace desktop
