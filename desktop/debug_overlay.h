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

// Device pixels of a label's text at the overlay's scale.
engine::Size labelSize(const std::string& name);

// Where each box's name is written, in the boxes' order: inside its top-left
// corner, on the screen, and moved down past labels already there, so the
// names of nested nodes that share a corner stay readable. Shown nodes get
// their places first.
std::vector<engine::Rect> placeLabels(const std::vector<NamedBox>& boxes, engine::Size screen);

// Outlines the boxes and writes their names, exactly as scripts spell them.
void paintDebugOverlay(SDL_Renderer* renderer, const std::vector<NamedBox>& boxes);

}  // namespace desktop
