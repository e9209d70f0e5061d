#include "engine/platform/picture_decoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/plain_png.h"
#include "engine/scene/particle_texture.h"
#include "tests/support/test_pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

Bytes chunk(const char* type, const Bytes& data) {
    Bytes out;
    appendBigEndian(out, std::uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    appendBigEndian(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
    return out;
}

// The scanlines as a zlib stream with a window of 2^windowBits bytes.
Bytes zlibOf(const Bytes& rows, int windowBits = MAX_WBITS) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    Bytes packed(deflateBound(&stream, uLong(rows.size())));
    stream.next_in = const_cast<Bytef*>(rows.data());
    stream.avail_in = uInt(rows.size());
    stream.next_out = packed.data();
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

struct PngLayout {
    std::uint32_t width, height;
    std::uint8_t depth, colorType;
    std::uint8_t interlace = 0;
};

// A PNG made here, so each case shows the bytes it is about.
Bytes pngWithImageData(const PngLayout& layout, const Bytes& imageData, const std::vector<Bytes>& extraChunks) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    appendBigEndian(header, layout.width);
    appendBigEndian(header, layout.height);
    header.insert(header.end(), {layout.depth, layout.colorType, 0, 0, layout.interlace});
    const Bytes ihdr = chunk("IHDR", header);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    for (const Bytes& extra : extraChunks) out.insert(out.end(), extra.begin(), extra.end());
    for (const Bytes& tail : {chunk("IDAT", imageData), chunk("IEND", {})})
        out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// `rows` are the scanlines, each with its filter byte.
Bytes pngOf(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colorType,
            const Bytes& rows, const std::vector<Bytes>& extraChunks = {}) {
    return pngWithImageData({width, height, depth, colorType}, zlibOf(rows), extraChunks);
}

Bytes fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct FormatCase {
    const char* what;
    Bytes png;
    int width, height;
    Bytes rgba;
};
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.what;
}

class PngFormats : public ::testing::TestWithParam<FormatCase> {};

TEST_P(PngFormats, DecodeToStraightRgba8) {
    const FormatCase& c = GetParam();
    const auto picture = engine::decodePng(c.png, c.what);
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, c.width);
    EXPECT_EQ(picture->height, c.height);
    EXPECT_EQ(Bytes(picture->rgba.begin(), picture->rgba.end()), c.rgba);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngFormats,
    ::testing::Values(
        FormatCase{"RGBA as it stands",
                   pngOf(2, 1, 8, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
                   2,
                   1,
                   {1, 2, 3, 4, 5, 6, 7, 8}},
        FormatCase{"RGB made opaque",
                   pngOf(1, 2, 8, 2, {0, 10, 20, 30, 0, 40, 50, 60}),
                   1,
                   2,
                   {10, 20, 30, 255, 40, 50, 60, 255}},
        FormatCase{"a palette with a clear entry",
                   pngOf(2, 1, 8, 3, {0, 0, 1}, {chunk("PLTE", {255, 0, 0, 0, 0, 255}), chunk("tRNS", {0})}),
                   2,
                   1,
                   {255, 0, 0, 0, 0, 0, 255, 255}},
        FormatCase{"16-bit grey", pngOf(1, 1, 16, 0, {0, 0x80, 0x7f}), 1, 1, {0x80, 0x80, 0x80, 255}},
        FormatCase{"1-bit grey",
                   pngOf(3, 1, 1, 0, {0, 0b10100000}),
                   3,
                   1,
                   {255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255}}));

// Damaged copies of a real picture, decoded from memory as a particle file's
// embedded picture is.
struct DamageCase {
    const char* what;
    Bytes (*damage)(Bytes bytes);
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.what;
}

Bytes withSize(Bytes bytes, std::uint32_t width, std::uint32_t height) {
    // IHDR's data starts after the signature, its length and its type; its
    // CRC is set right, so only the size is wrong.
    Bytes header(bytes.begin() + 16, bytes.begin() + 29);
    header.erase(header.begin(), header.begin() + 8);
    Bytes size;
    appendBigEndian(size, width);
    appendBigEndian(size, height);
    header.insert(header.begin(), size.begin(), size.end());
    const Bytes ihdr = chunk("IHDR", header);
    std::copy(ihdr.begin(), ihdr.end(), bytes.begin() + 8);
    return bytes;
}

class DamagedPicture : public testsupport::PictureEngine, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPicture, GivesNothingAndOneLogLineAndLibpngStaysOffStandardError) {
    const Bytes damaged = GetParam().damage(fileBytes(POCKET_SOURCE_DIR "/resources/misc/home.png"));
    const std::size_t before = logLines();
    testing::internal::CaptureStderr();
    const auto texture = engine::decodePictureBytes(damaged, GetParam().what);
    const std::string standardError = testing::internal::GetCapturedStderr();
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(logLines(), before + 1);
    EXPECT_LE(std::count(standardError.begin(), standardError.end(), '\n'), 1) << standardError;
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, DamagedPicture,
    ::testing::Values(
        DamageCase{"cut at a quarter", [](Bytes b) { return b.resize(b.size() / 4), b; }},
        DamageCase{"cut at half", [](Bytes b) { return b.resize(b.size() / 2), b; }},
        DamageCase{"cut at three quarters", [](Bytes b) { return b.resize(b.size() * 3 / 4), b; }},
        DamageCase{"only the signature", [](Bytes b) { return b.resize(8), b; }},
        DamageCase{"a forged 65535 x 65535", [](Bytes b) { return withSize(b, 65535, 65535); }},
        DamageCase{"one side over the limit", [](Bytes b) { return withSize(b, 8193, 1); }},
        DamageCase{"the other side over the limit", [](Bytes b) { return withSize(b, 1, 8193); }},
        DamageCase{"sides in the limit, too many pixels", [](Bytes b) { return withSize(b, 8192, 8192); }}));

