#include "engine/platform/picture_decoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// libpng's own answer for 8-bit art, by its simplified reader.
Bytes libpngSimplified(const Bytes& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    Bytes rgba(PNG_IMAGE_SIZE(image));
    const bool read = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
    png_image_free(&image);
    return read ? rgba : Bytes{};
}

Bytes bytesOf(const std::optional<engine::DecodedPicture>& picture) {
    return picture ? Bytes(picture->rgba.begin(), picture->rgba.end()) : Bytes{};
}

TEST(Libspng, DecodesEveryPictureOfTheArtAsLibpngDoes) {
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(POCKET_SOURCE_DIR "/resources")) {
        if (entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().string());
        const Bytes png = fileBytes(entry.path().string());
        const auto decoded = engine::decodeWithLibspng(png);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_TRUE(bytesOf(decoded) == libpngSimplified(png));
        EXPECT_EQ(decoded->opaque, engine::everyPixelOpaque(engine::PixelBytes::copyOf(libpngSimplified(png))));
        ++pictures;
    }
    EXPECT_GT(pictures, 100);
}

// Each filter on each 8-bit layout, over rows whose bytes wrap around, so
// every sum and every choice of Paeth's predictor comes up.
TEST(Libspng, UndoesEveryFilterOfEveryLayoutAsLibpngDoes) {
    const Bytes palette = chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9});
    const Bytes transparency = chunk("tRNS", {0, 128});
    const struct {
        std::uint8_t colorType;
        std::size_t pixelBytes;
        std::vector<Bytes> chunks;
    } layouts[] = {{6, 4, {}}, {2, 3, {}}, {0, 1, {}}, {4, 2, {}}, {3, 1, {palette}}, {3, 1, {palette, transparency}}};
    constexpr std::uint32_t kSide = 5;
    for (const auto& layout : layouts) {
        for (std::uint8_t filter = 0; filter <= 4; ++filter) {
            SCOPED_TRACE(testing::Message() << "colour type " << int(layout.colorType) << ", filter "
                                            << int(filter));
            Bytes rows;
            for (std::uint32_t y = 0; y < kSide; ++y) {
                rows.push_back(filter);
                for (std::size_t i = 0; i < kSide * layout.pixelBytes; ++i)
                    rows.push_back(layout.colorType == 3 ? std::uint8_t(0) : std::uint8_t(y * 97 + i * 61 + 200));
            }
            const Bytes png = pngOf(kSide, kSide, 8, layout.colorType, rows, layout.chunks);
            const Bytes reference = libpngSimplified(png);
            ASSERT_FALSE(reference.empty());
            EXPECT_TRUE(bytesOf(engine::decodeWithLibspng(png)) == reference);
        }
    }
}

// libpng's answer by its high-level reader with the transforms that make
// any PNG 8-bit RGBA: the low byte of 16-bit samples dropped, no gamma,
// the stream's checksum left to the CRCs as the engine leaves it.
// Nothing with a destructor is made here, as libpng leaves by longjmp.
bool readByLibpng(const Bytes& png, png_structp read, png_infop info) {
    if (setjmp(png_jmpbuf(read))) return false;
    png_set_read_fn(read, const_cast<Bytes*>(&png), [](png_structp from, png_bytep out, png_size_t length) {
        auto& source = *static_cast<Bytes*>(png_get_io_ptr(from));
        const std::size_t at = std::size_t(png_get_uint_32(&source[0]));
        if (length > source.size() - at) png_error(from, "cut");
        std::memcpy(out, &source[at], length);
        png_save_uint_32(&source[0], png_uint_32(at + length));
    });
    png_set_option(read, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_set_filler(read, 0xff, PNG_FILLER_AFTER);
    png_read_png(read, info, PNG_TRANSFORM_EXPAND | PNG_TRANSFORM_STRIP_16 | PNG_TRANSFORM_GRAY_TO_RGB, nullptr);
    return true;
}

Bytes libpngHighLevel(const Bytes& png) {
    // The file behind four bytes that count how far libpng has read.
    Bytes source = {0, 0, 0, 4};
    source.insert(source.end(), png.begin(), png.end());
    png_structp read = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(read);
    Bytes rgba;
    if (readByLibpng(source, read, info)) {
        const png_bytepp rows = png_get_rows(read, info);
        const std::size_t rowBytes = png_get_rowbytes(read, info);
        for (png_uint_32 y = 0; y < png_get_image_height(read, info); ++y)
            rgba.insert(rgba.end(), rows[y], rows[y] + rowBytes);
    }
    png_destroy_read_struct(&read, &info, nullptr);
    return rgba;
}

struct KindCase {
    const char* what;
    Bytes png;
};
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.what;
}

