/*
 * Checks how pictures are decoded and how long the cache keeps them. A name is resolved to a path,
 * decoded on first use and then handed out as a shared texture until removeAll empties the cache.
 * Failed lookups give null, write one log line and leave no entry behind.
 */
#include "engine/platform/texture_cache.h"

#include "engine/director/director.h"
#include "tests/support/test_pictures.h"

namespace {

using testsupport::kBroken;
using testsupport::kGreen;
using testsupport::kMissing;
using testsupport::kRedOverBlue;

class TextureCacheTest : public testsupport::PictureEngine {
protected:
    engine::TextureCache& cache() { return director().textures(); }
};

TEST_F(TextureCacheTest, DecodesStraightRgbaRowsTopToBottom) {
    const auto texture = cache().get(kRedOverBlue);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 2);
    // Four bytes a pixel with no padding between rows: 4 x 2 x 4 = 32, so the last four bytes are
    // the bottom right pixel.
    ASSERT_EQ(texture->rgba.size(), 4u * 2 * 4);
    const std::vector<std::uint8_t> topLeft(texture->rgba.begin(), texture->rgba.begin() + 4);
    const std::vector<std::uint8_t> bottomRight(texture->rgba.end() - 4, texture->rgba.end());
    EXPECT_EQ(topLeft, (std::vector<std::uint8_t>{255, 0, 0, 255}));
    // Blue stays 255 beside an alpha of 128; colour multiplied by alpha would read 128 here.
    EXPECT_EQ(bottomRight, (std::vector<std::uint8_t>{0, 0, 255, 128}));
}

TEST_F(TextureCacheTest, DecodesOncePerResolvedPathUntilEmptied) {
    director().files().addSearchPath("pictures");
    const auto first = cache().get(kRedOverBlue);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache().get(kRedOverBlue), first);
    EXPECT_EQ(cache().get("red_over_blue_4x2.png"), first);  // same file through the search path
    EXPECT_NE(cache().get(kGreen), first);
    // Three names were asked for, but two of them lead to one file, so there are two entries.
    EXPECT_EQ(cache().size(), 2u);

    cache().removeAll();
    EXPECT_EQ(cache().size(), 0u);
    EXPECT_EQ(traceWith({"\"ev\":\"textures\",\"op\":\"removeAll\""}).size(), 1u);
    const auto again = cache().get(kRedOverBlue);
    ASSERT_NE(again, nullptr);
    // This comparison needs first to stay alive: a freed texture's address could be given to the
    // new one.
    EXPECT_NE(again, first);
    EXPECT_EQ(first->width, 4);  // a holder keeps its picture
}

TEST_F(TextureCacheTest, PictureThatCannotBeHadIsNullWithOneLogLine) {
    for (const char* name : {kMissing, kBroken, "../outside.png", ""}) {
        SCOPED_TRACE(name);
        const std::size_t before = logLines();
        EXPECT_EQ(cache().get(name), nullptr);
        EXPECT_EQ(logLines(), before + 1);
    }
    EXPECT_EQ(cache().size(), 0u);
}

// Calls the decoder directly with full paths, with neither the cache nor a fixture around it.
TEST(DecodePictureTest, UnreadableFileGivesNull) {
    EXPECT_EQ(engine::decodePicture(std::string(POCKET_TEST_DATA_DIR) + "/" + kBroken), nullptr);
    EXPECT_EQ(engine::decodePicture(std::string(POCKET_TEST_DATA_DIR) + "/" + kMissing), nullptr);
}

}  // namespace
