#include "desktop/debug_overlay.h"

#include <SDL.h>

#include "desktop/bitmap_font.h"
#include "engine/director/view.h"
#include "engine/scene/node.h"

namespace desktop {

namespace {

constexpr int kLabelScale = 2;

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

void paintDebugOverlay(SDL_Renderer* renderer, const std::vector<NamedBox>& boxes) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (const auto& box : boxes) {
        const SDL_FRect outline{box.pixels.minX(), box.pixels.minY(), box.pixels.size.width,
                                box.pixels.size.height};
        // Shown nodes in yellow, hidden ones dimmer, so the eye finds what is on screen.
        const Uint8 alpha = box.shown ? 255 : 110;
        SDL_SetRenderDrawColor(renderer, 255, 230, 0, alpha);
        SDL_RenderDrawRectF(renderer, &outline);

        const int x = static_cast<int>(outline.x) + 2;
        const int y = static_cast<int>(outline.y) + 2;
        const SDL_Rect backing{x - 1, y - 1, textWidth(box.name, kLabelScale) + 2,
                               kGlyphHeight * kLabelScale + 2};
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, alpha / 2);
        SDL_RenderFillRect(renderer, &backing);
        SDL_SetRenderDrawColor(renderer, 255, 230, 0, alpha);
        drawText(renderer, x, y, box.name, kLabelScale);
    }
}

}  // namespace desktop
