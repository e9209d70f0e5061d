#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/parallel.h"
#include "engine/platform/file_writer.h"
#include "engine/render/render_backend.h"

namespace engine {

namespace {

constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kRgba8[] = {8, 6, 0, 0, 0};  // depth, colour type, compression, filter, interlace
constexpr std::uint8_t kFilterSub = 1;
// A capture is written while the player waits: the fastest deflate and one
// cheap filter, on a few threads at once, keep it a few milliseconds, and
// the file stays small enough for a gallery.
constexpr int kFastestLevel = 1;
constexpr std::uint8_t kZlibHeader[] = {0x78, 0x01};  // a 32 KiB window, the fastest level
// Fewer rows than this a strip cost more in lost matches than they save.
constexpr std::size_t kLeastRowsAStrip = 32;

void appendBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(value >> shift));
}

void appendChunk(std::string& out, std::string_view type, std::string_view data) {
    appendBigEndian(out, std::uint32_t(data.size()));
    const std::size_t typeAt = out.size();
    out.append(type).append(data);
    const auto* typed = reinterpret_cast<const Bytef*>(out.data() + typeAt);
    appendBigEndian(out, std::uint32_t(crc32(0, typed, uInt(type.size() + data.size()))));
}

// A run of rows, each after its filter byte, every byte less the one a
// pixel before it; deflated on its own, ending on a byte boundary (or, the
// last, ending the stream), so that the strips join as they stand.
struct Strip {
    std::vector<std::uint8_t> rows;
    std::string deflated;
    uLong adler = 0;
    bool ok = false;
};

void filterRows(const Image& image, std::size_t firstRow, std::size_t rowCount, Strip& strip) {
    const std::size_t rowBytes = std::size_t(image.width) * 4;
    strip.rows.resize((rowBytes + 1) * rowCount);
    for (std::size_t y = 0; y < rowCount; ++y) {
        const std::uint8_t* in = image.rgba.data() + (firstRow + y) * rowBytes;
        std::uint8_t* out = strip.rows.data() + y * (rowBytes + 1);
        out[0] = kFilterSub;
        std::memcpy(out + 1, in, 4);
        for (std::size_t i = 4; i < rowBytes; ++i) out[1 + i] = std::uint8_t(in[i] - in[i - 4]);
    }
}

void deflateStrip(Strip& strip, bool last) {
    z_stream stream{};
    if (deflateInit2(&stream, kFastestLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    // The bound holds for a finished stream; a sync flush adds its few bytes.
    strip.deflated.resize(deflateBound(&stream, uLong(strip.rows.size())) + 16);
    stream.next_in = strip.rows.data();
    stream.avail_in = uInt(strip.rows.size());
    stream.next_out = reinterpret_cast<Bytef*>(strip.deflated.data());
    stream.avail_out = uInt(strip.deflated.size());
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    strip.ok = stream.avail_in == 0 && (last ? status == Z_STREAM_END : status == Z_OK && stream.avail_out > 0);
    strip.deflated.resize(stream.total_out);
    deflateEnd(&stream);
    strip.adler = adler32(adler32(0, nullptr, 0), strip.rows.data(), uInt(strip.rows.size()));
}

// The image's zlib stream; nothing when there is no memory for it.
std::optional<std::string> imageData(const Image& image, WorkerPool& helpers) {
    const std::size_t height = std::size_t(image.height);
    const std::size_t strips =
        std::clamp<std::size_t>(height / kLeastRowsAStrip, 1, workersForThisMachine());
    const std::size_t rowsAStrip = (height + strips - 1) / strips;
    std::vector<Strip> parts((height + rowsAStrip - 1) / rowsAStrip);
    runInParallel(
        parts.size(),
        [&](std::size_t k) {
            const std::size_t first = k * rowsAStrip;
            filterRows(image, first, std::min(rowsAStrip, height - first), parts[k]);
            deflateStrip(parts[k], k + 1 == parts.size());
        },
        helpers);
    std::string stream(reinterpret_cast<const char*>(kZlibHeader), sizeof kZlibHeader);
    uLong adler = adler32(0, nullptr, 0);
    for (const Strip& part : parts) {
        if (!part.ok) return std::nullopt;
        stream += part.deflated;
        adler = adler32_combine(adler, part.adler, z_off_t(part.rows.size()));
    }
    appendBigEndian(stream, std::uint32_t(adler));
    return stream;
}

}  // namespace

bool writePng(const Image& image, const std::string& path, WorkerPool& helpers) {
    const auto bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != bytes) {
        log("cannot write %s: the picture is %dx%d with %zu bytes", path.c_str(), image.width, image.height,
            image.rgba.size());
        return false;
    }
    const auto data = imageData(image, helpers);
    if (!data) {
        log("cannot write %s: out of memory", path.c_str());
        return false;
    }
    // The file is made in memory, then written whole, so the file on disk is
    // never half a picture and never one a planted link points at.
    std::string header;
    appendBigEndian(header, std::uint32_t(image.width));
    appendBigEndian(header, std::uint32_t(image.height));
    header.append(reinterpret_cast<const char*>(kRgba8), sizeof kRgba8);
    std::string file(reinterpret_cast<const char*>(kSignature), sizeof kSignature);
    appendChunk(file, "IHDR", header);
    appendChunk(file, "IDAT", *data);
    appendChunk(file, "IEND", {});
    if (const int error = replaceFile(path, file, WriteSync::Cached); error != 0) {
        log("cannot write %s: %s", path.c_str(), std::strerror(error));
        return false;
    }
    return true;
}

}  // namespace engine
