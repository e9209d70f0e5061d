#pragma once

// The SDL backend's pixel geometry: where a draw command's corners land in
// the frame, which upright quads make exact copies and which triangles
// SDL's software rasterizer draws right. The benchmarks' raw SDL loops use
// it too, to draw the very pixels the backend draws; nothing else should
// include SDL through it.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/draw_list.h"

namespace engine {

struct Texture;

// The pixels a frame covers, as floats.
struct PixelBox {
    float minX, minY, maxX, maxY;
    bool meets(const PixelBox& other) const {
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
    bool holds(SDL_FPoint p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

// Null when a corner is not a finite point, so nothing of it is drawn.
std::optional<PixelBox> boxOf(const SDL_Vertex* first, std::size_t count);

// A frame's size all round: what fits in it draws exactly as it stands.
PixelBox guardBand(const PixelBox& frame);

// The command's corners in frame pixels, y down.
void mapToPixels(const DrawCommand& command, float scaleX, float scaleY, float top,
                 std::vector<SDL_Vertex>& out);

// Copy: the texels of the picture and the pixels of the frame.
struct CopyRects {
    SDL_Rect source{};
    SDL_Rect target{};
};

// An opaque upright quad as a plain copy from its texels to its pixels;
// nothing when its corners do not make one exactly (a picture cut at a
// fraction of a texel, or one reaching far past the frame, which the
// triangle path clips).
std::optional<CopyRects> plainCopy(const std::vector<SDL_Vertex>& corners, const Texture* picture,
                                   const PixelBox& band);

// Whether an opaque copy there hides every pixel of the box.
bool covers(const SDL_Rect& outer, const PixelBox& inner);

// The software rasterizer maps texture coordinates 0..1 onto texels 0 to
// width - 1, one texel short: a 1:1 picture repeats its middle row and
// column and loses its last ones. A copy of the last row and column past the
// edge makes 0..1 span exactly the picture's own texels.
// A texture of the picture, owned by the caller: with that copy of its edge
// if asked (for the software rasterizer), as it is otherwise. The picture's
// pixels must be there (width x height of them); null when SDL cannot make
// the texture (SDL says why).
SDL_Texture* uploadPicture(SDL_Renderer* renderer, const Texture& picture, bool edgeRepeated);

// A command's triangles as the software rasterizer draws them right (on a
// picture uploaded with its edge repeated), without what lies outside the frame.
class SoftwareTriangles {
public:
    // `corners` as mapToPixels gives them; the result lasts until the next call.
    const std::vector<SDL_Vertex>& of(const std::vector<SDL_Vertex>& corners, const Texture* picture,
                                      const PixelBox& frame);
    // Appends `triangles` to a run drawn in one call. The software renderer
    // redraws two triangles in a row that make an upright rectangle as a
    // blit, and turns quarter-turned pictures the wrong way round; a
    // triangle of no area between any two keeps every one on its triangle
    // path, and draws nothing.
    static void join(const std::vector<SDL_Vertex>& triangles, std::vector<SDL_Vertex>& run);

private:
    std::vector<SDL_Vertex> clipped_;
    std::vector<SDL_Vertex> pieces_;
};

}  // namespace engine
