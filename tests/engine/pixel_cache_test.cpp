/*
 * Exercises the cache that keeps decoded pixels by file path, mostly by counting decodes: a count
 * that stays put means the pixels came from memory. Loads, preloads, textures and `decodePicture`
 * all meet in the director's one cache, so its counts cover them together. Files are rewritten and
 * the byte limit is lowered to show when pixels are replaced or dropped, and a screen capture
 * shows pixels entering the cache without a decode.
 */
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
using testsupport::kBroken;
using testsupport::kGreen;
using testsupport::kMissing;
using testsupport::kRedOverBlue;

std::string dataPath(const char* name) {
    return std::string(POCKET_TEST_DATA_DIR) + "/" + name;
}

class PixelCacheTest : public testsupport::PictureEngine {
protected:
    engine::PixelCache& pixels() { return director().pixels(); }
    // A picture file of the test's own, which it may rewrite.
    std::string scratchCopyOf(const char* name) {
        // The name is the same on every call, so a second copy within a test replaces the first.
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
    // `shares` asks for the same buffer, which is stricter than equal bytes: an equal copy would
    // not do.
    EXPECT_TRUE(again->rgba.shares(first->rgba));
    EXPECT_EQ(pixels().decodes(), 1u);
}

TEST_F(PixelCacheTest, ARewrittenFileIsDecodedAfreshAndAnUnchangedOneNever) {
    const std::string path = scratchCopyOf(kRedOverBlue);
    const auto before = engine::decodePicture(path);
    ASSERT_NE(before, nullptr);
    EXPECT_TRUE(engine::decodePicture(path)->rgba.shares(before->rgba));
    EXPECT_EQ(pixels().decodes(), 1u);

    // The path stays the same while the picture goes from 4x2 to 6x3, so a cache that looked at
    // the path alone would still answer with width 4.
    fs::copy_file(dataPath(kGreen), path, fs::copy_options::overwrite_existing);
    const auto after = engine::decodePicture(path);
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->width, 6);
    EXPECT_EQ(pixels().decodes(), 2u);
}

// The limit is 32 + 72 = 104 bytes. Once red over blue has been loaded again, green is the oldest,
// so the other green's 72 bytes take its place and the total is 104 once more. That makes three
// decodes, and a fourth when green is asked for again.
TEST_F(PixelCacheTest, KeepsToItsBytesDroppingTheLeastRecentlyUsed) {
    // Room for the 4x2 and the 6x3 picture together, not for a second 6x3.
    pixels().setMostBytes(4 * 2 * 4 + 6 * 3 * 4);
    const std::string green = dataPath(kGreen), redOverBlue = dataPath(kRedOverBlue);
    // The same bytes under another path count as a picture of their own.
    const std::string otherGreen = scratchCopyOf(kGreen);
    ASSERT_TRUE(pixels().load(redOverBlue));
    ASSERT_TRUE(pixels().load(green));
    ASSERT_TRUE(pixels().load(redOverBlue));  // now the most recent
    ASSERT_TRUE(pixels().load(otherGreen));   // pushes out the first green
    EXPECT_LE(pixels().bytes(), 4u * 2 * 4 + 6 * 3 * 4);
    EXPECT_EQ(pixels().decodes(), 3u);
    // Red over blue is checked before green: by now it is the oldest, and loading green first
    // would push it out.
    ASSERT_TRUE(pixels().load(redOverBlue));
    EXPECT_EQ(pixels().decodes(), 3u);
    ASSERT_TRUE(pixels().load(green));
    EXPECT_EQ(pixels().decodes(), 4u);
}

TEST_F(PixelCacheTest, PreloadedPicturesAreTheOnesALoadWouldDecodeAndCostNoDecodeMore) {
    const std::string green = dataPath(kGreen), redOverBlue = dataPath(kRedOverBlue);
    pixels().preload({redOverBlue, green, redOverBlue});
    EXPECT_EQ(pixels().decodes(), 2u) << "a path asked twice is decoded once";
    EXPECT_EQ(pixels().bytes(), 4u * 2 * 4 + 6 * 3 * 4);
    for (const std::string& path : {green, redOverBlue}) {
        const auto preloaded = pixels().load(path);
        ASSERT_TRUE(preloaded) << path;
        const auto file = engine::readWholeFile(path);
        ASSERT_TRUE(file);
        // Decoding straight from the bytes passes the cache by, so the count further down is still
        // 2.
        const auto alone = engine::decodePng(
            std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()), path);
        ASSERT_TRUE(alone);
        EXPECT_EQ(preloaded->width, alone->width);
        EXPECT_EQ(preloaded->height, alone->height);
        EXPECT_EQ(preloaded->opaque, alone->opaque);
        EXPECT_EQ(preloaded->rgba, alone->rgba);
    }
    pixels().preload({green});
    EXPECT_EQ(pixels().decodes(), 2u) << "what is held is not decoded again";
}