class PictureDecoding : public testsupport::PictureEngine {};

TEST_F(PictureDecoding, ThousandsOfDamagedChunksCostOneLogLine) {
    Bytes broken = chunk("tEXt", {'a', 0, 'b'});
    broken.back() ^= 0xff;  // a wrong CRC: libpng warns and skips the chunk
    const std::vector<Bytes> chunks(5000, broken);
    testing::internal::CaptureStderr();
    const auto picture = engine::decodePng(pngOf(1, 1, 8, 6, {0, 1, 2, 3, 4}, chunks), "chatty.png");
    const std::string standardError = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(picture.has_value()) << "the image data itself is whole";
    EXPECT_EQ(Bytes(picture->rgba.begin(), picture->rgba.end()), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(logLines(), 1u);
    EXPECT_LE(std::count(standardError.begin(), standardError.end(), '\n'), 1) << standardError;
}

// libpng's own answer for 8-bit art, by its simplified reader: what the
// plain path must give, byte for byte.
std::optional<engine::DecodedPicture> libpngReference(const Bytes& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
    png_image_free(&image);
    if (!read) return std::nullopt;
    return engine::DecodedPicture{int(image.width), int(image.height), engine::PixelBytes::copyOf(rgba),
                                  engine::everyPixelOpaque(engine::PixelBytes::copyOf(rgba))};
}

void expectSameAsLibpng(const Bytes& png) {
    const auto plain = engine::decodePlainPng(png);
    const auto reference = libpngReference(png);
    ASSERT_TRUE(plain && reference);
    EXPECT_EQ(plain->width, reference->width);
    EXPECT_EQ(plain->height, reference->height);
    EXPECT_EQ(plain->opaque, reference->opaque);
    EXPECT_TRUE(plain->rgba == reference->rgba);
}

TEST(PlainPng, EveryPictureOfTheArtIsPlainAndDecodesAsLibpngDoes) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(POCKET_SOURCE_DIR "/resources")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        expectSameAsLibpng(fileBytes(entry.path().string()));
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

// Each filter on each layout, over rows whose bytes wrap around, so every
// sum and every choice of Paeth's predictor comes up.
TEST(PlainPng, EveryFilterOfEveryLayoutUndoesAsLibpngDoes) {
    const Bytes palette = chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9});
    const Bytes transparency = chunk("tRNS", {0, 128});
    const struct {
        std::uint8_t colorType;
        std::size_t pixelBytes;
        std::vector<Bytes> chunks;
    } layouts[] = {{6, 4, {}}, {2, 3, {}}, {3, 1, {palette}}, {3, 1, {palette, transparency}}};
    constexpr std::uint32_t kSide = 5;
    for (const auto& layout : layouts) {
        for (std::uint8_t filter = 0; filter <= 4; ++filter) {
            SCOPED_TRACE(testing::Message() << "colour type " << int(layout.colorType) << ", filter "
                                            << int(filter));
            Bytes rows;
            for (std::uint32_t y = 0; y < kSide; ++y) {
                rows.push_back(filter);
                for (std::size_t i = 0; i < kSide * layout.pixelBytes; ++i)
                    rows.push_back(layout.pixelBytes == 1 ? std::uint8_t(0) : std::uint8_t(y * 97 + i * 61 + 200));
            }
            expectSameAsLibpng(pngOf(kSide, kSide, 8, layout.colorType, rows, layout.chunks));
        }
    }
}

