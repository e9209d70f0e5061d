/*
 * Two halves share the helpers here. The first builds small PNGs chunk by chunk in memory, decodes
 * them and compares size, RGBA bytes and the opaque flag with values written out by hand. The
 * second spoils the bytes of a real picture, by cutting it or forging the size in its header, and
 * expects no texture, one log line and at most one line on standard error. A last case floods the
 * decoder with bad chunks around good image data, which must still decode.
 */
#include "engine/platform/picture_decoder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/scene/particle_texture.h"
#include "tests/support/test_pictures.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// PNG stores its integers with the highest byte first: 258 becomes 0, 0, 1, 2. The shift is signed
// because the loop ends when it falls to -8.
void appendBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// Lays out length, type, data and CRC. The length counts the data alone, while the CRC covers type
// and data, so the two are gathered in `body` first. `type` must have four characters at least.
// Empty data, as in IEND, gives 12 bytes.
Bytes chunk(const char* type, const Bytes& data) {
    Bytes out;
    appendBigEndian(out, std::uint32_t(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    appendBigEndian(out, std::uint32_t(crc32(0, body.data(), uInt(body.size()))));
    return out;
}

// A PNG made here, so each case shows the bytes it is about. `rows` are the
// scanlines, each with its filter byte.
Bytes pngOf(std::uint32_t width, std::uint32_t height, std::uint8_t depth, std::uint8_t colorType,
            const Bytes& rows, const std::vector<Bytes>& extraChunks = {}) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    appendBigEndian(header, width);
    appendBigEndian(header, height);
    // After depth and colour type come the compression method, the filter method and the interlace
    // flag, all zero, which makes 13 bytes of header.
    header.insert(header.end(), {depth, colorType, 0, 0, 0});
    const Bytes ihdr = chunk("IHDR", header);
    out.insert(out.end(), ihdr.begin(), ihdr.end());
    // Extra chunks go between IHDR and IDAT because a palette and its transparency must precede
    // the image data. They keep the caller's order, so PLTE has to be given before tRNS.
    for (const Bytes& extra : extraChunks) out.insert(out.end(), extra.begin(), extra.end());
    // compressBound gives the worst case, so the buffer cannot be too small. `packedSize` goes in
    // as the room available and comes back as the length used; without the resize, IDAT would
    // carry stray zeros.
    Bytes packed(compressBound(uLong(rows.size())));
    uLongf packedSize = uLongf(packed.size());
    compress(packed.data(), &packedSize, rows.data(), uLong(rows.size()));
    packed.resize(packedSize);
    for (const Bytes& tail : {chunk("IDAT", packed), chunk("IEND", {})})
        out.insert(out.end(), tail.begin(), tail.end());
    return out;
}

// A file that cannot be opened gives an empty vector, not an error.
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
// GoogleTest finds this through the argument's namespace and prints the case's name in place of
// the raw bytes of the struct.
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
    // The expected flag is worked out from the expected pixels, so the table needs no column for
    // it. Alpha is every fourth byte from index 3: {1, 2, 3, 4, 5, 6, 7, 8} has alphas 4 and 8,
    // hence not opaque.
    bool everyAlphaFull = true;
    for (std::size_t alpha = 3; alpha < c.rgba.size(); alpha += 4) everyAlphaFull &= c.rgba[alpha] == 255;
    EXPECT_EQ(picture->opaque, everyAlphaFull);
}

