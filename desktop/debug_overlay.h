#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "game/pieces/Armed.h"

struct SDL_Renderer;

namespace engine {
class Node;
class View;
}  // namespace engine

namespace desktop {

// What the F1 overlay shows; each press of F1 moves on to the next, and
// from the last back to off.
enum class OverlayMode {
    Off,
    Accepted,  // what the game accepts now
    Named,     // every named node
};
OverlayMode nextOverlayMode(OverlayMode mode);

// A named node's bounding box on screen: device pixels, origin top-left.
struct NamedBox {
    std::string name;  // as the label writes it
    engine::Rect pixels;
    bool shown;  // false when the node or one of its ancestors is hidden
};

// Every named node under (and including) root, in tree order, so that a
// level designer sees every target zone, hidden ones too. A name that two
// nodes share is written as the PATH that `tapnode` takes to each, with a
// "*" after it ("dummy0 *", "BoneJoiningBg/dummy0 *"); one that no path
// reaches ends in "* (no path)".
std::vector<NamedBox> namedNodeBoxes(const engine::Node& root, const engine::View& view);

// One armed target on screen: the box to touch, and for a drag or rub the
// box it must reach; for a wrap the window the roll follows the finger in.
struct ArmedBox {
    std::string label;  // "drag btn3 to dummy3", "tap item0 in 0.6 s"
    engine::Rect pixels;
    std::optional<engine::Rect> zone;
    std::optional<engine::Rect> window;
    bool now = true;  // false while it waits to answer
};

// What the running scene accepts now: a level's armed targets, nothing on
// the other screens.
ArmedTargets armedTargetsOf(const engine::Node& scene);
std::vector<ArmedBox> armedBoxes(const ArmedTargets& targets, const engine::View& view);

// Device pixels of a label's text at the overlay's scale.
engine::Size labelSize(const std::string& name);

// Where each box's name is written, in the boxes' order: inside its top-left
// corner, on the screen, and moved down past labels already there, so the
// names of nested nodes that share a corner stay readable. Shown nodes get
// their places first.
std::vector<engine::Rect> placeLabels(const std::vector<NamedBox>& boxes, engine::Size screen);

// Draws the mode's overlay of `scene`: the armed targets outlined boldly,
// with an arrow from each drag to its zone and the gesture named, or every
// named node outlined with its name.
void paintDebugOverlay(SDL_Renderer* renderer, OverlayMode mode, const engine::Node& scene,
                       const engine::View& view);

}  // namespace desktop
