#include "engine/platform/picture_decoder.h"

#include <png.h>
#include <spng.h>

#include <cstring>
#include <memory>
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
    std::size_t offset = 0;
    std::string error;
    std::string firstWarning;
    int warnings = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    int width = 0;
    int height = 0;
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
// Reads every chunk before the image data, with libpng's checks and
// warnings on each.
bool readHeader(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png))) return false;
    png_set_read_fn(read.png, &read, readBytes);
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
    read.width = int(width);
    read.height = int(height);
    return true;
}

// The same rule as readHeader: nothing with a destructor made here.
bool readImage(PngRead& read) {
    if (setjmp(png_jmpbuf(read.png))) return false;
    askForRgba8(read.png, read.info);
    png_read_update_info(read.png, read.info);
    const std::size_t rowBytes = std::size_t(read.width) * 4;
    if (png_get_rowbytes(read.png, read.info) != rowBytes) {
        read.error = "an unexpected pixel layout";
        return false;
    }
    read.pixels = PixelBytes::uninitialised(rowBytes * std::size_t(read.height));
    read.rows.resize(std::size_t(read.height));
    for (std::size_t y = 0; y < read.rows.size(); ++y) read.rows[y] = read.pixels.get() + rowBytes * y;
    png_read_image(read.png, read.rows.data());
    return true;
}

DecodedPicture pictureOf(int width, int height, std::shared_ptr<std::uint8_t[]> pixels) {
    PixelBytes rgba(std::move(pixels), std::size_t(width) * std::size_t(height) * 4);
    const bool opaque = everyPixelOpaque(rgba);
    return DecodedPicture{width, height, std::move(rgba), opaque};
}

struct SpngFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

}  // namespace

std::optional<DecodedPicture> decodeWithLibspng(std::span<const std::uint8_t> bytes) {
    const std::unique_ptr<spng_ctx, SpngFree> context(spng_ctx_new(SPNG_CTX_IGNORE_ADLER32));
    spng_ihdr header{};
    std::size_t size = 0;
    // Any damaged chunk is refused, never skipped, so that libpng can say
    // what it has to say about it.
    if (!context || spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR) != 0 ||
        spng_set_image_limits(context.get(), kMostPictureSide, kMostPictureSide) != 0 ||
        spng_set_chunk_limits(context.get(), kMostChunkBytes, kMostChunkBytes) != 0 ||
        spng_set_png_buffer(context.get(), bytes.data(), bytes.size()) != 0 ||
        spng_get_ihdr(context.get(), &header) != 0 ||
        std::uint64_t(header.width) * header.height > kMostPicturePixels ||
        spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0)
        return std::nullopt;
    auto pixels = PixelBytes::uninitialised(size);
    // The image data's last CRC is read with the chunks after it, which
    // libspng reads no sooner.
    if (spng_decode_image(context.get(), pixels.get(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS) != 0 ||
        spng_decode_chunks(context.get()) != 0)
        return std::nullopt;
    return pictureOf(int(header.width), int(header.height), std::move(pixels));
}

std::uint64_t claimedPixels(std::span<const std::uint8_t> bytes) {
    // The signature, then the header chunk's length and type, then its width and height.
    constexpr std::size_t kWidthAt = 16, kHeaderEnd = 24;
    if (bytes.size() < kHeaderEnd || png_sig_cmp(bytes.data(), 0, 8) != 0) return 0;
    return std::uint64_t(png_get_uint_32(bytes.data() + kWidthAt)) *
           png_get_uint_32(bytes.data() + kWidthAt + 4);
}

PngDecoding decodePngQuietly(std::span<const std::uint8_t> bytes, std::string_view label) {
    PngDecoding result;
    const auto fail = [&](const std::string& why) {
        result.complaint = "cannot decode the picture \"" + std::string(label) + "\": " + why;
        return std::move(result);
    };
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return fail("not a PNG file");

    PngRead read;
    read.bytes = bytes;
    read.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, onError, onWarning);
    read.info = read.png ? png_create_info_struct(read.png) : nullptr;
    if (!read.info) return fail("out of memory");
    if (!readHeader(read)) return fail(read.error);
    // libspng passes over a bad ancillary chunk without a word; so it
    // decodes only what libpng has found nothing to say about, and what it
    // refuses libpng reads on as it would have.
    if (read.warnings == 0) {
        if (auto picture = decodeWithLibspng(bytes)) {
            result.picture = std::move(picture);
            return result;
        }
    }
    if (!readImage(read)) return fail(read.error);
    if (read.warnings > 0) {
        result.complaint = "picture \"" + std::string(label) + "\": " + std::to_string(read.warnings) +
                           " libpng warning(s), the first: " + read.firstWarning;
    }
    result.picture = pictureOf(read.width, read.height, std::move(read.pixels));
    return result;
}

std::optional<DecodedPicture> decodePng(std::span<const std::uint8_t> bytes, std::string_view label) {
    PngDecoding decoding = decodePngQuietly(bytes, label);
    if (!decoding.complaint.empty()) log("%s", decoding.complaint.c_str());
    return std::move(decoding.picture);
}

bool everyPixelOpaque(const PixelBytes& rgba) {
    // Whole pixels ANDed together, which the compiler does many at a time;
    // the alpha byte's place in a word is left to the bytes themselves.
    constexpr std::uint8_t kAlphaBytes[4] = {0, 0, 0, 255};
    std::uint32_t alphaMask = 0;
    std::memcpy(&alphaMask, kAlphaBytes, 4);
    std::uint32_t all = ~std::uint32_t(0);
    for (std::size_t at = 0; at + 4 <= rgba.size(); at += 4) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, rgba.data() + at, 4);
        all &= pixel;
    }
    return !rgba.empty() && (all & alphaMask) == alphaMask;
}

}  // namespace engine
