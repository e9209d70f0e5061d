#include "engine/platform/plain_png.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kChunkFrame = 12;  // length, type, CRC
constexpr std::uint8_t kZlibDeflate = 8;
constexpr std::size_t kDeflateWindow = 32768;

enum ColourType : std::uint8_t { kRgb = 2, kPalette = 3, kRgba = 6 };
enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

std::uint32_t bigEndian(const std::uint8_t* at) {
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

struct Chunk {
    std::string_view type;
    std::span<const std::uint8_t> data;
};

// The file's chunks in order; nothing once one is cut short or its CRC is
// wrong.
class ChunkReader {
public:
    explicit ChunkReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::optional<Chunk> next() {
        if (bytes_.size() - at_ < kChunkFrame) return std::nullopt;
        const std::uint32_t length = bigEndian(&bytes_[at_]);
        if (length > bytes_.size() - at_ - kChunkFrame) return std::nullopt;
        const std::uint8_t* type = &bytes_[at_ + 4];
        const std::uint32_t crc = bigEndian(type + 4 + length);
        if (libdeflate_crc32(0, type, 4 + std::size_t(length)) != crc) return std::nullopt;
        at_ += kChunkFrame + length;
        return Chunk{{reinterpret_cast<const char*>(type), 4}, {type + 4, length}};
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = sizeof kSignature;
};

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint8_t colourType = 0;

    std::size_t bytesPerPixel() const { return colourType == kRgba ? 4 : colourType == kRgb ? 3 : 1; }
    std::size_t rowBytes() const { return width * bytesPerPixel(); }
};

std::optional<Header> plainHeader(const Chunk& chunk) {
    if (chunk.type != "IHDR" || chunk.data.size() != 13) return std::nullopt;
    const std::uint8_t* data = chunk.data.data();
    const Header header{bigEndian(data), bigEndian(data + 4), data[9]};
    const bool plainFormat = data[8] == 8 && (header.colourType == kRgb || header.colourType == kPalette ||
                                              header.colourType == kRgba);
    // Compression, filter method and interlacing: none but the first.
    const bool plainCoding = data[10] == 0 && data[11] == 0 && data[12] == 0;
    const bool withinLimits = header.width >= 1 && header.height >= 1 && header.width <= kMostPictureSide &&
                              header.height <= kMostPictureSide &&
                              std::uint64_t(header.width) * header.height <= kMostPicturePixels;
    if (!plainFormat || !plainCoding || !withinLimits) return std::nullopt;
    return header;
}

// RGBA of each palette entry; the entries a tRNS chunk leaves out stay opaque.
struct Palette {
    std::array<std::uint8_t, 256 * 4> rgba{};
    std::size_t entries = 0;
    bool transparencySeen = false;
    bool backgroundSeen = false;
};

// What comes between the header and the image data, as libpng takes it
// without a word; false for anything else.
bool readAncillary(const Chunk& chunk, const Header& header, Palette& palette) {
    const std::size_t size = chunk.data.size();
    const bool paletted = header.colourType == kPalette;
    if (chunk.type == "PLTE") {
        if (!paletted || palette.entries > 0 || palette.transparencySeen || palette.backgroundSeen ||
            size == 0 || size % 3 != 0 || size > 256 * 3)
            return false;
        palette.entries = size / 3;
        for (std::size_t k = 0; k < palette.entries; ++k) {
            std::copy_n(&chunk.data[3 * k], 3, &palette.rgba[4 * k]);
            palette.rgba[4 * k + 3] = 255;
        }
        return true;
    }
    if (chunk.type == "tRNS") {
        if (!paletted || palette.entries == 0 || palette.transparencySeen || size == 0 || size > palette.entries)
            return false;
        for (std::size_t k = 0; k < size; ++k) palette.rgba[4 * k + 3] = chunk.data[k];
        palette.transparencySeen = true;
        return true;
    }
    if (chunk.type == "bKGD") {
        if (palette.backgroundSeen) return false;
        palette.backgroundSeen = true;
        if (paletted) return palette.entries > 0 && size == 1 && chunk.data[0] < palette.entries;
        // Sixteen bits a channel, of which an 8-bit picture uses the low byte.
        return size == 6 && chunk.data[0] == 0 && chunk.data[2] == 0 && chunk.data[4] == 0;
    }
    return false;
}

int paethPredictor(int left, int above, int corner) {
    const int toLeft = std::abs(above - corner);
    const int toAbove = std::abs(left - corner);
    const int toCorner = std::abs(left + above - 2 * corner);
    return toLeft <= toAbove && toLeft <= toCorner ? left : toAbove <= toCorner ? above : corner;
}

// The channels of a pixel side by side, wide enough for Paeth's sums; an
// RGB pixel leaves the fourth lane empty.
using Lanes = std::int16_t __attribute__((vector_size(8)));

template <std::size_t Pixel>
Lanes lanesOf(const std::uint8_t* pixel) {
    return Lanes{pixel[0], pixel[1], pixel[2], Pixel == 4 ? pixel[3] : std::uint8_t(0)};
}

Lanes absolute(Lanes value) {
    const Lanes sign = value >> 15;
    return (value ^ sign) - sign;
}

// Paeth on RGBA and RGB rows, the filter most of the art's rows use, a
// whole pixel a step: a byte at a time takes several times as long.
template <std::size_t Pixel>
void unpaethPixels(const std::uint8_t* row, const std::uint8_t* prior, std::uint8_t* out, std::size_t size) {
    for (std::size_t i = 0; i < Pixel; ++i) out[i] = std::uint8_t(row[i] + prior[i]);
    Lanes left = lanesOf<Pixel>(out);
    Lanes corner = lanesOf<Pixel>(prior);
    for (std::size_t i = Pixel; i < size; i += Pixel) {
        const Lanes above = lanesOf<Pixel>(prior + i);
        const Lanes toLeft = absolute(above - corner);
        const Lanes toAbove = absolute(left - corner);
        const Lanes toCorner = absolute(left + above - corner - corner);
        const Lanes takeLeft = (toLeft <= toAbove) & (toLeft <= toCorner);
        const Lanes takeAbove = ~takeLeft & (toAbove <= toCorner);
        const Lanes predicted = (takeLeft & left) | (takeAbove & above) | (~(takeLeft | takeAbove) & corner);
        const Lanes pixel = (lanesOf<Pixel>(row + i) + predicted) & 0xff;
        for (std::size_t k = 0; k < Pixel; ++k) out[i + k] = std::uint8_t(pixel[k]);
        left = pixel;
        corner = above;
    }
}

// Undoes a row's filter; `prior` is the row above, already undone (zeros
// above the first). `out` may be `row` itself or start before it: each
// byte is read before any byte after it is written. The first pixel,
// which has no left neighbour, is done on its own, so that the loops over
// the rest, which is nearly all of the time a picture takes, hold no test.
template <std::size_t Pixel>
bool unfilterRow(std::uint8_t filter, const std::uint8_t* row, const std::uint8_t* prior, std::uint8_t* out,
                 std::size_t size) {
    switch (filter) {
        case kNone:
            std::copy_n(row, size, out);
            return true;
        case kSub:
            std::copy_n(row, Pixel, out);
            for (std::size_t i = Pixel; i < size; ++i) out[i] = std::uint8_t(row[i] + out[i - Pixel]);
            return true;
        case kUp:
            for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(row[i] + prior[i]);
            return true;
        case kAverage:
            for (std::size_t i = 0; i < Pixel; ++i) out[i] = std::uint8_t(row[i] + prior[i] / 2);
            for (std::size_t i = Pixel; i < size; ++i)
                out[i] = std::uint8_t(row[i] + (out[i - Pixel] + prior[i]) / 2);
            return true;
        case kPaeth:
            if constexpr (Pixel == 1) {
                out[0] = std::uint8_t(row[0] + prior[0]);
                for (std::size_t i = 1; i < size; ++i)
                    out[i] = std::uint8_t(row[i] + paethPredictor(out[i - 1], prior[i], prior[i - 1]));
            } else {
                unpaethPixels<Pixel>(row, prior, out, size);
            }
            return true;
        default:
            return false;
    }
}

bool unfilterRow(std::uint8_t filter, const std::uint8_t* row, const std::uint8_t* prior, std::uint8_t* out,
                 std::size_t size, std::size_t pixel) {
    switch (pixel) {
        case 4:
            return unfilterRow<4>(filter, row, prior, out, size);
        case 3:
            return unfilterRow<3>(filter, row, prior, out, size);
        default:
            return unfilterRow<1>(filter, row, prior, out, size);
    }
}

// Rows of unfiltered pixels (each after its filter byte, as inflated) to
// RGBA8; false for a palette index past the palette.
bool expandToRgba(const Header& header, const Palette& palette, const std::uint8_t* rows, std::uint8_t* rgba) {
    const std::size_t stride = header.rowBytes() + 1;
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const std::uint8_t* in = rows + y * stride + 1;
        std::uint8_t* out = rgba + std::size_t(y) * header.width * 4;
        if (header.colourType == kRgb) {
            for (std::uint32_t x = 0; x < header.width; ++x, in += 3, out += 4) {
                std::copy_n(in, 3, out);
                out[3] = 255;
            }
            continue;
        }
        for (std::uint32_t x = 0; x < header.width; ++x, out += 4) {
            if (in[x] >= palette.entries) return false;
            std::copy_n(&palette.rgba[4 * std::size_t(in[x])], 4, out);
        }
    }
    return true;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// The image data inflated whole into `into`: filter byte and row, row
// after row, exactly `size` bytes of them.
bool inflateImage(const std::vector<std::uint8_t>& zlib, std::uint8_t* into, std::size_t size) {
    if (zlib.size() < 2 || (zlib[0] & 0x0f) != kZlibDeflate || (zlib[0] >> 4) > 7) return false;
    // A distance past a window under deflate's 32 KiB is an error to
    // libpng's zlib, not to libdeflate; none reaches past one the image
    // fits in.
    const std::size_t window = std::size_t(1) << ((zlib[0] >> 4) + 8);
    if (window < kDeflateWindow && window < size) return false;
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) return false;
    std::size_t used = 0, made = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress_ex(decompressor.get(), zlib.data(), zlib.size(), into, size, &used, &made);
    return result == LIBDEFLATE_SUCCESS && used == zlib.size() && made == size;
}

