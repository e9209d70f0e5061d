#include "engine/render/sdl_pixel_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/platform/texture_cache.h"

namespace engine {

namespace {

// SDL's software rasterizer interpolates in 32-bit fixed point: eight times
// a triangle's pixel area times the texel (or colour) value it interpolates
// must stay below 2^31, or the product wraps and big pictures come out as
// sheared bars (a 960x640 picture drawn 1:1 already does). Cutting such
// triangles into n x n smaller ones keeps every product in range, with a
// margin of four.
constexpr double kMostAreaTimesValue = double(1 << 26);
// Clipped to the guard band, no triangle needs more; the cap keeps the
// count an int whatever the input.
constexpr double kMostPiecesPerEdge = 4096;

double pixelArea(const SDL_Vertex* t) {
    const SDL_FPoint a = t[0].position, b = t[1].position, c = t[2].position;
    return std::abs(double(b.x - a.x) * (c.y - a.y) - double(c.x - a.x) * (b.y - a.y)) / 2;
}

int piecesPerEdge(const std::vector<SDL_Vertex>& triangles, int textureWidth, int textureHeight) {
    double most = 1;
    for (std::size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        double largestValue = 255;
        for (std::size_t k = first; k < first + 3; ++k) {
            const SDL_FPoint uv = triangles[k].tex_coord;
            largestValue = std::max({largestValue, std::abs(double(uv.x) * textureWidth),
                                     std::abs(double(uv.y) * textureHeight)});
        }
        most = std::max(most, pixelArea(&triangles[first]) * largestValue / kMostAreaTimesValue);
    }
    return static_cast<int>(std::ceil(std::min(std::sqrt(most), kMostPiecesPerEdge)));
}

// It also maps each triangle's own span of texels one texel short. Spread
// over one texel more (the repeated edge gives the room), every texel lands
// where it belongs.
void stretchTexels(SDL_Vertex* t, int width, int height) {
    const auto axis = [&](float SDL_FPoint::*coordinate, int size) {
        float low = t[0].tex_coord.*coordinate * size, high = low;
        for (int k = 1; k < 3; ++k) {
            low = std::min(low, t[k].tex_coord.*coordinate * size);
            high = std::max(high, t[k].tex_coord.*coordinate * size);
        }
        const float range = high - low;
        for (int k = 0; k < 3; ++k) {
            const float texel = t[k].tex_coord.*coordinate * size;
            const float stretched = range > 0 ? low + (texel - low) * (range + 1) / range : texel;
            t[k].tex_coord.*coordinate = stretched / float(size + 1);
        }
    };
    axis(&SDL_FPoint::x, width);
    axis(&SDL_FPoint::y, height);
}

// Weights sum to one. A point on an edge gets a zero weight for the third
// corner, so the triangle beside it computes the very same point.
SDL_Vertex weighted(const SDL_Vertex* t, float wa, float wb, float wc) {
    const auto mix = [&](float a, float b, float c) { return wa * a + wb * b + wc * c; };
    const auto channel = [&](Uint8 a, Uint8 b, Uint8 c) {
        return static_cast<Uint8>(std::lround(mix(float(a), float(b), float(c))));
    };
    const SDL_Vertex &a = t[0], &b = t[1], &c = t[2];
    return SDL_Vertex{
        SDL_FPoint{mix(a.position.x, b.position.x, c.position.x),
                   mix(a.position.y, b.position.y, c.position.y)},
        SDL_Color{channel(a.color.r, b.color.r, c.color.r), channel(a.color.g, b.color.g, c.color.g),
                  channel(a.color.b, b.color.b, c.color.b), channel(a.color.a, b.color.a, c.color.a)},
        SDL_FPoint{mix(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x),
                   mix(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
}

// Every edge cut into n equal parts, so two triangles that share an edge
// still share every point on it. Pieces that miss the frame are not made.
void splitTriangle(const SDL_Vertex* t, int n, const PixelBox& frame, std::vector<SDL_Vertex>& out) {
    const auto point = [&](int i, int j) {
        const float denominator = float(n);
        return weighted(t, float(n - i - j) / denominator, float(i) / denominator, float(j) / denominator);
    };
    const auto addIfSeen = [&](std::initializer_list<SDL_Vertex> piece) {
        if (const auto box = boxOf(piece.begin(), 3); box && box->meets(frame)) out.insert(out.end(), piece);
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i + j < n; ++i) {
            addIfSeen({point(i, j), point(i + 1, j), point(i, j + 1)});
            if (i + j + 1 < n) addIfSeen({point(i + 1, j), point(i + 1, j + 1), point(i, j + 1)});
        }
    }
}

// Where an edge crosses a line of the guard band. The two ends are taken in
// one fixed order, so two triangles that share the edge get the very same
// point and no seam opens between them.
SDL_Vertex crossing(SDL_Vertex a, SDL_Vertex b, float SDL_FPoint::*axis, float at) {
    if (std::pair(a.position.x, a.position.y) > std::pair(b.position.x, b.position.y)) std::swap(a, b);
    const float t = (at - a.position.*axis) / (b.position.*axis - a.position.*axis);
    const SDL_Vertex ends[3] = {a, b, b};
    SDL_Vertex point = weighted(ends, 1 - t, t, 0);
    point.position.*axis = at;
    return point;
}

// Cuts a convex polygon to the side of one line of the guard band.
void clipToLine(const std::vector<SDL_Vertex>& in, float SDL_FPoint::*axis, float at, bool keepBelow,
                std::vector<SDL_Vertex>& out) {
    out.clear();
    const auto inside = [&](const SDL_Vertex& v) {
        return keepBelow ? v.position.*axis <= at : v.position.*axis >= at;
    };
    for (std::size_t k = 0; k < in.size(); ++k) {
        const SDL_Vertex& from = in[k];
        const SDL_Vertex& to = in[(k + 1) % in.size()];
        if (inside(from)) out.push_back(from);
        if (inside(from) != inside(to)) out.push_back(crossing(from, to, axis, at));
    }
}

// A triangle reaching far past the frame, cut to the guard band around it
// and fanned into triangles again; SDL's fixed point would overflow on it,
// and cutting it into pieces unclipped costs the square of its size.
void clipTriangle(const SDL_Vertex* t, const PixelBox& band, std::vector<SDL_Vertex>& out) {
    std::vector<SDL_Vertex> polygon(t, t + 3), cut;
    clipToLine(polygon, &SDL_FPoint::x, band.minX, false, cut);
    clipToLine(cut, &SDL_FPoint::x, band.maxX, true, polygon);
    clipToLine(polygon, &SDL_FPoint::y, band.minY, false, cut);
    clipToLine(cut, &SDL_FPoint::y, band.maxY, true, polygon);
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k)
        out.insert(out.end(), {polygon[0], polygon[k], polygon[k + 1]});
}

// An integer within a hair, as the edges of a picture drawn 1:1 or a
// whole sub-picture are; a copy must not move a texel.
std::optional<int> whole(float value, float limit) {
    const float rounded = std::round(value);
    if (!(std::abs(value - rounded) < 1e-3f) || !(std::abs(rounded) <= limit)) return std::nullopt;
    return static_cast<int>(rounded);
}

SDL_Texture* uploadWithEdgeRepeated(SDL_Renderer* renderer, const Texture& picture) {
    // Streaming, so that the rows go straight into the texture's own memory:
    // no picture-sized buffer between, to fault in, fill and free.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                             picture.width + 1, picture.height + 1);
    void* pixels = nullptr;
    int pitch = 0;
    if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        if (texture) SDL_DestroyTexture(texture);
        return nullptr;
    }
    const auto height = static_cast<std::size_t>(picture.height);
    const std::size_t rowBytes = static_cast<std::size_t>(picture.width) * 4;
    for (std::size_t y = 0; y <= height; ++y) {
        const std::uint8_t* row = picture.rgba.data() + std::min(y, height - 1) * rowBytes;
        auto* out = static_cast<std::uint8_t*>(pixels) + y * static_cast<std::size_t>(pitch);
        std::memcpy(out, row, rowBytes);
        std::memcpy(out + rowBytes, row + rowBytes - 4, 4);
    }
    SDL_UnlockTexture(texture);
    return texture;
}

SDL_Texture* uploadAsItIs(SDL_Renderer* renderer, const Texture& picture) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture.width, picture.height);
    if (texture) SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
    return texture;
}

}  // namespace

