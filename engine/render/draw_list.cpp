/*
 * Gathers a frame's draw commands from the node tree and returns them in drawing order. visit()
 * sets the current global z just before each node draws, and add() stamps that z and a running
 * number on the command. commands() sorts only when needed, and clear() keeps the vertex storage
 * for later quads.
 */
#include "engine/render/draw_list.h"

#include <algorithm>

#include "engine/platform/texture_cache.h"
#include "engine/scene/node.h"

namespace engine {

void DrawList::add(DrawCommand command) {
    command.globalZ = currentZ_;
    command.order = nextOrder_++;
    // Comparing with the last command is enough: z values 0, 0, 1 stay sorted, and a 0 after them
    // forces a sort.
    if (!commands_.empty() && command.globalZ < commands_.back().globalZ) sorted_ = false;
    commands_.push_back(std::move(command));
}

void DrawList::addQuad(const std::shared_ptr<Texture>& texture, const Rect& local, const Rect& uv,
                       const AffineTransform& world, Color3 color, std::uint8_t opacity, BlendMode blend) {
    // Must come before texture->opaque is read below, which stays false until the pixels are in.
    if (texture && !texture->hasPixels()) return;
    const auto corner = [&](float x, float y, float u, float v) {
        return Vertex{world.apply(Vec2{x, y}), color.r, color.g, color.b, opacity, u, v};
    };
    const Vertex bottomLeft = corner(local.minX(), local.minY(), uv.minX(), uv.maxY());
    const Vertex bottomRight = corner(local.maxX(), local.minY(), uv.maxX(), uv.maxY());
    const Vertex topLeft = corner(local.minX(), local.maxY(), uv.minX(), uv.minY());
    const Vertex topRight = corner(local.maxX(), local.maxY(), uv.maxX(), uv.minY());

    DrawCommand command;
    command.texture = texture;
    if (!spareVertices_.empty()) {
        command.vertices = std::move(spareVertices_.back());
        spareVertices_.pop_back();
    }
    command.vertices.assign({bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
    command.blend = blend;
    // A quarter turn fails because a and d are 0, a mirror image because one is negative.
    const bool upright = world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0;
    const bool opaque =
        opacity == 255 && blend == BlendMode::Normal && (!texture || (texture->opaque && color == Color3{}));
    command.upright = upright;
    command.opaqueUpright = upright && opaque;
    add(std::move(command));
}

const std::vector<DrawCommand>& DrawList::commands() {
    if (!sorted_) {
        // No two commands share an order number, so std::sort, which is not stable, still gives
        // one fixed result.
        std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& x, const DrawCommand& y) {
            return x.globalZ != y.globalZ ? x.globalZ < y.globalZ : x.order < y.order;
        });
        sorted_ = true;
    }
    return commands_;
}

void DrawList::clear() {
    for (DrawCommand& command : commands_) {
        command.vertices.clear();
        spareVertices_.push_back(std::move(command.vertices));
    }
    commands_.clear();
    currentZ_ = 0;
    nextOrder_ = 0;
    sorted_ = true;
}

namespace {

void visit(const Node& node, const AffineTransform& parentWorld, DrawList& out) {
    if (!node.isVisible()) return;
    const AffineTransform world = parentWorld * node.nodeToParentTransform();
    const auto& children = node.children();
    auto next = children.begin();
    // Both loops share one iterator, so this relies on children sorted by local z: with -2, -1, 0,
    // 3, the first two go before the node.
    for (; next != children.end() && (*next)->localZOrder() < 0; ++next) visit(**next, world, out);
    // Set after the children above, whose own visits change the current z.
    out.setCurrentGlobalZ(node.globalZOrder());
    node.draw(out, world);
    for (; next != children.end(); ++next) visit(**next, world, out);
}

}  // namespace

void collectDrawList(const Node& root, DrawList& out) {
    const Node* parent = root.parent();
    visit(root, parent ? parent->nodeToWorldTransform() : AffineTransform::identity(), out);
}

}  // namespace engine