// Undoes every row's filter: into `out` row after row, which may be the
// inflated bytes themselves, or start before them.
bool unfilterRows(const Header& header, std::uint8_t* inflated, std::uint8_t* out, std::size_t outStride) {
    const std::size_t rowBytes = header.rowBytes();
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* prior = zeros.data();
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const std::uint8_t* row = inflated + y * (rowBytes + 1);
        std::uint8_t* into = out + y * outStride;
        if (!unfilterRow(row[0], row + 1, prior, into, rowBytes, header.bytesPerPixel())) return false;
        prior = into;
    }
    return true;
}

}  // namespace

std::optional<DecodedPicture> decodePlainPng(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < sizeof kSignature || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
        return std::nullopt;
    ChunkReader chunks(bytes);
    auto chunk = chunks.next();
    const auto header = chunk ? plainHeader(*chunk) : std::nullopt;
    if (!header) return std::nullopt;
    Palette palette;
    for (chunk = chunks.next(); chunk && chunk->type != "IDAT"; chunk = chunks.next())
        if (!readAncillary(*chunk, *header, palette)) return std::nullopt;
    if (!chunk || (header->colourType == kPalette && palette.entries == 0)) return std::nullopt;
    // libpng reads no further than the image data's end, and neither does this.
    std::vector<std::uint8_t> zlib;
    for (; chunk && chunk->type == "IDAT"; chunk = chunks.next())
        zlib.insert(zlib.end(), chunk->data.begin(), chunk->data.end());

    const std::size_t rowBytes = header->rowBytes();
    const std::size_t inflatedBytes = (rowBytes + 1) * header->height;
    const std::size_t pixelBytes = std::size_t(header->width) * header->height * 4;
    std::shared_ptr<std::uint8_t[]> rgba;
    if (header->colourType == kRgba) {
        // Inflated into the picture's own bytes and undone there, each row
        // moving up over the filter bytes before it: no second image's
        // worth of memory to fault in and copy.
        rgba = PixelBytes::uninitialised(inflatedBytes);
        if (!inflateImage(zlib, rgba.get(), inflatedBytes) || !unfilterRows(*header, rgba.get(), rgba.get(), rowBytes))
            return std::nullopt;
    } else {
        const auto inflated = std::make_unique_for_overwrite<std::uint8_t[]>(inflatedBytes);
        rgba = PixelBytes::uninitialised(pixelBytes);
        if (!inflateImage(zlib, inflated.get(), inflatedBytes) ||
            !unfilterRows(*header, inflated.get(), inflated.get() + 1, rowBytes + 1) ||
            !expandToRgba(*header, palette, inflated.get(), rgba.get()))
            return std::nullopt;
    }
    PixelBytes pixels(std::move(rgba), pixelBytes);
    const bool opaque = everyPixelOpaque(pixels);
    return DecodedPicture{int(header->width), int(header->height), std::move(pixels), opaque};
}

}  // namespace engine
