#include "engine/platform/pixel_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/director/director.h"
#include "engine/platform/file_system.h"
#include "engine/platform/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/test_pictures.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kGreen;
using testsupport::kRedOverBlue;

std::string dataPath(const char* name) {
    return std::string(POCKET_TEST_DATA_DIR) + "/" + name;
}

class PixelCacheTest : public testsupport::PictureEngine {
protected:
    engine::PixelCache& pixels() { return director().pixels(); }
    // A picture file of the test's own, which it may rewrite.
    std::string scratchCopyOf(const char* name) {
        const fs::path path = writable() / "picture.png";
        fs::copy_file(dataPath(name), path, fs::copy_options::overwrite_existing);
        return path.string();
    }
};

TEST_F(PixelCacheTest, EmptyingTheTextureCacheCostsNoDecodeButGivesNewTextures) {
    const auto first = director().textures().get(kRedOverBlue);
    ASSERT_NE(first, nullptr);
    director().textures().removeAll();
    const auto again = director().textures().get(kRedOverBlue);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first) << "the renderer's upload goes with the old texture";
    EXPECT_TRUE(again->rgba.shares(first->rgba));
    EXPECT_EQ(pixels().decodes(), 1u);
}

TEST_F(PixelCacheTest, ARewrittenFileIsDecodedAfreshAndAnUnchangedOneNever) {
    const std::string path = scratchCopyOf(kRedOverBlue);
    const auto before = engine::decodePicture(path);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(engine::decodePicture(path)->rgba.shares(before->rgba));
    EXPECT_EQ(pixels().decodes(), 1u);

    fs::copy_file(dataPath(kGreen), path, fs::copy_options::overwrite_existing);
    const auto after = engine::decodePicture(path);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width, 6);
    EXPECT_EQ(pixels().decodes(), 2u);
}

TEST_F(PixelCacheTest, KeepsToItsBytesDroppingTheLeastRecentlyUsed) {
    // Room for the 4x2 and the 6x3 picture together, not for a second 6x3.
    pixels().setMostBytes(4 * 2 * 4 + 6 * 3 * 4);
    const std::string green = dataPath(kGreen), redOverBlue = dataPath(kRedOverBlue);
    const std::string otherGreen = scratchCopyOf(kGreen);
    ASSERT_TRUE(pixels().load(redOverBlue));
    ASSERT_TRUE(pixels().load(green));
    ASSERT_TRUE(pixels().load(redOverBlue));  // now the most recent
    ASSERT_TRUE(pixels().load(otherGreen));   // pushes out the first green
    EXPECT_LE(pixels().bytes(), 4u * 2 * 4 + 6 * 3 * 4);
    EXPECT_EQ(pixels().decodes(), 3u);
    ASSERT_TRUE(pixels().load(redOverBlue));
    EXPECT_EQ(pixels().decodes(), 3u);
    ASSERT_TRUE(pixels().load(green));
    EXPECT_EQ(pixels().decodes(), 4u);
}

TEST_F(PixelCacheTest, ACaptureIsShownFromItsOwnPixelsWhichTheFileHoldsToo) {
    auto scene = engine::Scene::create();
    auto picture = engine::Sprite::create(kRedOverBlue);
    picture->setAnchorPoint({0, 0});
    picture->setScale(100);
    scene->addChild(picture);
    director().runWithScene(scene);
    const std::string path = (writable() / "photo.png").string();
    std::string written;
    director().captureScreen(path, [&](bool ok, const std::string& p) {
        if (ok) written = p;
    });
    director().advanceFrames(1);
    ASSERT_EQ(written, path);
    const std::size_t decodes = pixels().decodes();

    const auto shown = engine::decodePicture(path);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pixels().decodes(), decodes) << "the photo is not decoded again";
    const auto file = engine::readWholeFile(path);
    ASSERT_TRUE(file.has_value());
    const auto onDisk =
        engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()), path);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->width, shown->width);
    EXPECT_EQ(onDisk->rgba, shown->rgba);
}

}  // namespace
