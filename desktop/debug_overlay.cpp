#include "desktop/debug_overlay.h"

#include <SDL.h>

#include <algorithm>

#include "desktop/bitmap_font.h"
#include "engine/director/view.h"
#include "engine/scene/node.h"

namespace desktop {

namespace {

constexpr int kLabelScale = 1;
constexpr int kLabelPadding = 1;

// Touching edges are no overlap: labels may stack edge to edge.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

void collect(const engine::Node& node, const engine::View& view, bool shown, std::vector<NamedBox>& out) {
    shown = shown && node.isVisible();
    if (!node.name().empty()) {
        const engine::Size size = node.contentSize();
        const engine::Rect world =
            node.nodeToWorldTransform().apply(engine::Rect(0, 0, size.width, size.height));
        const engine::Vec2 topLeft = view.convertToPixels({world.minX(), world.maxY()});
        const engine::Vec2 bottomRight = view.convertToPixels({world.maxX(), world.minY()});
        out.push_back(
            {node.name(),
             engine::Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y),
             shown});
    }
    for (const auto& child : node.children()) collect(*child, view, shown, out);
}

}  // namespace

std::vector<NamedBox> namedNodeBoxes(const engine::Node& root, const engine::View& view) {
    std::vector<NamedBox> boxes;
    collect(root, view, true, boxes);
    return boxes;
}

engine::Size labelSize(const std::string& name) {
    return {static_cast<float>(textWidth(name, kLabelScale) + 2 * kLabelPadding),
            static_cast<float>(kGlyphHeight * kLabelScale + 2 * kLabelPadding)};
}

std::vector<engine::Rect> placeLabels(const std::vector<NamedBox>& boxes, engine::Size screen) {
    std::vector<engine::Rect> places(boxes.size());
    std::vector<const engine::Rect*> placed;
    placed.reserve(boxes.size());
    for (const bool shownFirst : {true, false}) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].shown != shownFirst) continue;
            const engine::Size size = labelSize(boxes[i].name);
            engine::Rect label(
                std::clamp(boxes[i].pixels.minX() + 1, 0.0f, std::max(0.0f, screen.width - size.width)),
                std::max(boxes[i].pixels.minY() + 1, 0.0f), size.width, size.height);
            // Each move lands below one placed label, so this ends.
            for (auto in = placed.begin(); in != placed.end();) {
                if (overlap(label, **in)) {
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

void paintDebugOverlay(SDL_Renderer* renderer, const std::vector<NamedBox>& boxes) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const auto labels = placeLabels(boxes, {static_cast<float>(width), static_cast<float>(height)});
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const NamedBox& box = boxes[i];
        const SDL_FRect outline{box.pixels.minX(), box.pixels.minY(), box.pixels.size.width,
                                box.pixels.size.height};
        // Shown nodes in yellow, hidden ones dimmer, so the eye finds what is on screen.
        const Uint8 alpha = box.shown ? 255 : 110;
        SDL_SetRenderDrawColor(renderer, 255, 230, 0, alpha);
        SDL_RenderDrawRectF(renderer, &outline);

        const engine::Rect& label = labels[i];
        const SDL_FRect backing{label.minX(), label.minY(), label.size.width, label.size.height};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, box.shown ? 200 : 90);
        SDL_RenderFillRectF(renderer, &backing);
        SDL_SetRenderDrawColor(renderer, 255, 230, 0, alpha);
        drawText(renderer, static_cast<int>(label.minX()) + kLabelPadding,
                 static_cast<int>(label.minY()) + kLabelPadding, box.name, kLabelScale);
    }
}

}  // namespace desktop
