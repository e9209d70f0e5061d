#pragma once

#include <memory>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

struct Texture;

struct Vertex {
    Vec2 position;  // design points, world space
    std::uint8_t r, g, b, a;
    float u, v;
};

// How a draw call's pixels combine with those already drawn.
enum class BlendMode { Normal, Additive };

// One draw call: triangles with an optional texture (none: flat colour).
struct DrawCommand {
    std::shared_ptr<Texture> texture;
    std::vector<Vertex> vertices;  // a multiple of three
    BlendMode blend = BlendMode::Normal;
    // A rectangle with no turn, skew or flip and one colour at every
    // corner: it may be drawn as a copy.
    bool upright = false;
    // Upright too, of an opaque picture or colour, untinted: a plain copy
    // with blending off, which hides what it covers.
    bool opaqueUpright = false;
    float globalZ = 0;
    unsigned long order = 0;  // tree order, for a stable sort within one global z
};

// What a frame draws, collected by walking the running scene.
class DrawList {
public:
    void add(DrawCommand command);
    // A textured rectangle (or part of one, uv in 0..1) mapped by `world`.
    // uv is in the picture's own orientation (v = 0 is its top row), so the
    // bottom-left corner of `local` takes (uv.minX, uv.maxY).
    void addQuad(const std::shared_ptr<Texture>& texture, const Rect& local, const Rect& uv,
                 const AffineTransform& world, Color3 color, std::uint8_t opacity,
                 BlendMode blend = BlendMode::Normal);
    void setCurrentGlobalZ(float z) { currentZ_ = z; }
    // Sorted by global z-order, ties in tree order.
    const std::vector<DrawCommand>& commands();
    void clear();

private:
    std::vector<DrawCommand> commands_;
    // The vertex storage of cleared commands, reused by the next frame's
    // quads so that a frame like the last allocates none.
    std::vector<std::vector<Vertex>> spareVertices_;
    float currentZ_ = 0;
    unsigned long nextOrder_ = 0;
    bool sorted_ = true;
};

// Walks a tree in draw order (children with negative z first, then the node,
// then the rest), skipping invisible subtrees.
void collectDrawList(const class Node& root, DrawList& out);

}  // namespace engine
