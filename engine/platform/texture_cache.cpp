#include "engine/platform/texture_cache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <jansson.h>

#include <cstring>

#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/platform/file_system.h"

namespace engine {

namespace {

struct SurfaceRelease {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceRelease>;

}  // namespace

std::shared_ptr<Texture> decodePicture(const std::string& path) {
    const Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) return nullptr;
    // RGBA32 names the byte order in memory, whatever the machine's endianness.
    const Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) return nullptr;

    auto texture = std::make_shared<Texture>();
    texture->path = path;
    texture->width = rgba->w;
    texture->height = rgba->h;
    const std::size_t rowBytes = std::size_t(rgba->w) * 4;
    texture->rgba.resize(rowBytes * std::size_t(rgba->h));
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(texture->rgba.data() + rowBytes * std::size_t(row),
                    pixels + std::size_t(rgba->pitch) * std::size_t(row), rowBytes);
    SDL_UnlockSurface(rgba.get());
    return texture;
}

std::shared_ptr<Texture> TextureCache::get(std::string_view name) {
    const auto path = files_.resolve(name);
    if (!path) {
        log("cannot find the picture \"%.*s\"", int(name.size()), name.data());
        return nullptr;
    }
    if (const auto cached = textures_.find(*path); cached != textures_.end()) return cached->second;

    auto texture = decodePicture(*path);
    if (!texture) {
        log("cannot decode the picture \"%s\": %s", path->c_str(), IMG_GetError());
        return nullptr;
    }
    textures_.emplace(*path, texture);
    return texture;
}

void TextureCache::removeAll() {
    textures_.clear();
    Director::get().trace().emit("textures", json_pack("{s:s}", "op", "removeAll"));
}

}  // namespace engine
