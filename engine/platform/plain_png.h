#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "engine/platform/picture_decoder.h"

namespace engine {

// The PNGs the game's art is made of, decoded with one whole-buffer
// inflate by libdeflate: several times as fast as libpng, whose row by row
// zlib inflate is slowest on the big plain pictures that compress best.
// Plain means 8-bit RGBA, RGB or palette (with or without transparency),
// not interlaced, within the picture limits, and nothing before the image
// data ends but well-formed IHDR, PLTE, tRNS, bKGD and IDAT chunks with
// their CRCs right, the image data one zlib stream of exactly the image's
// size. Anything else gives nothing, and libpng decodes it: a file it has
// something to say about is never plain, so the pixels and every
// diagnostic are the same either way.
std::optional<DecodedPicture> decodePlainPng(std::span<const std::uint8_t> bytes);

}  // namespace engine
