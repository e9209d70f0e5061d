/*
 * Follows textures that are handed out knowing only their size, with the pixels decoded when
 * something first needs them. Each test preloads a picture as drawn later, then draws it, asks for
 * its pixels or runs its decode by hand, and checks what was decoded, kept and logged. The caches
 * belong to the fixture and read from a writable folder, where one picture is cut in half to make
 * its decode fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/platform/file_system.h"
#include "engine/platform/pixel_cache.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"
#include "tests/support/test_pictures.h"

namespace {

namespace fs = std::filesystem;
using testsupport::kGreen;
using testsupport::kRedOverBlue;

// Pictures preloaded as drawn later, with no worker thread, so that their
// decodes are still to come whenever the test asks, as on a busy phone.
class PictureToComeTest : public testsupport::PictureEngine {
protected:
    static constexpr const char* kCut = "cut.png";  // its header whole, its pixels cut short

    // Resources of the test's own, so that one may be damaged.
    std::string resourceRoot() const override { return writable().string(); }
    // The base set-up comes first because everything after it uses the director or the writable
    // folder.
    void SetUp() override {
        PictureEngine::SetUp();
        fs::create_directories(writable() / "pictures");
        for (const char* name : {kRedOverBlue, kGreen})
            fs::copy_file(fs::path(POCKET_TEST_DATA_DIR) / name, writable() / name);
        const auto green = engine::readWholeFile((writable() / kGreen).string());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // on disk before a test reads it.
        std::ofstream(writable() / kCut, std::ios::binary) << green->substr(0, green->size() / 2);
        pixels.emplace(noWorkers);
        textures.emplace(director().files(), *pixels);
    }

    // The first list names what to preload, the second which of those are drawn later; with the
    // name in both, `get` returns a texture still without pixels.
    std::shared_ptr<engine::Texture> drawnLater(const std::string& name) {
        textures->preload({name}, {name});
        return textures->get(name);
    }
    // Adding the quad is what needs the pixels, so this call decodes a picture still to come. It
    // gives 1 if the quad was taken and 0 if there was nothing to draw.
    static std::size_t quadsOf(const std::shared_ptr<engine::Texture>& texture) {
        engine::DrawList list;
        list.addQuad(texture, engine::Rect{0, 0, 1, 1}, engine::Rect{0, 0, 1, 1},
                     engine::AffineTransform::identity(), engine::Color3{}, 255);
        return list.commands().size();
    }

    // Members are destroyed in reverse order, so the texture cache goes first, then the pixel
    // cache, then the pool: neither cache outlives what it was built on. Keep this order.
    engine::WorkerPool noWorkers{0};
    std::optional<engine::PixelCache> pixels;
    std::optional<engine::TextureCache> textures;
};

TEST_F(PictureToComeTest, ComesAtItsHeadersSizeAndDrawsThePixelsOfADecodeOnItsOwn) {
    for (const char* name : {kRedOverBlue, kGreen}) {
        SCOPED_TRACE(name);
        const auto texture = drawnLater(name);
        ASSERT_NE(texture, nullptr);
        // This decode goes through the director's own cache, not through `pixels`, so the two
        // results are independent.
        const auto alone = engine::decodePicture(*director().files().resolve(name));
        ASSERT_NE(alone, nullptr);
        EXPECT_EQ(texture->width, alone->width);
        EXPECT_EQ(texture->height, alone->height);
        EXPECT_TRUE(texture->rgba.empty()) << "no pixels before they are needed";

        EXPECT_EQ(quadsOf(texture), 1u);
        EXPECT_EQ(texture->rgba, alone->rgba);
        EXPECT_EQ(texture->opaque, alone->opaque);
    }
    EXPECT_EQ(pixels->decodesOneByOne(), 0u);
    EXPECT_EQ(logLines(), 0u);
}

TEST_F(PictureToComeTest, IsKeptInThePixelCacheOnceDecoded) {
    const auto texture = drawnLater(kGreen);
    // Nothing has been drawn and no worker exists, so asking for the pixels must itself run the
    // decode.
    ASSERT_TRUE(texture && texture->hasPixels());
    // With the textures forgotten, the next `get` has to build a new one, and only the pixel cache
    // can spare it a second decode.
    textures->removeAll();
    const auto again = textures->get(kGreen);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->rgba.shares(texture->rgba));
    EXPECT_EQ(pixels->decodes(), 1u);
}

TEST_F(PictureToComeTest, OneDrawnAtOnceIsDecodedAtOnce) {
    textures->preload({kGreen}, {});
    const auto texture = textures->get(kGreen);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->toCome, nullptr);
    // The green picture is 6 x 3 with 4 bytes a pixel, 72 bytes in all.
    EXPECT_EQ(texture->rgba.size(), 6u * 3 * 4);
}

TEST_F(PictureToComeTest, ThatCannotBeDecodedDrawsNothingAndLogsOneLineWhenFirstNeeded) {
    const auto texture = drawnLater(kCut);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(logLines(), 0u);
    EXPECT_EQ(quadsOf(texture), 0u);
    EXPECT_EQ(logLines(), 1u);
    // The second draw finds the failure already known: it neither tries again nor adds a line.
    EXPECT_EQ(quadsOf(texture), 0u);
    pixels->collectFinished();
    EXPECT_EQ(pixels->bytes(), 0u);
    EXPECT_EQ(logLines(), 1u) << "one line, whoever asks";
}

TEST_F(PictureToComeTest, ThatCannotBeDecodedLogsOneLineOnceDecodedThoughNeverDrawn) {
    const auto texture = drawnLater(kCut);
    ASSERT_NE(texture, nullptr);
    // Collecting only takes in decodes that have ended. This one has not begun, so the call
    // returns with nothing logged.
    pixels->collectFinished();
    EXPECT_EQ(logLines(), 0u) << "the decode has not ended: nothing waits for it";
    texture->toCome->decodeIfNotBegun();  // as a worker does
    pixels->collectFinished();
    EXPECT_EQ(logLines(), 1u);
    EXPECT_FALSE(texture->hasPixels());
    EXPECT_EQ(logLines(), 1u);
}

TEST_F(PictureToComeTest, OutlivesTheCacheEmptiedBeforeItsDecode) {
    const auto texture = drawnLater(kGreen);
    ASSERT_NE(texture, nullptr);
    // The cache lets go of the picture before its decode has begun; the texture must hold enough
    // by itself to finish it.
    pixels->clear();
    EXPECT_TRUE(texture->hasPixels());
    EXPECT_EQ(texture->rgba.size(), 6u * 3 * 4);
}

}  // namespace