// Every scanline starts with filter byte 0, so two rows of RGB take 2 * (1 + 3) = 8 bytes. The
// one-byte tRNS clears palette entry 0 only; entry 1 has no alpha of its own and stays at 255. The
// 16-bit value 0x807f becomes 0x80 whether its low byte is dropped or it is scaled and rounded. In
// 0b10100000 the top three bits are the pixels white, black, white, and the other five pad the
// byte.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PngFormats,
    ::testing::Values(
        FormatCase{"RGBA as it stands",
                   pngOf(2, 1, 8, 6, {0, 1, 2, 3, 4, 5, 6, 7, 8}),
                   2,
                   1,
                   {1, 2, 3, 4, 5, 6, 7, 8}},
        FormatCase{"RGBA with every alpha full", pngOf(1, 1, 8, 6, {0, 1, 2, 3, 255}), 1, 1, {1, 2, 3, 255}},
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
        FormatCase{"a palette with no clear entry",
                   pngOf(2, 1, 8, 3, {0, 0, 1}, {chunk("PLTE", {255, 0, 0, 0, 0, 255})}),
                   2,
                   1,
                   {255, 0, 0, 255, 0, 0, 255, 255}},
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
    // A plain function pointer, so the lambdas in the table may capture nothing. The bytes come by
    // value, and each damage works on its own copy.
    Bytes (*damage)(Bytes bytes);
};
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.what;
}

// Needs a PNG of 33 bytes or more with IHDR as its first chunk, since it reads and writes at fixed
// places.
Bytes withSize(Bytes bytes, std::uint32_t width, std::uint32_t height) {
    // IHDR's data starts after the signature, its length and its type; its
    // CRC is set right, so only the size is wrong.
    Bytes header(bytes.begin() + 16, bytes.begin() + 29);
    // Only width and height, the first 8 of the 13 bytes, are replaced; the five that follow keep
    // the picture's real format.
    header.erase(header.begin(), header.begin() + 8);
    Bytes size;
    appendBigEndian(size, width);
    appendBigEndian(size, height);
    header.insert(header.begin(), size.begin(), size.end());
    const Bytes ihdr = chunk("IHDR", header);
    // The new chunk is 4 + 4 + 13 + 4 = 25 bytes, just as long as the old one, so it can be
    // written over it and nothing after it moves.
    std::copy(ihdr.begin(), ihdr.end(), bytes.begin() + 8);
    return bytes;
}

class DamagedPicture : public testsupport::PictureEngine, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedPicture, GivesNothingAndOneLogLineAndLibpngStaysOffStandardError) {
    const Bytes damaged = GetParam().damage(fileBytes(POCKET_SOURCE_DIR "/resources/misc/home.png"));
    const std::size_t before = logLines();
    // Capturing starts right before the decode and ends right after it, so only what the decode
    // itself writes is counted.
    testing::internal::CaptureStderr();
    const auto texture = engine::decodePictureBytes(damaged, GetParam().what);
    const std::string standardError = testing::internal::GetCapturedStderr();
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(logLines(), before + 1);
    EXPECT_LE(std::count(standardError.begin(), standardError.end(), '\n'), 1) << standardError;
}

// The cuts leave the header's size true but the data short, while the forged sizes keep the data
// and must be refused for their numbers. 8193 is one more than 8192, the side used in the last
// case: there each side passes, but 8192 * 8192 is 67108864 pixels, or 256 MiB as RGBA.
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

// tEXt holds only a keyword, a zero and a text, so losing every one of these chunks leaves the
// pixels untouched. The decode must therefore succeed, with 5000 complaints folded into one log
// line.
TEST_F(PictureDecoding, ThousandsOfDamagedChunksCostOneLogLine) {
    Bytes broken = chunk("tEXt", {'a', 0, 'b'});
    broken.back() ^= 0xff;  // a wrong CRC: libpng warns and skips the chunk
    const std::vector<Bytes> chunks(5000, broken);
    testing::internal::CaptureStderr();
    const auto picture = engine::decodePng(pngOf(1, 1, 8, 6, {0, 1, 2, 3, 4}, chunks), "chatty.png");
    const std::string standardError = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(picture.has_value()) << "the image data itself is whole";
    // The parentheses around the braced list keep the macro from taking its commas as separate
    // arguments.
    EXPECT_EQ(Bytes(picture->rgba.begin(), picture->rgba.end()), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(logLines(), 1u);
    EXPECT_LE(std::count(standardError.begin(), standardError.end(), '\n'), 1) << standardError;
}

}  // namespace
