#include "engine/platform/picture_decoder.h"

#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {

namespace {

// Most of one chunk libpng may hold (text, colour profiles): a picture's
// metadata never comes near it, a decompression bomb does.
constexpr png_alloc_size_t kMostChunkBytes = 4u << 20;

// Everything a decode owns lives here, outside the frame that libpng's
// errors jump back to, so a jump skips no destructor.
struct PngRead {
    std::span<const std::uint8_t> bytes;
    const std::atomic<bool>* stop = nullptr;
    std::size_t offset = 0;
    std::string error;
    std::string firstWarning;
    int warnings = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int width = 0;
    int height = 0;
    bool withoutAlpha = false;  // no alpha channel and no clear colour: every pixel opaque
    std::shared_ptr<std::uint8_t[]> pixels;
    std::vector<png_bytep> rows;

    ~PngRead() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

PngRead& readOf(png_structp png) {
    return *static_cast<PngRead*>(png_get_io_ptr(png));
}

// Bytes past the end are an error, never zeros: a cut file stops here.
void readBytes(png_structp png, png_bytep out, png_size_t length) {
    PngRead& read = readOf(png);
    if (length > read.bytes.size() - read.offset) png_error(png, "the file ends before its image data");
    std::memcpy(out, read.bytes.data() + read.offset, length);
    read.offset += length;
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    static_cast<PngRead*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void stopIfAsked(png_structp png, png_uint_32, int) {
    if (readOf(png).stop->load(std::memory_order_relaxed))
        png_error(png, "stopped, no one needs it any more");
}

void onWarning(png_structp png, png_const_charp message) {
    auto& read = *static_cast<PngRead*>(png_get_error_ptr(png));
    if (read.warnings++ == 0) read.firstWarning = message;
}

// Every format libpng reads becomes 8-bit RGBA.
void askForRgba8(png_structp png, png_infop info) {
    const png_byte type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if ((type & PNG_COLOR_MASK_ALPHA) == 0) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
}

// No object with a destructor may be made here: libpng leaves by longjmp.
bool readInto(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png))) return false;
    png_set_read_fn(read.png, &read, readBytes);
    if (read.stop) png_set_read_status_fn(read.png, stopIfAsked);
    png_set_user_limits(read.png, kMostPictureSide, kMostPictureSide);
    png_set_chunk_malloc_max(read.png, kMostChunkBytes);
    // Every compressed byte is already under its chunk's CRC, so a damaged
    // file is caught there; the stream's own checksum over the inflated
    // bytes only costs a pass over every pixel.
    png_set_option(read.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // Colour profiles and texts are of no use to the game, and libpng reads
    // a damaged one's claimed size before it finds the file ends there.
    static const png_byte kIgnored[] = "iCCP\0iTXt\0tEXt\0zTXt";
    png_set_keep_unknown_chunks(read.png, PNG_HANDLE_CHUNK_NEVER, kIgnored, 4);
    png_read_info(read.png, read.info);
    const png_uint_32 width = png_get_image_width(read.png, read.info);
    const png_uint_32 height = png_get_image_height(read.png, read.info);
    if (std::uint64_t(width) * height > kMostPicturePixels) {
        read.error = "more than " + std::to_string(kMostPicturePixels) + " pixels";
        return false;
    }
    read.withoutAlpha = (png_get_color_type(read.png, read.info) & PNG_COLOR_MASK_ALPHA) == 0 &&
                        !png_get_valid(read.png, read.info, PNG_INFO_tRNS);
    askForRgba8(read.png, read.info);
    png_read_update_info(read.png, read.info);
    const std::size_t rowBytes = std::size_t(width) * 4;
    if (png_get_rowbytes(read.png, read.info) != rowBytes) {
        read.error = "an unexpected pixel layout";
        return false;
    }
    read.width = int(width);
    read.height = int(height);
    read.pixels = PixelBytes::uninitialised(rowBytes * height);
    read.rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) read.rows[y] = read.pixels.get() + rowBytes * y;
    png_read_image(read.png, read.rows.data());
    return true;
}

}  // namespace

namespace {

struct HeaderSize {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
};

std::optional<HeaderSize> headerSizeOf(std::span<const std::uint8_t> bytes) {
    // The signature, then the header chunk's length and type, then its width and height.
    constexpr std::size_t kWidthAt = 16, kHeaderEnd = 24;
    if (bytes.size() < kHeaderEnd || png_sig_cmp(bytes.data(), 0, 8) != 0) return std::nullopt;
    return HeaderSize{png_get_uint_32(bytes.data() + kWidthAt), png_get_uint_32(bytes.data() + kWidthAt + 4)};
}

}  // namespace

std::uint64_t claimedPixels(std::span<const std::uint8_t> bytes) {
    const auto size = headerSizeOf(bytes);
    return size ? std::uint64_t(size->width) * size->height : 0;
}

std::optional<PictureSize> claimedSize(std::span<const std::uint8_t> bytes) {
    const auto size = headerSizeOf(bytes);
    const auto within = [](png_uint_32 side) { return side > 0 && side <= png_uint_32(kMostPictureSide); };
    if (!size || !within(size->width) || !within(size->height) ||
        std::uint64_t(size->width) * size->height > kMostPicturePixels)
        return std::nullopt;
    return PictureSize{int(size->width), int(size->height)};
}

PngDecoding decodePngQuietly(std::span<const std::uint8_t> bytes, std::string_view label,
                             const std::atomic<bool>* stop) {
    PngDecoding result;
    const auto fail = [&](const std::string& why) {
        result.complaint = "cannot decode the picture \"" + std::string(label) + "\": " + why;
        return std::move(result);
    };
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG file");

    PngRead read;
    read.bytes = bytes;
    read.stop = stop;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, onError, onWarning);
    read.info = read.png ? png_create_info_struct(read.png) : nullptr;
    if (!read.info) return fail("out of memory");
    if (!readInto(read)) return fail(read.error);
    if (read.warnings > 0) {
        result.complaint = "picture \"" + std::string(label) + "\": " + std::to_string(read.warnings) +
                           " libpng warning(s), the first: " + read.firstWarning;
    }
    const std::size_t size = std::size_t(read.width) * std::size_t(read.height) * 4;
    PixelBytes rgba(std::move(read.pixels), size);
    // A background without alpha, the biggest kind of picture, needs no
    // look at each of its pixels to be known opaque.
    const bool opaque = read.withoutAlpha || everyPixelOpaque(rgba);
    result.picture = DecodedPicture{read.width, read.height, std::move(rgba), opaque};
    return result;
}

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string_view label) {
    PngDecoding decoding = decodePngQuietly(bytes, label);
    if (!decoding.complaint.empty()) log("%s", decoding.complaint.c_str());
    return std::move(decoding.picture);
}

bool everyPixelOpaque(const PixelBytes& rgba) {
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4)
        if (rgba[alpha] != 255) return false;
    return !rgba.empty();
}

}  // namespace engine
