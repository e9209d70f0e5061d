/*
 * Draws debug outlines and labels over the game's picture: the targets a level accepts, or every
 * named node. Both modes first gather boxes in pixels from the scene and the view, then let
 * placeLabels find a free spot for each label, and only then draw. Boxes and labels are parallel
 * lists joined by index, so neither may be reordered or filtered alone. The gathering functions
 * take no renderer, and the scene is only read.
 */
#include "desktop/debug_overlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "desktop/bitmap_font.h"
#include "desktop/player_input.h"
#include "engine/director/view.h"
#include "engine/scene/node.h"
#include "game/framework/LevelScene.h"

namespace desktop {

namespace {

constexpr int kLabelScale = 1;
constexpr int kLabelPadding = 1;
// The number of one-pixel rings that drawBold lays around a box.
constexpr int kBoldWidth = 3;
constexpr float kArrowHead = 10;

// Touching edges are no overlap: labels may stack edge to edge.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

engine::Rect pixelRect(const engine::Rect& world, const engine::View& view) {
    // World y points up and pixel y down, so the world's top edge, maxY, gives the pixel origin.
    // In a pixel rectangle minY() is therefore the upper edge, which the label code relies on.
    const engine::Vec2 topLeft = view.convertToPixels({world.minX(), world.maxY()});
    const engine::Vec2 bottomRight = view.convertToPixels({world.maxX(), world.minY()});
    return {topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
}

engine::Rect pixelBox(const engine::Node& node, const engine::View& view) {
    const engine::Size size = node.contentSize();
    // The node's own rectangle starts at (0, 0) in its own space; the transform carries it to the
    // world, and pixelRect to the screen.
    return pixelRect(node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height)), view);
}

// Points into the scene without owning the node, so it must not outlast the tree it was collected
// from.
struct Named {
    const engine::Node* node;
    bool shown;
};

void collect(const engine::Node& node, bool shown, std::vector<Named>& out) {
    // A hidden node hides everything below it, so the flag is handed down. Hidden and unnamed
    // nodes are still walked, as named ones may lie beneath them.
    shown = shown && node.isVisible();
    if (!node.name().empty()) out.push_back({&node, shown});
    for (const auto& child : node.children()) collect(*child, shown, out);
}

// The shortest PATH of the node's name and its named ancestors' that finds
// exactly this node from root; empty when none does.
std::string pathTo(const engine::Node& root, const engine::Node& node) {
    std::string path = node.name();
    for (const engine::Node* above = &node;;) {
        // Tries the bare name first and puts one more named ancestor in front each time the search
        // lands on another node. With a "hand" under both "left" and "right", the one that "hand"
        // does not find may be reached by "right/hand".
        if (findNodeByPath(&root, path) == &node) return path;
        // Unnamed ancestors cannot be written in a path, so the climb goes past them. It never
        // climbs above root, even if root has a parent.
        do {
            above = above == &root ? nullptr : above->parent();
        } while (above && above->name().empty());
        // Root is where the search starts, so its own name is not tried as a part of the path.
        if (!above || above == &root) return {};
        path = above->name() + "/" + path;
    }
}

SDL_FRect sdlRect(const engine::Rect& r) {
    return {r.minX(), r.minY(), r.size.width, r.size.height};
}

// The rings grow outwards from the box: a 10 by 10 box ends with a ring of 14 by 14, and its
// inside stays clear.
void drawBold(SDL_Renderer* renderer, const engine::Rect& r) {
    for (int k = 0; k < kBoldWidth; ++k) {
        const float d = static_cast<float>(k);
        const SDL_FRect ring{r.minX() - d, r.minY() - d, r.size.width + 2 * d, r.size.height + 2 * d};
        SDL_RenderDrawRectF(renderer, &ring);
    }
}

void drawArrow(SDL_Renderer* renderer, engine::Vec2 from, engine::Vec2 to) {
    SDL_RenderDrawLineF(renderer, from.x, from.y, to.x, to.y);
    const float length = std::hypot(to.x - from.x, to.y - from.y);
    // Points this close give no usable direction, and a length of zero would be divided by below.
    if (length < 1) return;
    const float ux = (to.x - from.x) / length, uy = (to.y - from.y) / length;
    for (const float side : {-1.0f, 1.0f}) {
        // Each side of the head runs 10 pixels back along the shaft and 5 across it. For an arrow
        // pointing right, the two ends are at (to.x - 10, to.y - 5) and (to.x - 10, to.y + 5).
        const float hx = to.x - kArrowHead * (ux + side * uy * 0.5f);
        const float hy = to.y - kArrowHead * (uy - side * ux * 0.5f);
        SDL_RenderDrawLineF(renderer, to.x, to.y, hx, hy);
    }
}

// Leaves the draw colour black, so the caller must set its own colour again before writeLabel,
// which draws in the current one.
void fillBacking(SDL_Renderer* renderer, const engine::Rect& label, Uint8 alpha) {
    const SDL_FRect backing = sdlRect(label);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha > 128 ? 200 : 90);
    SDL_RenderFillRectF(renderer, &backing);
}

