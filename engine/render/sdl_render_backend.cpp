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
#include "engine/render/sdl_pixel_geometry.h"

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

// How one command is drawn.
struct Plan {
    enum class How { Skip, Copy, Triangles };
    How how = How::Skip;
    CopyRects copy;
};

SDL_BlendMode blendModeOf(const DrawCommand& command) {
    return command.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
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
    // How each command is drawn: off the frame or hidden under an opaque
    // quad drawn later, not at all; opaque and upright, as a plain copy.
    void plan(const std::vector<DrawCommand>& commands, float scaleX, float scaleY, const PixelBox& frame);
    void drawCopy(const DrawCommand& command, SDL_Texture* texture, const CopyRects& copy);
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
    SoftwareTriangles softwareTriangles;
    // Consecutive triangles of one texture and blend mode.
    struct Run {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
    } run;
};

SDL_Texture* SdlRenderBackend::Impl::textureFor(Texture& picture) {
    if (picture.backendHandle) {
        auto* upload = static_cast<UploadedTexture*>(picture.backendHandle.get());
        if (sameOwner(upload->rendererLife, life)) return upload->texture;
    }
    SDL_Texture* texture = nullptr;
    const auto bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    if (picture.width > 0 && picture.height > 0 && picture.rgba.size() >= bytes) {
        texture = uploadPicture(renderer, picture, software);
    }
    if (texture) {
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
            chosen = {Plan::How::Copy, *copy};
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

void SdlRenderBackend::Impl::drawCopy(const DrawCommand& command, SDL_Texture* texture,
                                      const CopyRects& copy) {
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
    SoftwareTriangles::join(softwareTriangles.of(vertices, command.texture.get(), frame), run.vertices);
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
            impl_->drawCopy(commands[k], texture, plan.copy);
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
