#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/pixel_bytes.h"

namespace engine {

// Far above any picture a phone game shows; a damaged or forged header
// asking for more is refused before a byte of pixels is allocated.
inline constexpr int kMostPictureSide = 8192;
inline constexpr std::uint64_t kMostPicturePixels = 64'000'000;

// Decoded pixels: straight (not premultiplied) RGBA8, rows top to bottom,
// no padding; the layout every renderer takes as it stands.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    PixelBytes rgba;
    bool opaque = false;  // every alpha 255: drawn without blending
};

// Whether every pixel's alpha is 255.
bool everyPixelOpaque(const PixelBytes& rgba);

// A decode that logs nothing, so it may run on any thread: the picture (or
// nothing) and the one log line decodePng would write, empty when clean.
struct PngDecoding {
    std::optional<DecodedPicture> picture;
    std::string complaint;
};
// With `stop`, looked at after each row: once it is set the decode ends
// there, with no picture, as no one will use it.
PngDecoding decodePngQuietly(std::span<const std::uint8_t> bytes, std::string_view label,
                             const std::atomic<bool>* stop = nullptr);

// The pixels a PNG's header claims, read without decoding; 0 for bytes
// that are no PNG.
std::uint64_t claimedPixels(std::span<const std::uint8_t> bytes);

// The size a PNG's header claims, read without decoding; nothing for bytes
// that are no PNG or claim no size within the limits above.
struct PictureSize {
    int width = 0;
    int height = 0;
};
std::optional<PictureSize> claimedSize(std::span<const std::uint8_t> bytes);

// Decodes a PNG held whole in memory. Nothing, with one log line naming
// `label`, for bytes that are no PNG, a size over the limits above, or a
// file that ends before its image data. libpng's warnings never reach the
// standard error stream.
std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string_view label);

}  // namespace engine