void writeLabel(SDL_Renderer* renderer, const engine::Rect& label, const std::string& text) {
    drawText(renderer, static_cast<int>(label.minX()) + kLabelPadding,
             static_cast<int>(label.minY()) + kLabelPadding, text, kLabelScale);
}

engine::Size screenOf(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void paintNamed(SDL_Renderer* renderer, const std::vector<NamedBox>& boxes) {
    // All labels are placed before any is drawn, since a label's spot depends on the others.
    const auto labels = placeLabels(boxes, screenOf(renderer));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const NamedBox& box = boxes[i];
        const SDL_FRect outline = sdlRect(box.pixels);
        // Shown nodes in yellow, hidden ones dimmer, so the eye finds what is on screen.
        const Uint8 alpha = box.shown ? 255 : 110;
        SDL_SetRenderDrawColor(renderer, 255, 230, 0, alpha);
        SDL_RenderDrawRectF(renderer, &outline);
        fillBacking(renderer, labels[i], alpha);
        SDL_SetRenderDrawColor(renderer, 255, 230, 0, alpha);
        writeLabel(renderer, labels[i], box.name);
    }
}

void paintArmed(SDL_Renderer* renderer, const std::vector<ArmedBox>& boxes) {
    std::vector<NamedBox> named;
    // All are marked as shown, so placeLabels handles them in their given order.
    for (const ArmedBox& box : boxes) named.push_back({box.label, box.pixels, true});
    const auto labels = placeLabels(named, screenOf(renderer));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ArmedBox& box = boxes[i];
        // Green answers now, orange still waits.
        const Uint8 red = box.now ? 40 : 255, green = box.now ? 255 : 150;
        SDL_SetRenderDrawColor(renderer, red, green, 60, 255);
        drawBold(renderer, box.pixels);
        if (box.zone) {
            drawBold(renderer, *box.zone);
            drawArrow(renderer, box.pixels.center(), box.zone->center());
        }
        // The window limits only the horizontal position, so just its left and right edges are
        // drawn.
        if (box.window) {
            const engine::Rect& w = *box.window;
            SDL_RenderDrawLineF(renderer, w.minX(), w.minY(), w.minX(), w.maxY());
            SDL_RenderDrawLineF(renderer, w.maxX(), w.minY(), w.maxX(), w.maxY());
        }
        fillBacking(renderer, labels[i], 255);
        SDL_SetRenderDrawColor(renderer, red, green, 60, 255);
        writeLabel(renderer, labels[i], box.label);
    }
}

}  // namespace

OverlayMode nextOverlayMode(OverlayMode mode) {
    switch (mode) {
        case OverlayMode::Off:
            return OverlayMode::Accepted;
        case OverlayMode::Accepted:
            return OverlayMode::Named;
        case OverlayMode::Named:
            return OverlayMode::Off;
    }
    // Reached only by a value that is none of the enumerators.
    return OverlayMode::Off;
}

std::vector<NamedBox> namedNodeBoxes(const engine::Node& root, const engine::View& view) {
    std::vector<Named> nodes;
    collect(root, true, nodes);
    // Counted over all nodes, hidden ones too, before any label is made, so that the first use of
    // a repeated name is marked as well as the later ones.
    std::map<std::string, int> uses;
    for (const Named& named : nodes) ++uses[named.node->name()];
    std::vector<NamedBox> boxes;
    for (const Named& named : nodes) {
        std::string label = named.node->name();
        if (uses[label] > 1) {
            const std::string path = pathTo(root, *named.node);
            // The star marks a name that several nodes share; what stands before it is the path
            // that finds this one, if there is one.
            label = path.empty() ? label + " * (no path)" : path + " *";
        }
        boxes.push_back({std::move(label), pixelBox(*named.node, view), named.shown});
    }
    return boxes;
}