SDL_Texture* uploadPicture(SDL_Renderer* renderer, const Texture& picture, bool edgeRepeated) {
    return edgeRepeated ? uploadWithEdgeRepeated(renderer, picture) : uploadAsItIs(renderer, picture);
}

std::optional<PixelBox> boxOf(const SDL_Vertex* first, std::size_t count) {
    PixelBox box{first->position.x, first->position.y, first->position.x, first->position.y};
    for (const SDL_Vertex* v = first; v != first + count; ++v) {
        if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y)) return std::nullopt;
        box = {std::min(box.minX, v->position.x), std::min(box.minY, v->position.y),
               std::max(box.maxX, v->position.x), std::max(box.maxY, v->position.y)};
    }
    return box;
}

PixelBox guardBand(const PixelBox& frame) {
    const float width = frame.maxX - frame.minX, height = frame.maxY - frame.minY;
    return {frame.minX - width, frame.minY - height, frame.maxX + width, frame.maxY + height};
}

void mapToPixels(const DrawCommand& command, float scaleX, float scaleY, float top,
                 std::vector<SDL_Vertex>& out) {
    out.clear();
    for (const Vertex& v : command.vertices) {
        out.push_back(SDL_Vertex{SDL_FPoint{v.position.x * scaleX, top - v.position.y * scaleY},
                                 SDL_Color{v.r, v.g, v.b, v.a}, SDL_FPoint{v.u, v.v}});
    }
}

