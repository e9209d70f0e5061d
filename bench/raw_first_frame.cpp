// The raw SDL2 reference for start to first frame: SDL's software renderer
// into memory, one picture decoded by libpng and drawn as it is, and out;
// the least that a headless first frame needs.
#include <SDL.h>
#include <png.h>

#include <vector>

int main() {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, POCKET_SOURCE_DIR "/resources/misc/black.png")) return 1;
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return 1;
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 960, 640, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!renderer) return 1;
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             int(image.width), int(image.height));
    SDL_UpdateTexture(picture, nullptr, pixels.data(), int(image.width) * 4);
    SDL_RenderClear(renderer);
    const SDL_Rect place{0, 0, int(image.width), int(image.height)};
    SDL_RenderCopy(renderer, picture, nullptr, &place);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    SDL_Quit();
    return 0;
}