// A preload that fails must leave no trace, neither a log line nor a remembered failure, or the
// later load could not report the problem itself.
TEST_F(PixelCacheTest, PreloadingIsSilentAndLeavesWhatItCannotUseToTheLoad) {
    const std::string broken = dataPath(kBroken), missing = dataPath(kMissing);
    pixels().preload({broken, missing});
    EXPECT_EQ(logLines(), 0u);
    EXPECT_EQ(pixels().bytes(), 0u);
    EXPECT_FALSE(pixels().load(broken));
    EXPECT_FALSE(pixels().load(missing));
    EXPECT_EQ(logLines(), 2u) << "each load logs its own line, as without the preload";
}

TEST_F(PixelCacheTest, PreloadingDecodesNoMoreAtOnceThanTheCacheKeeps) {
    // Room for the 4x2 picture, not for the 6x3 one beside it.
    pixels().setMostBytes(4 * 2 * 4 + 6 * 3 * 4 - 1);
    const std::string green = dataPath(kGreen), redOverBlue = dataPath(kRedOverBlue);
    // The order of the list decides which picture fits. Red over blue takes 32 of the 103 bytes
    // and leaves 71, one short of the 72 that green needs.
    pixels().preload({redOverBlue, green});
    EXPECT_EQ(pixels().decodes(), 1u);
    EXPECT_EQ(pixels().bytes(), 4u * 2 * 4);
    ASSERT_TRUE(pixels().load(green)) << "what did not fit loads as usual";
    EXPECT_EQ(pixels().decodes(), 2u);
}

TEST_F(PixelCacheTest, PreloadingARewrittenFileReplacesItsOldPixels) {
    const std::string path = scratchCopyOf(kRedOverBlue);
    ASSERT_TRUE(pixels().load(path));
    fs::copy_file(dataPath(kGreen), path, fs::copy_options::overwrite_existing);
    pixels().preload({path});
    // 72 bytes, not 32 + 72 = 104: the new pixels take the place of the old ones under the same
    // path.
    EXPECT_EQ(pixels().bytes(), 6u * 3 * 4) << "the old pixels are let go";
    const auto after = pixels().load(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->width, 6);
    // One decode for the first load and one for the preload; the load after it cost none.
    EXPECT_EQ(pixels().decodes(), 2u);
    pixels().clear();
    EXPECT_EQ(pixels().bytes(), 0u);
}

TEST_F(PixelCacheTest, ACaptureIsShownFromItsOwnPixelsWhichTheFileHoldsToo) {
    auto scene = engine::Scene::create();
    auto picture = engine::Sprite::create(kRedOverBlue);
    picture->setAnchorPoint({0, 0});
    // Blows the 4x2 picture up to 400 x 200 from the corner, so that the capture has something in
    // it.
    picture->setScale(100);
    scene->addChild(picture);
    director().runWithScene(scene);
    const std::string path = (writable() / "photo.png").string();
    std::string written;
    // `written` is set only on success, so comparing it with the path below shows both that the
    // callback ran and that it reported no failure.
    director().captureScreen(path, [&](bool ok, const std::string& p) {
        if (ok) written = p;
    });
    // The capture is answered while a frame runs, so one has to pass before the result is looked
    // at.
    director().advanceFrames(1);
    ASSERT_EQ(written, path);
    // Taken after the capture, so the decode of the sprite's own picture does not count against
    // the photo.
    const std::size_t decodes = pixels().decodes();

    const auto shown = engine::decodePicture(path);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pixels().decodes(), decodes) << "the photo is not decoded again";
    const auto file = engine::readWholeFile(path);
    ASSERT_TRUE(file.has_value());
    // Reads the file itself, past the cache, to prove that what is shown and what was saved are
    // the same pixels.
    const auto onDisk =
        engine::decodePng(std::span(reinterpret_cast<const std::uint8_t*>(file->data()), file->size()), path);
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->width, shown->width);
    EXPECT_EQ(onDisk->rgba, shown->rgba);
}

}  // namespace
