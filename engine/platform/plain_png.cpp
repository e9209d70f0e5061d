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

// Undoes a row's filter; `prior` is the row above, already undone (zeros
// above the first). `row` and `out` may be the same bytes.
bool unfilterRow(std::uint8_t filter, const std::uint8_t* row, const std::uint8_t* prior, std::uint8_t* out,
                 std::size_t size, std::size_t pixel) {
    switch (filter) {
        case kNone:
            std::copy_n(row, size, out);
            return true;
        case kSub:
            for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(row[i] + (i >= pixel ? out[i - pixel] : 0));
            return true;
        case kUp:
            for (std::size_t i = 0; i < size; ++i) out[i] = std::uint8_t(row[i] + prior[i]);
            return true;
        case kAverage:
            for (std::size_t i = 0; i < size; ++i)
                out[i] = std::uint8_t(row[i] + ((i >= pixel ? out[i - pixel] : 0) + prior[i]) / 2);
            return true;
        case kPaeth:
            for (std::size_t i = 0; i < size; ++i) {
                const int left = i >= pixel ? out[i - pixel] : 0;
                const int above = prior[i];
                const int corner = i >= pixel ? prior[i - pixel] : 0;
                const int toLeft = std::abs(above - corner);
                const int toAbove = std::abs(left - corner);
                const int toCorner = std::abs(left + above - 2 * corner);
                const int predicted = toLeft <= toAbove && toLeft <= toCorner ? left
                                      : toAbove <= toCorner                  ? above
                                                                             : corner;
                out[i] = std::uint8_t(row[i] + predicted);
            }
            return true;
        default:
            return false;
    }
}

// Rows of unfiltered pixels (each after its filter byte, as inflated) to
// RGBA8; false for a palette index past the palette.
bool expandToRgba(const Header& header, const Palette& palette, const std::uint8_t* rows, std::uint8_t* rgba) {
    const std::size_t stride = header.rowBytes() + 1;
    for (std::uint32_t y = 0; y < header.height; ++y) {
        const std::uint8_t* in = rows + y * stride + 1;
        std::uint8_t* out = rgba + std::size_t(y) * header.width * 4;
        for (std::uint32_t x = 0; x < header.width; ++x, out += 4) {
            if (header.colourType == kRgb) {
                std::copy_n(in + 3 * x, 3, out);
                out[3] = 255;
            } else {
                if (in[x] >= palette.entries) return false;
                std::copy_n(&palette.rgba[4 * std::size_t(in[x])], 4, out);
            }
        }
    }
    return true;
}

struct DecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// The image data inflated whole: filter byte and row, row after row.
std::optional<std::vector<std::uint8_t>> inflateImage(const std::vector<std::uint8_t>& zlib,
                                                      std::size_t size) {
    if (zlib.size() < 2 || (zlib[0] & 0x0f) != kZlibDeflate || (zlib[0] >> 4) > 7) return std::nullopt;
    // A distance past a window under deflate's 32 KiB is an error to
    // libpng's zlib, not to libdeflate; none reaches past one the image
    // fits in.
    const std::size_t window = std::size_t(1) << ((zlib[0] >> 4) + 8);
    if (window < kDeflateWindow && window < size) return std::nullopt;
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor) return std::nullopt;
    std::vector<std::uint8_t> inflated(size);
    std::size_t used = 0, made = 0;
    const libdeflate_result result = libdeflate_zlib_decompress_ex(
        decompressor.get(), zlib.data(), zlib.size(), inflated.data(), size, &used, &made);
    if (result != LIBDEFLATE_SUCCESS || used != zlib.size() || made != size) return std::nullopt;
    return inflated;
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
    auto inflated = inflateImage(zlib, (rowBytes + 1) * header->height);
    if (!inflated) return std::nullopt;
    const std::size_t pixelBytes = std::size_t(header->width) * header->height * 4;
    auto rgba = PixelBytes::uninitialised(pixelBytes);
    // RGBA rows are undone straight into the picture; the others in place,
    // then expanded.
    const bool direct = header->colourType == kRgba;
    const std::vector<std::uint8_t> zeros(rowBytes, 0);
    const std::uint8_t* prior = zeros.data();
    for (std::uint32_t y = 0; y < header->height; ++y) {
        std::uint8_t* row = inflated->data() + y * (rowBytes + 1);
        std::uint8_t* out = direct ? rgba.get() + y * rowBytes : row + 1;
        if (!unfilterRow(row[0], row + 1, prior, out, rowBytes, header->bytesPerPixel())) return std::nullopt;
        prior = out;
    }
    if (!direct && !expandToRgba(*header, palette, inflated->data(), rgba.get())) return std::nullopt;
    PixelBytes pixels(std::move(rgba), pixelBytes);
    const bool opaque = everyPixelOpaque(pixels);
    return DecodedPicture{int(header->width), int(header->height), std::move(pixels), opaque};
}

}  // namespace engine
