#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/file_writer.h"
#include "engine/render/render_backend.h"

namespace engine {

namespace {

// What the write owns lives outside the frame libpng's errors jump to.
struct PngWrite {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<png_const_bytep> rows;
    std::string bytes;
    std::string error;

    ~PngWrite() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// The file is made in memory, then written whole, so the file on disk is
// never half a picture and never one a planted link points at.
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    static_cast<PngWrite*>(png_get_io_ptr(png))->bytes.append(reinterpret_cast<const char*>(data), size);
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
    static_cast<PngWrite*>(png_get_error_ptr(png))->error = message;
    png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// No object with a destructor may be made here: libpng leaves by longjmp.
bool writeRows(PngWrite& write, const Image& image) {
    if (setjmp(png_jmpbuf(write.png))) return false;
    png_set_write_fn(write.png, &write, appendBytes, flushNothing);
    // A capture is written while the player waits: the fastest deflate and
    // one cheap filter keep it a few milliseconds, and the file stays small
    // enough for a gallery.
    png_set_compression_level(write.png, 1);
    png_set_filter(write.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(write.png, write.info, png_uint_32(image.width), png_uint_32(image.height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE,
                 PNG_FILTER_TYPE_BASE);
    png_write_info(write.png, write.info);
    png_write_image(write.png, const_cast<png_bytepp>(write.rows.data()));
    png_write_end(write.png, nullptr);
    return true;
}

}  // namespace

bool writePng(const Image& image, const std::string& path) {
    const auto bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
        log("cannot write %s: the picture is %dx%d with %zu bytes", path.c_str(), image.width, image.height,
            image.rgba.size());
        return false;
    }
    PngWrite write;
    write.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &write, onError, ignoreWarning);
    write.info = write.png ? png_create_info_struct(write.png) : nullptr;
    if (!write.info) {
        log("cannot write %s: out of memory", path.c_str());
        return false;
    }
    const std::size_t rowBytes = std::size_t(image.width) * 4;
    write.rows.resize(std::size_t(image.height));
    for (std::size_t y = 0; y < write.rows.size(); ++y) write.rows[y] = image.rgba.data() + rowBytes * y;
    if (!writeRows(write, image)) {
        log("cannot write %s: %s", path.c_str(), write.error.c_str());
        return false;
    }
    if (const int error = replaceFile(path, write.bytes, WriteSync::Cached); error != 0) {
        log("cannot write %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace engine