class EveryKind : public ::testing::TestWithParam<KindCase> {};

// Every kind of PNG: libspng gives libpng's pixels, and the engine's decode
// (libspng's, for a file libpng has nothing to say about) the same.
TEST_P(EveryKind, DecodesByLibspngAsByLibpng) {
    const Bytes& png = GetParam().png;
    const Bytes reference = libpngHighLevel(png);
    ASSERT_FALSE(reference.empty());
    EXPECT_EQ(bytesOf(engine::decodeWithLibspng(png)), reference);
    const engine::PngDecoding decoding = engine::decodePngQuietly(png, "kind.png");
    EXPECT_EQ(bytesOf(decoding.picture), reference);
    EXPECT_EQ(decoding.complaint, "");
}

// Interlaced image data: each of Adam7's seven passes in turn, a filter
// byte before each row of each pass, for a 2 x 2 picture.
Bytes interlacedRows(const Bytes& topLeft, const Bytes& topRight, const Bytes& bottomLeft, const Bytes& bottomRight) {
    // Pass 1 holds the top left pixel, pass 6 the top right, pass 7 the bottom row.
    Bytes rows = {0};
    rows.insert(rows.end(), topLeft.begin(), topLeft.end());
    rows.push_back(0);
    rows.insert(rows.end(), topRight.begin(), topRight.end());
    rows.push_back(0);
    rows.insert(rows.end(), bottomLeft.begin(), bottomLeft.end());
    rows.insert(rows.end(), bottomRight.begin(), bottomRight.end());
    return rows;
}

const Bytes kFourEntries = chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9});

INSTANTIATE_TEST_SUITE_P(
    Pictures, EveryKind,
    ::testing::Values(
        KindCase{"1-bit grey", pngOf(9, 1, 1, 0, {0, 0b10100101, 0b10000000})},
        KindCase{"2-bit grey with a clear shade", pngOf(4, 1, 2, 0, {0, 0b00011011}, {chunk("tRNS", {0, 2})})},
        KindCase{"4-bit grey", pngOf(3, 1, 4, 0, {0, 0x1f, 0x70})},
        KindCase{"8-bit grey with a clear shade", pngOf(3, 1, 8, 0, {0, 0, 7, 200}, {chunk("tRNS", {0, 7})})},
        KindCase{"16-bit grey with a clear shade",
                 pngOf(3, 1, 16, 0, {0, 0x12, 0x34, 0x12, 0x35, 0xff, 0xff}, {chunk("tRNS", {0x12, 0x34})})},
        KindCase{"8-bit grey and alpha", pngOf(2, 1, 8, 4, {0, 10, 20, 30, 40})},
        KindCase{"16-bit grey and alpha", pngOf(1, 1, 16, 4, {0, 0xab, 0xcd, 0x80, 0x7f})},
        KindCase{"RGB with a clear colour",
                 pngOf(2, 1, 8, 2, {0, 1, 2, 3, 4, 5, 6}, {chunk("tRNS", {0, 4, 0, 5, 0, 6})})},
        KindCase{"16-bit RGB with a clear colour",
                 pngOf(2, 1, 16, 2, {0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 7}, {chunk("tRNS", {1, 2, 3, 4, 5, 6})})},
        KindCase{"16-bit RGBA", pngOf(1, 1, 16, 6, {0, 0x10, 0xff, 0x20, 0x80, 0x30, 0x01, 0x40, 0x7f})},
        KindCase{"1-bit palette", pngOf(3, 1, 1, 3, {0, 0b01000000}, {chunk("PLTE", {255, 0, 0, 0, 255, 0})})},
        KindCase{"2-bit palette with transparency",
                 pngOf(4, 1, 2, 3, {0, 0b00011011}, {kFourEntries, chunk("tRNS", {0, 128, 255})})},
        KindCase{"4-bit palette", pngOf(2, 1, 4, 3, {0, 0x31}, {kFourEntries})},
        KindCase{"an index past the palette", pngOf(2, 1, 8, 3, {0, 0, 7}, {kFourEntries, chunk("tRNS", {5})})},
        KindCase{"a background colour", pngOf(1, 1, 8, 6, {0, 1, 2, 3, 4}, {chunk("bKGD", {0, 1, 0, 2, 0, 3})})},
        KindCase{"a gamma chunk, not applied", pngOf(1, 1, 8, 6, {0, 1, 2, 3, 4}, {chunk("gAMA", {0, 0, 0xb1, 0x8f})})},
        KindCase{"interlaced RGBA",
                 pngWithImageData({2, 2, 8, 6, 1}, zlibOf(interlacedRows({1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12},
                                                                        {13, 14, 15, 16})),
                                  {})},
        KindCase{"interlaced 16-bit grey",
                 pngWithImageData({2, 2, 16, 0, 1}, zlibOf(interlacedRows({1, 2}, {3, 4}, {5, 6}, {7, 8})), {})},
        KindCase{"interlaced palette",
                 pngWithImageData({2, 2, 8, 3, 1}, zlibOf(interlacedRows({0}, {1}, {2}, {3})), {kFourEntries})}));

