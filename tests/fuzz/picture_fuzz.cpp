// Any bytes as a PNG: decoded within the size limits or refused, never a
// hang, an unbounded allocation or a flood of warnings.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/platform/picture_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto picture = engine::decodePng(std::span<const uint8_t>(data, size), "fuzz.png");
    if (!picture) return 0;
    if (picture->width <= 0 || picture->height <= 0 || picture->width > engine::kMostPictureSide ||
        picture->height > engine::kMostPictureSide ||
        picture->rgba.size() != static_cast<size_t>(picture->width) * picture->height * 4)
        std::abort();
    return 0;
}
