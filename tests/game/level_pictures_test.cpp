#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/director/director.h"
#include "engine/platform/file_system.h"
#include "engine/platform/picture_decoder.h"
#include "game/levels/LevelCatalog.h"
#include "tests/game/game_fixture.h"

namespace {

// Each level created from cold, as the first tap on its button does: its
// look ahead must decode every picture its creation asks for, those its
// code names as well as its scene files', exactly as a decode on its own.
class LevelPictures : public gametest::GameFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPictures, CreationFromColdDecodesEveryPictureAheadAsOneByOneWould) {
    launchToSelection();
    auto& director = engine::Director::get();
    director.pixels().clear();
    director.textures().removeAll();
    ASSERT_NE(LevelCatalog::createScene(GetParam()), nullptr);

    auto& pixels = director.pixels();
    EXPECT_EQ(pixels.decodesOneByOne(), 0u) << "a picture was decoded as its node asked for it";
    for (const std::string& path : pixels.paths()) {
        SCOPED_TRACE(path);
        const auto bytes = engine::readWholeFile(path);
        ASSERT_TRUE(bytes);
        const auto alone =
            engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), path);
        const auto ahead = pixels.load(path);
        ASSERT_TRUE(alone && ahead);
        EXPECT_EQ(ahead->width, alone->width);
        EXPECT_EQ(ahead->height, alone->height);
        EXPECT_EQ(ahead->opaque, alone->opaque);
        EXPECT_TRUE(ahead->rgba == alone->rgba);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPictures, ::testing::Range(0, LevelCatalog::kLevelCount));

}  // namespace