Bytes withByteFlipped(Bytes png, std::size_t at) {
    png.at(at) ^= 0x01;
    return png;
}

// The last byte of the header's CRC: after the signature, the chunk's
// length and type, and its 13 bytes.
constexpr std::size_t kHeaderCrcEnd = 8 + 8 + 13 + 3;
// The last byte of the image data's CRC, just before the closing chunk.
Bytes withImageDataCrcFlipped(Bytes png) {
    const std::size_t at = png.size() - 12 - 1;
    return withByteFlipped(std::move(png), at);
}

struct NotPlainCase {
    const char* what;
    Bytes png;
};
void PrintTo(const NotPlainCase& c, std::ostream* os) {
    *os << c.what;
}

class NotPlain : public ::testing::TestWithParam<NotPlainCase> {};

// What the plain path leaves to libpng: each of these libpng either reads
// in a way of its own or has something to say about.
TEST_P(NotPlain, IsLeftToLibpng) {
    EXPECT_FALSE(engine::decodePlainPng(GetParam().png).has_value());
}

const Bytes kOneRedEntry = chunk("PLTE", {255, 0, 0});
const Bytes kRgbaRow = {0, 1, 2, 3, 4};

INSTANTIATE_TEST_SUITE_P(
    Pictures, NotPlain,
    ::testing::Values(
        NotPlainCase{"16-bit grey", pngOf(1, 1, 16, 0, {0, 0x80, 0x7f})},
        NotPlainCase{"1-bit grey", pngOf(3, 1, 1, 0, {0, 0b10100000})},
        NotPlainCase{"interlaced", pngWithImageData({1, 1, 8, 6, 1}, zlibOf(kRgbaRow), {})},
        NotPlainCase{"a wrong CRC on the image data", withImageDataCrcFlipped(pngOf(1, 1, 8, 6, kRgbaRow))},
        NotPlainCase{"a wrong CRC on the header", withByteFlipped(pngOf(1, 1, 8, 6, kRgbaRow), kHeaderCrcEnd)},
        NotPlainCase{"an unknown filter", pngOf(1, 1, 8, 6, {5, 1, 2, 3, 4})},
        NotPlainCase{"image data a row short", pngOf(1, 2, 8, 6, kRgbaRow)},
        NotPlainCase{"image data a row over", pngOf(1, 1, 8, 6, {0, 1, 2, 3, 4, 0, 5, 6, 7, 8})},
        NotPlainCase{"bytes after the image data's stream",
                     pngWithImageData({1, 1, 8, 6}, [] { Bytes z = zlibOf(kRgbaRow); z.push_back(0); return z; }(),
                                      {})},
        NotPlainCase{"a zlib window smaller than the image",
                     pngWithImageData({64, 8, 8, 6}, zlibOf(Bytes(8 * (1 + 64 * 4), 0), 9), {})},
        NotPlainCase{"a palette picture without its palette", pngOf(1, 1, 8, 3, {0, 0})},
        NotPlainCase{"an index past the palette", pngOf(1, 1, 8, 3, {0, 1}, {kOneRedEntry})},
        NotPlainCase{"transparency for more entries than the palette",
                     pngOf(1, 1, 8, 3, {0, 0}, {kOneRedEntry, chunk("tRNS", {0, 0})})},
        NotPlainCase{"transparency before the palette",
                     pngOf(1, 1, 8, 3, {0, 0}, {chunk("tRNS", {0}), kOneRedEntry})},
        NotPlainCase{"a background past the palette", pngOf(1, 1, 8, 3, {0, 0}, {kOneRedEntry, chunk("bKGD", {1})})},
        NotPlainCase{"a background over 8 bits", pngOf(1, 1, 8, 6, kRgbaRow, {chunk("bKGD", {1, 0, 0, 0, 0, 0})})},
        NotPlainCase{"two backgrounds",
                     pngOf(1, 1, 8, 6, kRgbaRow, {chunk("bKGD", Bytes(6, 0)), chunk("bKGD", Bytes(6, 0))})},
        NotPlainCase{"a gamma chunk", pngOf(1, 1, 8, 6, kRgbaRow, {chunk("gAMA", {0, 0, 0xb1, 0x8f})})},
        NotPlainCase{"cut inside the image data",
                     [] { Bytes b = pngOf(1, 1, 8, 6, kRgbaRow); b.resize(b.size() - 16); return b; }()},
        NotPlainCase{"over the pixel limit", pngWithImageData({8192, 8192, 8, 6}, zlibOf(kRgbaRow), {})}));

}  // namespace
