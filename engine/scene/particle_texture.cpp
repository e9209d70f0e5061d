/*
 * Decodes PNG bytes held in memory and wraps the resulting pixels in a texture named by the label.
 */
#include "engine/scene/particle_texture.h"

#include "engine/platform/texture_cache.h"

namespace engine {

std::shared_ptr<Texture> decodePictureBytes(const std::vector<std::uint8_t>& bytes, std::string label) {
    const auto picture = decodePng(bytes, label);
    return picture ? makeTexture(std::move(label), *picture) : nullptr;
}

}  // namespace engine