ArmedTargets armedTargetsOf(const engine::Node& scene) {
    // Only the scene's direct children are looked at and the first level wins; without one there
    // are no targets.
    for (const auto& child : scene.children())
        if (const auto* level = dynamic_cast<const LevelScene*>(child.get())) return level->armedTargets();
    return {};
}

std::vector<ArmedBox> armedBoxes(const ArmedTargets& targets, const engine::View& view) {
    std::vector<ArmedBox> boxes;
    for (const ArmedTarget& target : targets) {
        if (!target.node) continue;
        ArmedBox box{describe(target), pixelBox(*target.node, view), std::nullopt, std::nullopt,
                     target.in <= 0};
        if (target.zone) box.zone = pixelBox(*target.zone, view);
        const engine::Node* parent = target.node->parent();
        // The window is in the parent's coordinates, like the node's bounding box, so it takes the
        // parent's transform and is left out when there is no parent.
        if (target.window && parent) {
            const auto [low, high] = *target.window;
            const engine::Rect nodeBox = target.node->boundingBox();
            // An open side has an infinite bound, which cannot be drawn, so the node's own edge
            // stands in. For a node from 100 to 200 and a window from minus infinity to 300, the
            // lines are at 100 and 300.
            const float from = std::isfinite(low) ? low : nodeBox.minX();
            const float to = std::isfinite(high) ? high : nodeBox.maxX();
            const engine::Rect inParent(from, nodeBox.minY(), to - from, nodeBox.size.height);
            box.window = pixelRect(parent->nodeToWorldTransform().apply(inParent), view);
        }
        boxes.push_back(std::move(box));
    }
    return boxes;
}

// Two characters at scale 1 are 11 wide, so with the padding on both sides the label is 13 by 9.
engine::Size labelSize(const std::string& name) {
    return {static_cast<float>(textWidth(name, kLabelScale) + 2 * kLabelPadding),
            static_cast<float>(kGlyphHeight * kLabelScale + 2 * kLabelPadding)};
}

std::vector<engine::Rect> placeLabels(const std::vector<NamedBox>& boxes, engine::Size screen) {
    // Sized once and never grown, because placed keeps pointers into it.
    std::vector<engine::Rect> places(boxes.size());
    std::vector<const engine::Rect*> placed;
    placed.reserve(boxes.size());
    // Shown boxes go first and get the spots nearest their corners; labels of hidden ones move out
    // of their way.
    for (const bool shownFirst : {true, false}) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].shown != shownFirst) continue;
            const engine::Size size = labelSize(boxes[i].name);
            // Moves the label left if it would run past the right edge. The inner max keeps
            // clamp's upper bound from falling below 0 when the label is wider than the screen.
            // Nothing holds it above the bottom edge.
            engine::Rect label(
                std::clamp(boxes[i].pixels.minX() + 1, 0.0f, std::max(0.0f, screen.width - size.width)),
                std::max(boxes[i].pixels.minY() + 1, 0.0f), size.width, size.height);
            // Each move lands below one placed label, so this ends.
            for (auto in = placed.begin(); in != placed.end();) {
                if (overlap(label, **in)) {
                    // Moves just below the label in the way and starts the scan again, since the
                    // new spot may hit one already passed. Two boxes with their top left at (0, 0)
                    // get labels at y 1 and y 10.
                    label.origin.y = (*in)->maxY();
                    in = placed.begin();
                } else {
                    ++in;
                }
            }
            places[i] = label;
            placed.push_back(&places[i]);
        }
    }
    return places;
}

void paintDebugOverlay(SDL_Renderer* renderer, OverlayMode mode, const engine::Node& scene,
                       const engine::View& view) {
    // Without blending the alpha of the dimmer outlines and of the label backings would have no
    // effect. The blend mode and draw colour are not put back afterwards. In mode Off nothing is
    // drawn.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (mode == OverlayMode::Accepted) paintArmed(renderer, armedBoxes(armedTargetsOf(scene), view));
    if (mode == OverlayMode::Named) paintNamed(renderer, namedNodeBoxes(scene, view));
}

}  // namespace desktop
