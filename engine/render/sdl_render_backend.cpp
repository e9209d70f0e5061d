#include "engine/render/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"

namespace engine {

namespace {

// A texture's upload into one renderer. SDL frees a renderer's textures
// with it, so an upload whose renderer is gone must not be freed again.
struct UploadedTexture {
    UploadedTexture(SDL_Texture* t, const std::shared_ptr<void>& life) : texture(t), rendererLife(life) {}
    ~UploadedTexture() {
        if (texture && !rendererLife.expired()) SDL_DestroyTexture(texture);
    }
    UploadedTexture(const UploadedTexture&) = delete;
    UploadedTexture& operator=(const UploadedTexture&) = delete;

    SDL_Texture* texture;  // null: the upload failed, don't retry every frame
    std::weak_ptr<void> rendererLife;
};

bool sameOwner(const std::weak_ptr<void>& a, const std::shared_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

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

// The software rasterizer maps texture coordinates 0..1 onto texels 0 to
// width - 1, one texel short: a 1:1 picture repeats its middle row and
// column and loses its last ones. A copy of the last row and column past the
// edge makes 0..1 span exactly the picture's own texels.
std::vector<std::uint8_t> withEdgeRepeated(const Texture& picture) {
    const auto width = static_cast<std::size_t>(picture.width);
    const auto height = static_cast<std::size_t>(picture.height);
    std::vector<std::uint8_t> out;
    out.reserve((width + 1) * (height + 1) * 4);
    const auto appendRow = [&](std::size_t y) {
        const auto row = picture.rgba.begin() + static_cast<std::ptrdiff_t>(y * width * 4);
        out.insert(out.end(), row, row + static_cast<std::ptrdiff_t>(width * 4));
        out.insert(out.end(), row + static_cast<std::ptrdiff_t>((width - 1) * 4),
                   row + static_cast<std::ptrdiff_t>(width * 4));
    };
    for (std::size_t y = 0; y < height; ++y) appendRow(y);
    appendRow(height - 1);
    return out;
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

// The pixels a frame covers, as floats.
struct PixelBox {
    float minX, minY, maxX, maxY;
    bool meets(const PixelBox& other) const {
        return minX < other.maxX && other.minX < maxX && minY < other.maxY && other.minY < maxY;
    }
    bool holds(SDL_FPoint p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
};

// Null when a corner is not a finite point, so nothing of it is drawn.
std::optional<PixelBox> boxOf(const SDL_Vertex* first, std::size_t count) {
    PixelBox box{first->position.x, first->position.y, first->position.x, first->position.y};
    for (const SDL_Vertex* v = first; v != first + count; ++v) {
        if (!std::isfinite(v->position.x) || !std::isfinite(v->position.y)) return std::nullopt;
        box = {std::min(box.minX, v->position.x), std::min(box.minY, v->position.y),
               std::max(box.maxX, v->position.x), std::max(box.maxY, v->position.y)};
    }
    return box;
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

// A frame's size all round: what fits in it draws exactly as it stands.
PixelBox guardBand(const PixelBox& frame) {
    const float width = frame.maxX - frame.minX, height = frame.maxY - frame.minY;
    return {frame.minX - width, frame.minY - height, frame.maxX + width, frame.maxY + height};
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

// How one command is drawn.
struct Plan {
    enum class How { Skip, Copy, Triangles };
    How how = How::Skip;
    SDL_Rect source{};  // Copy: texels of the picture
    SDL_Rect target{};  // Copy: pixels of the frame
};

// The command's corners in frame pixels, y down.
void mapToPixels(const DrawCommand& command, float scaleX, float scaleY, float top,
                 std::vector<SDL_Vertex>& out) {
    out.clear();
    for (const Vertex& v : command.vertices) {
        out.push_back(SDL_Vertex{SDL_FPoint{v.position.x * scaleX, top - v.position.y * scaleY},
                                 SDL_Color{v.r, v.g, v.b, v.a}, SDL_FPoint{v.u, v.v}});
    }
}

// An integer within a hair, as the edges of a picture drawn 1:1 or a
// whole sub-picture are; a copy must not move a texel.
std::optional<int> whole(float value, float limit) {
    const float rounded = std::round(value);
    if (!(std::abs(value - rounded) < 1e-3f) || !(std::abs(rounded) <= limit)) return std::nullopt;
    return static_cast<int>(rounded);
}

// An opaque upright quad as a plain copy from its texels to its pixels;
// nothing when its corners do not make one exactly (a picture cut at a
// fraction of a texel, or one reaching far past the frame, which the
// triangle path clips).
std::optional<Plan> plainCopy(const std::vector<SDL_Vertex>& corners, const Texture* picture,
                              const PixelBox& band) {
    const auto box = boxOf(corners.data(), corners.size());
    if (!box || !band.holds({box->minX, box->minY}) || !band.holds({box->maxX, box->maxY}))
        return std::nullopt;
    float left = 0, right = 1, upper = 0, lower = 1;
    for (const SDL_Vertex& v : corners) {
        (v.position.x == box->minX ? left : right) = v.tex_coord.x;
        (v.position.y == box->minY ? upper : lower) = v.tex_coord.y;
    }
    Plan plan{Plan::How::Copy};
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

SDL_BlendMode blendModeOf(const DrawCommand& command) {
    return command.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool covers(const SDL_Rect& outer, const PixelBox& inner) {
    return float(outer.x) <= std::floor(inner.minX) && float(outer.y) <= std::floor(inner.minY) &&
           float(outer.x + outer.w) >= std::ceil(inner.maxX) &&
           float(outer.y + outer.h) >= std::ceil(inner.maxY);
}

// A renderer into the window, or in software into the surface; null (SDL
// says why) when SDL cannot make one.
SDL_Renderer* rendererFor(SDL_Window* window, SDL_Surface* surface) {
    return window ? SDL_CreateRenderer(window, -1, 0) : SDL_CreateSoftwareRenderer(surface);
}

}  // namespace

struct SdlRenderBackend::Impl {
    Impl(SDL_Renderer* r, SDL_Window* into, SDL_Surface* target, SDL_ScaleMode mode)
        : window(into), surface(target), scaleMode(mode) {
        adopt(r);
    }
    ~Impl() {
        life.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void adopt(SDL_Renderer* r) {
        renderer = r;
        if (!renderer) return;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // A renderer made anew, since SDL's GL renderer cannot draw on a context
    // Android rebuilt; the uploads died with the old one.
    void remake();

    SDL_Texture* textureFor(Texture& picture);
    // The command's triangles as the software rasterizer draws them right,
    // without what lies outside the frame.
    std::vector<SDL_Vertex>& softwareTriangles(const Texture* picture, const PixelBox& frame);
    // How each command is drawn: off the frame or hidden under an opaque
    // quad drawn later, not at all; opaque and upright, as a plain copy.
    void plan(const std::vector<DrawCommand>& commands, float scaleX, float scaleY, const PixelBox& frame);
    void drawCopy(const DrawCommand& command, SDL_Texture* texture, const Plan& copy);
    // The few biggest opaque copies are kept to hide what lies under them:
    // a background under a card, never a search through thousands.
    void keepOccluder(const SDL_Rect& copy);
    static constexpr std::size_t kMostOccluders = 8;
    // Adds the command's triangles to the run being gathered, which is
    // drawn first when the command needs another texture or blend mode.
    void addTriangles(const DrawCommand& command, SDL_Texture* texture, float scaleX, float scaleY,
                      const PixelBox& frame);
    // Draws the run of triangles gathered so far in one call.
    void drawRun();

    SDL_Renderer* renderer = nullptr;  // null once a reset left none
    SDL_Window* window;                // drawn into, or null offscreen
    SDL_Surface* surface;              // the offscreen target, or null for a window
    SDL_ScaleMode scaleMode;
    bool software = false;
    std::shared_ptr<void> life = std::make_shared<char>();
    Overlay overlay;
    std::vector<SDL_Vertex> vertices;
    std::vector<Plan> plans;
    std::vector<SDL_Rect> opaqueCopies;  // drawn later than the command planned
    std::vector<SDL_Vertex> clipped;
    std::vector<SDL_Vertex> pieces;
    // Consecutive triangles of one texture and blend mode.
    struct Run {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
    } run;
};

std::vector<SDL_Vertex>& SdlRenderBackend::Impl::softwareTriangles(const Texture* picture,
                                                                   const PixelBox& frame) {
    const PixelBox band = guardBand(frame);
    clipped.clear();
    for (std::size_t first = 0; first + 3 <= vertices.size(); first += 3) {
        const SDL_Vertex* triangle = &vertices[first];
        const auto box = boxOf(triangle, 3);
        if (!box || !box->meets(frame)) continue;
        if (band.holds(triangle[0].position) && band.holds(triangle[1].position) &&
            band.holds(triangle[2].position)) {
            clipped.insert(clipped.end(), triangle, triangle + 3);
        } else {
            clipTriangle(triangle, band, clipped);
        }
    }
    const int n = piecesPerEdge(clipped, picture ? picture->width : 0, picture ? picture->height : 0);
    std::vector<SDL_Vertex>& triangles = n > 1 ? pieces : clipped;
    if (n > 1) {
        pieces.clear();
        for (std::size_t first = 0; first + 3 <= clipped.size(); first += 3)
            splitTriangle(&clipped[first], n, frame, pieces);
    }
    if (picture) {
        for (std::size_t first = 0; first + 3 <= triangles.size(); first += 3) {
            stretchTexels(&triangles[first], picture->width, picture->height);
        }
    }
    return triangles;
}

SDL_Texture* SdlRenderBackend::Impl::textureFor(Texture& picture) {
    if (picture.backendHandle) {
        auto* upload = static_cast<UploadedTexture*>(picture.backendHandle.get());
        if (sameOwner(upload->rendererLife, life)) return upload->texture;
    }
    SDL_Texture* texture = nullptr;
    const auto bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    const int extra = software ? 1 : 0;
    if (picture.width > 0 && picture.height > 0 && picture.rgba.size() >= bytes) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    picture.width + extra, picture.height + extra);
    }
    if (texture) {
        if (software) {
            SDL_UpdateTexture(texture, nullptr, withEdgeRepeated(picture).data(), (picture.width + 1) * 4);
        } else {
            SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
        }
        SDL_SetTextureScaleMode(texture, scaleMode);
    } else {
        log("cannot upload picture %s (%dx%d): %s", picture.path.c_str(), picture.width, picture.height,
            SDL_GetError());
    }
    picture.backendHandle = std::make_shared<UploadedTexture>(texture, life);
    return texture;
}

SdlRenderBackend::SdlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlRenderBackend::~SdlRenderBackend() = default;

void SdlRenderBackend::Impl::remake() {
    // Every upload belongs to the old life, so each picture is uploaded
    // again, from the pixels its texture keeps, before it is next drawn.
    life = std::make_shared<char>();
    if (renderer) SDL_DestroyRenderer(renderer);
    adopt(rendererFor(window, surface));
    if (renderer) {
        log("the renderer was reset: its pictures are uploaded again");
    } else {
        log("the renderer was reset and cannot draw again: %s", SDL_GetError());
    }
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("cannot render offscreen at %dx%d pixels", widthPixels, heightPixels);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? rendererFor(nullptr, surface) : nullptr;
    if (!renderer) {
        log("cannot render offscreen: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // Nearest sampling keeps offscreen pixels exact and repeatable.
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(std::make_unique<Impl>(renderer, nullptr, surface, SDL_ScaleModeNearest)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = window ? rendererFor(window, nullptr) : nullptr;
    if (!renderer) {
        log("cannot render into the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(std::make_unique<Impl>(renderer, window, nullptr, SDL_ScaleModeLinear)));
}

void SdlRenderBackend::Impl::plan(const std::vector<DrawCommand>& commands, float scaleX, float scaleY,
                                  const PixelBox& frame) {
    plans.assign(commands.size(), Plan{});
    opaqueCopies.clear();
    const PixelBox band = guardBand(frame);
    for (std::size_t k = commands.size(); k-- > 0;) {
        const DrawCommand& command = commands[k];
        if (command.vertices.empty()) continue;
        mapToPixels(command, scaleX, scaleY, frame.maxY, vertices);
        // Off the screen, or not a place at all: no upload, no triangles.
        const auto box = boxOf(vertices.data(), vertices.size());
        if (!box || !box->meets(frame)) continue;
        const auto hides = [&](const SDL_Rect& copy) { return covers(copy, *box); };
        if (std::any_of(opaqueCopies.begin(), opaqueCopies.end(), hides)) continue;
        Plan& chosen = plans[k];
        chosen.how = Plan::How::Triangles;
        if (!command.upright) continue;
        if (const auto copy = plainCopy(vertices, command.texture.get(), band)) {
            chosen = *copy;
            if (command.opaqueUpright) keepOccluder(copy->target);
        }
    }
}

void SdlRenderBackend::Impl::keepOccluder(const SDL_Rect& copy) {
    const auto area = [](const SDL_Rect& r) { return std::int64_t(r.w) * r.h; };
    if (opaqueCopies.size() < kMostOccluders) {
        opaqueCopies.push_back(copy);
        return;
    }
    const auto smallest =
        std::min_element(opaqueCopies.begin(), opaqueCopies.end(),
                         [&](const SDL_Rect& x, const SDL_Rect& y) { return area(x) < area(y); });
    if (area(*smallest) < area(copy)) *smallest = copy;
}

void SdlRenderBackend::Impl::drawCopy(const DrawCommand& command, SDL_Texture* texture, const Plan& copy) {
    const Vertex& colour = command.vertices.front();
    const SDL_BlendMode blend = command.opaqueUpright ? SDL_BLENDMODE_NONE : blendModeOf(command);
    if (texture) {
        SDL_SetTextureBlendMode(texture, blend);
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        SDL_RenderCopy(renderer, texture, &copy.source, &copy.target);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_SetRenderDrawColor(renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer, &copy.target);
}

void SdlRenderBackend::Impl::addTriangles(const DrawCommand& command, SDL_Texture* texture, float scaleX,
                                          float scaleY, const PixelBox& frame) {
    const SDL_BlendMode blend = blendModeOf(command);
    if (texture != run.texture || blend != run.blend) {
        drawRun();
        run.texture = texture;
        run.blend = blend;
    }
    mapToPixels(command, scaleX, scaleY, frame.maxY, vertices);
    if (!software) {
        run.vertices.insert(run.vertices.end(), vertices.begin(), vertices.end());
        return;
    }
    // The software renderer redraws two triangles in a row that make an
    // upright rectangle as a blit, and turns quarter-turned pictures the
    // wrong way round; a triangle of no area between any two keeps every
    // one on its triangle path, and draws nothing.
    const auto& triangles = softwareTriangles(command.texture.get(), frame);
    for (std::size_t first = 0; first + 3 <= triangles.size(); first += 3) {
        if (!run.vertices.empty()) run.vertices.insert(run.vertices.end(), 3, triangles[first]);
        run.vertices.insert(run.vertices.end(), &triangles[first], &triangles[first] + 3);
    }
}

void SdlRenderBackend::Impl::drawRun() {
    if (run.vertices.empty()) return;
    // A picture draws with its texture's mode, flat colour with the renderer's.
    if (run.texture) {
        SDL_SetTextureBlendMode(run.texture, run.blend);
        // The corners carry the colour; a copy's modulation must not stay.
        SDL_SetTextureColorMod(run.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(run.texture, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer, run.blend);
    }
    SDL_RenderGeometry(renderer, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()),
                       nullptr, 0);
    run.vertices.clear();
}

void SdlRenderBackend::draw(DrawList& list, float scaleX, float scaleY) {
    SDL_Renderer* renderer = impl_->renderer;
    if (!renderer) return;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const PixelBox frame{0, 0, float(width), float(height)};

    const auto& commands = list.commands();
    impl_->plan(commands, scaleX, scaleY, frame);
    for (std::size_t k = 0; k < commands.size(); ++k) {
        const Plan& plan = impl_->plans[k];
        if (plan.how == Plan::How::Skip) continue;
        SDL_Texture* texture = nullptr;
        if (commands[k].texture) {
            texture = impl_->textureFor(*commands[k].texture);
            if (!texture) continue;
        }
        if (plan.how == Plan::How::Copy) {
            impl_->drawRun();
            impl_->drawCopy(commands[k], texture, plan);
        } else {
            impl_->addTriangles(commands[k], texture, scaleX, scaleY, frame);
        }
    }
    impl_->drawRun();
    // What is painted over the frame blends as usual.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

Image SdlRenderBackend::readPixels() {
    if (!impl_->renderer) return {};
    Image image;
    SDL_GetRendererOutputSize(impl_->renderer, &image.width, &image.height);
    if (image.width <= 0 || image.height <= 0) return {};
    const auto size = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    auto pixels = PixelBytes::uninitialised(size);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.get(),
                             image.width * 4) != 0) {
        log("cannot read the frame's pixels: %s", SDL_GetError());
        return {};
    }
    image.rgba = PixelBytes(std::move(pixels), size);
    return image;
}

void SdlRenderBackend::present() {
    if (!impl_->renderer) return;
    if (impl_->overlay) impl_->overlay(impl_->renderer);
    SDL_RenderPresent(impl_->renderer);
}

void SdlRenderBackend::deviceReset() {
    impl_->remake();
}

void SdlRenderBackend::setOverlay(Overlay overlay) {
    impl_->overlay = std::move(overlay);
}

std::unique_ptr<RenderBackend> createOffscreenRenderer(int widthPixels, int heightPixels) {
    return SdlRenderBackend::createOffscreen(widthPixels, heightPixels);
}

}  // namespace engine