struct DiagnosticCase {
    const char* what;
    Bytes png;
    std::string complaint;  // after "picture "x.png": " when the picture decodes
    Bytes rgba;              // libpng's pixels, none when it refuses the file
};
void PrintTo(const DiagnosticCase& c, std::ostream* os) {
    *os << c.what;
}

class Diagnostics : public ::testing::TestWithParam<DiagnosticCase> {};

// libspng is never asked to decode what libpng has something to say about,
// and what it refuses libpng decodes: the log line, and the pixels if any,
// are libpng's.
TEST_P(Diagnostics, AreLibpngsOwn) {
    const engine::PngDecoding decoding = engine::decodePngQuietly(GetParam().png, "x.png");
    const DiagnosticCase& c = GetParam();
    const bool refused = c.rgba.empty();
    EXPECT_EQ(decoding.complaint, c.complaint.empty() || refused ? c.complaint : "picture \"x.png\": " + c.complaint);
    EXPECT_EQ(bytesOf(decoding.picture), c.rgba);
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

const Bytes kOneRedEntry = chunk("PLTE", {255, 0, 0});
const Bytes kRgbaRow = {0, 1, 2, 3, 4};
const Bytes kRgbaPixel = {1, 2, 3, 4};
const Bytes kRedPixel = {255, 0, 0, 255};
const char* const kOneWarning = "1 libpng warning(s), the first: ";

Bytes withTextCrcWrong() {
    Bytes text = chunk("tEXt", {'a', 0, 'b'});
    text.back() ^= 0xff;
    return pngOf(1, 1, 8, 6, kRgbaRow, {text});
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Diagnostics,
    ::testing::Values(
        DiagnosticCase{"a wrong CRC on the image data", withImageDataCrcFlipped(pngOf(1, 1, 8, 6, kRgbaRow)),
                       "cannot decode the picture \"x.png\": IDAT: CRC error"},
        DiagnosticCase{"a wrong CRC on the header", withByteFlipped(pngOf(1, 1, 8, 6, kRgbaRow), kHeaderCrcEnd),
                       "cannot decode the picture \"x.png\": IHDR: CRC error"},
        DiagnosticCase{"a wrong CRC on a text", withTextCrcWrong(), std::string(kOneWarning) + "tEXt: CRC error", kRgbaPixel},
        DiagnosticCase{"a wrong stream checksum, which the CRCs make needless",
                       pngWithImageData({1, 1, 8, 6}, [] { Bytes z = zlibOf(kRgbaRow); z.back() ^= 1; return z; }(),
                                        {}),
                       "", kRgbaPixel},
        DiagnosticCase{"an unknown filter", pngOf(1, 1, 8, 6, {5, 1, 2, 3, 4}),
                       "cannot decode the picture \"x.png\": bad adaptive filter value"},
        DiagnosticCase{"image data a row short", pngOf(1, 2, 8, 6, kRgbaRow),
                       "cannot decode the picture \"x.png\": Not enough image data"},
        DiagnosticCase{"an unknown critical chunk", pngOf(1, 1, 8, 6, kRgbaRow, {chunk("ABCD", {1})}),
                       "cannot decode the picture \"x.png\": ABCD: unhandled critical chunk"},
        DiagnosticCase{"an unknown ancillary chunk", pngOf(1, 1, 8, 6, kRgbaRow, {chunk("abcd", {1})}), "", kRgbaPixel},
        // libspng refuses what libpng reads without a word.
        DiagnosticCase{"more palette entries than the bit depth reaches", pngOf(1, 1, 1, 3, {0, 0}, {kFourEntries}),
                       "", kRedPixel},
        DiagnosticCase{"a palette picture without its palette", pngOf(1, 1, 8, 3, {0, 0}),
                       "cannot decode the picture \"x.png\": IDAT: Missing PLTE before IDAT"},
        DiagnosticCase{"transparency for more entries than the palette",
                       pngOf(1, 1, 8, 3, {0, 0}, {kOneRedEntry, chunk("tRNS", {0, 0})}),
                       std::string(kOneWarning) + "tRNS: invalid", kRedPixel},
        DiagnosticCase{"transparency before the palette",
                       pngOf(1, 1, 8, 3, {0, 0}, {chunk("tRNS", {0}), kOneRedEntry}),
                       std::string(kOneWarning) + "tRNS: out of place", kRedPixel},
        DiagnosticCase{"transparency on RGBA", pngOf(1, 1, 8, 6, kRgbaRow, {chunk("tRNS", Bytes(6, 0))}),
                       std::string(kOneWarning) + "tRNS: invalid with alpha channel", kRgbaPixel},
        DiagnosticCase{"a background past the palette", pngOf(1, 1, 8, 3, {0, 0}, {kOneRedEntry, chunk("bKGD", {1})}),
                       std::string(kOneWarning) + "bKGD: invalid index", kRedPixel},
        DiagnosticCase{"a background over 8 bits", pngOf(1, 1, 8, 6, kRgbaRow, {chunk("bKGD", {1, 0, 0, 0, 0, 0})}),
                       std::string(kOneWarning) + "bKGD: invalid color", kRgbaPixel},
        DiagnosticCase{"two backgrounds",
                       pngOf(1, 1, 8, 6, kRgbaRow, {chunk("bKGD", Bytes(6, 0)), chunk("bKGD", Bytes(6, 0))}),
                       std::string(kOneWarning) + "bKGD: duplicate", kRgbaPixel},
        DiagnosticCase{"a gamma of nought", pngOf(1, 1, 8, 6, kRgbaRow, {chunk("gAMA", {0, 0, 0, 0})}),
                       std::string(kOneWarning) + "gAMA: gamma value out of range", kRgbaPixel},
        DiagnosticCase{"an unknown sRGB intent", pngOf(1, 1, 8, 6, kRgbaRow, {chunk("sRGB", {9})}),
                       std::string(kOneWarning) + "sRGB: profile 'sRGB': 9h: invalid sRGB rendering intent", kRgbaPixel},
        // libspng stops at the image's last row and libpng, which would warn
        // of what the stream holds past it, is not asked: the pixels are
        // the same, and nothing is logged.
        DiagnosticCase{"image data a row over", pngOf(1, 1, 8, 6, {0, 1, 2, 3, 4, 0, 5, 6, 7, 8}), "", kRgbaPixel},
        DiagnosticCase{"bytes after the image data's stream",
                       pngWithImageData({1, 1, 8, 6}, [] { Bytes z = zlibOf(kRgbaRow); z.push_back(0); return z; }(),
                                        {}),
                       "", kRgbaPixel},
        DiagnosticCase{"cut inside the image data",
                       [] { Bytes b = pngOf(1, 1, 8, 6, kRgbaRow); b.resize(b.size() - 16); return b; }(),
                       "cannot decode the picture \"x.png\": the file ends before its image data"},
        DiagnosticCase{"cut after the image data",
                       [] { Bytes b = pngOf(1, 1, 8, 6, kRgbaRow); b.resize(b.size() - 12); return b; }(), "", kRgbaPixel}));

}  // namespace
