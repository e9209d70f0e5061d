#include "engine/scene/particle_texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "engine/platform/texture_cache.h"

namespace engine {

std::shared_ptr<Texture> decodePictureBytes(const std::vector<std::uint8_t>& bytes, std::string label) {
    if (bytes.empty() || bytes.size() > INT_MAX) return nullptr;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!stream) return nullptr;
    SDL_Surface* decoded = IMG_Load_RW(stream, 1);
    if (!decoded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return nullptr;

    auto texture = std::make_shared<Texture>();
    texture->path = std::move(label);
    texture->width = rgba->w;
    texture->height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    texture->rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            texture->rgba.data() + row * static_cast<std::size_t>(y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch, row);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace engine
