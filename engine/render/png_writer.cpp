#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/log.h"
#include "engine/render/render_backend.h"

namespace engine {

bool writePng(const Image& image, const std::string& path) {
    const auto bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
        log("cannot write %s: the picture is %dx%d with %zu bytes", path.c_str(), image.width, image.height,
            image.rgba.size());
        return false;
    }
    // SDL only reads through the surface, but its API takes a mutable pointer.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = surface && IMG_SavePNG(surface, path.c_str()) == 0;
    if (!written) log("cannot write %s: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(surface);
    return written;
}

}  // namespace engine