std::optional<CopyRects> plainCopy(const std::vector<SDL_Vertex>& corners, const Texture* picture,
                                   const PixelBox& band) {
    const auto box = boxOf(corners.data(), corners.size());
    if (!box || !band.holds({box->minX, box->minY}) || !band.holds({box->maxX, box->maxY}))
        return std::nullopt;
    float left = 0, right = 1, upper = 0, lower = 1;
    for (const SDL_Vertex& v : corners) {
        (v.position.x == box->minX ? left : right) = v.tex_coord.x;
        (v.position.y == box->minY ? upper : lower) = v.tex_coord.y;
    }
    CopyRects plan;
    const float limit = 1 << 24;
    // Pixels whose centres the quad covers, as the triangle path fills them.
    const auto edge = [](float value) { return static_cast<int>(std::lround(value)); };
    plan.target = {edge(box->minX), edge(box->minY), edge(box->maxX) - edge(box->minX),
                   edge(box->maxY) - edge(box->minY)};
    if (plan.target.w <= 0 || plan.target.h <= 0) return std::nullopt;
    if (picture) {
        const auto u0 = whole(left * float(picture->width), limit),
                   u1 = whole(right * float(picture->width), limit);
        const auto v0 = whole(upper * float(picture->height), limit),
                   v1 = whole(lower * float(picture->height), limit);
        if (!u0 || !u1 || !v0 || !v1 || *u1 <= *u0 || *v1 <= *v0) return std::nullopt;
        plan.source = {*u0, *v0, *u1 - *u0, *v1 - *v0};
    }
    return plan;
}

bool covers(const SDL_Rect& outer, const PixelBox& inner) {
    return float(outer.x) <= std::floor(inner.minX) && float(outer.y) <= std::floor(inner.minY) &&
           float(outer.x + outer.w) >= std::ceil(inner.maxX) &&
           float(outer.y + outer.h) >= std::ceil(inner.maxY);
}

const std::vector<SDL_Vertex>& SoftwareTriangles::of(const std::vector<SDL_Vertex>& corners,
                                                     const Texture* picture, const PixelBox& frame) {
    const PixelBox band = guardBand(frame);
    clipped_.clear();
    for (std::size_t first = 0; first + 3 <= corners.size(); first += 3) {
        const SDL_Vertex* triangle = &corners[first];
        const auto box = boxOf(triangle, 3);
        if (!box || !box->meets(frame)) continue;
        if (band.holds(triangle[0].position) && band.holds(triangle[1].position) &&
            band.holds(triangle[2].position)) {
            clipped_.insert(clipped_.end(), triangle, triangle + 3);
        } else {
            clipTriangle(triangle, band, clipped_);
        }
    }
    const int n = piecesPerEdge(clipped_, picture ? picture->width : 0, picture ? picture->height : 0);
    std::vector<SDL_Vertex>& triangles = n > 1 ? pieces_ : clipped_;
    if (n > 1) {
        pieces_.clear();
        for (std::size_t first = 0; first + 3 <= clipped_.size(); first += 3)
            splitTriangle(&clipped_[first], n, frame, pieces_);
    }
    if (picture) {
        for (std::size_t first = 0; first + 3 <= triangles.size(); first += 3) {
            stretchTexels(&triangles[first], picture->width, picture->height);
        }
    }
    return triangles;
}

void SoftwareTriangles::join(const std::vector<SDL_Vertex>& triangles, std::vector<SDL_Vertex>& run) {
    for (std::size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        if (!run.empty()) run.insert(run.end(), 3, triangles[first]);
        run.insert(run.end(), &triangles[first], &triangles[first] + 3);
    }
}

}  // namespace engine
