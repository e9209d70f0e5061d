#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture;

// Decodes a picture held in memory (a particle file's embedded picture)
// into RGBA8; null, with one log line, when the bytes are no PNG the
// decoder takes. `label` becomes the texture's path.
std::shared_ptr<Texture> decodePictureBytes(const std::vector<std::uint8_t>& bytes, std::string label);

}  // namespace engine
