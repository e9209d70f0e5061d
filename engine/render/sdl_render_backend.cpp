#include "engine/render/sdl_render_backend.h"

#include <SDL.h>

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

}  // namespace

struct SdlRenderBackend::Impl {
    Impl(SDL_Renderer* r, SDL_Surface* target, SDL_ScaleMode mode)
        : renderer(r), surface(target), scaleMode(mode) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        // SDL's software renderer redraws two triangles that make an upright
        // rectangle as a blit, and turns quarter-turned pictures the wrong
        // way round; one triangle a call keeps them on its triangle path.
        trianglesOneByOne =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    ~Impl() {
        life.reset();
        SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    SDL_Texture* textureFor(Texture& picture);

    SDL_Renderer* renderer;
    SDL_Surface* surface;  // the offscreen target, or null for a window
    SDL_ScaleMode scaleMode;
    bool trianglesOneByOne = false;
    std::shared_ptr<void> life = std::make_shared<char>();
    Overlay overlay;
    std::vector<SDL_Vertex> vertices;
};

SDL_Texture* SdlRenderBackend::Impl::textureFor(Texture& picture) {
    if (picture.backendHandle) {
        auto* upload = static_cast<UploadedTexture*>(picture.backendHandle.get());
        if (sameOwner(upload->rendererLife, life)) return upload->texture;
    }
    SDL_Texture* texture = nullptr;
    const auto bytes = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4;
    if (picture.width > 0 && picture.height > 0 && picture.rgba.size() >= bytes) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width,
                                    picture.height);
    }
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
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

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createOffscreen(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("cannot render offscreen at %dx%d pixels", widthPixels, heightPixels);
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("cannot render offscreen: %s", SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    // Nearest sampling keeps offscreen pixels exact and repeatable.
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(std::make_unique<Impl>(renderer, surface, SDL_ScaleModeNearest)));
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::createForWindow(SDL_Window* window) {
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    if (!renderer) {
        log("cannot render into the window: %s", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(
        new SdlRenderBackend(std::make_unique<Impl>(renderer, nullptr, SDL_ScaleModeLinear)));
}

void SdlRenderBackend::draw(DrawList& list, float scaleX, float scaleY) {
    SDL_Renderer* renderer = impl_->renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const auto top = static_cast<float>(height);

    for (const DrawCommand& command : list.commands()) {
        if (command.vertices.empty()) continue;
        SDL_Texture* texture = nullptr;
        if (command.texture) {
            texture = impl_->textureFor(*command.texture);
            if (!texture) continue;
        }
        auto& out = impl_->vertices;
        out.clear();
        for (const Vertex& v : command.vertices) {
            out.push_back(SDL_Vertex{SDL_FPoint{v.position.x * scaleX, top - v.position.y * scaleY},
                                     SDL_Color{v.r, v.g, v.b, v.a}, SDL_FPoint{v.u, v.v}});
        }
        const std::size_t batch = impl_->trianglesOneByOne ? 3 : out.size();
        for (std::size_t first = 0; first + batch <= out.size(); first += batch) {
            SDL_RenderGeometry(renderer, texture, out.data() + first, static_cast<int>(batch), nullptr, 0);
        }
    }
}

Image SdlRenderBackend::readPixels() {
    Image image;
    SDL_GetRendererOutputSize(impl_->renderer, &image.width, &image.height);
    if (image.width <= 0 || image.height <= 0) return {};
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        log("cannot read the frame's pixels: %s", SDL_GetError());
        return {};
    }
    return image;
}

void SdlRenderBackend::present() {
    if (impl_->overlay) impl_->overlay(impl_->renderer);
    SDL_RenderPresent(impl_->renderer);
}

void SdlRenderBackend::setOverlay(Overlay overlay) {
    impl_->overlay = std::move(overlay);
}

std::unique_ptr<RenderBackend> createOffscreenRenderer(int widthPixels, int heightPixels) {
    return SdlRenderBackend::createOffscreen(widthPixels, heightPixels);
}

}  // namespace engine
