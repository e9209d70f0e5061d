/*
 * Checks what a capture does to the dress-up screen when it fails, when its photo is saved and
 * when the frame is still up, and that grid items can be tapped in a squeezed level. The tests
 * reach the dress-up through the fixture's steps, then set a mark and count the trace lines after
 * it, so earlier captures do not disturb the counts. The failure test runs once per Failure value,
 * either with a directory in the photo's place or with a renderer that returns an empty image.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/render_backend.h"
#include "engine/scene/sprite.h"
#include "tests/game/level6_fixture.h"

namespace {

namespace fs = std::filesystem;
using gametest::traceEvent;

// Draws nothing and has no pixels to give.
class BrokenRenderer : public engine::RenderBackend {
public:
    void draw(engine::DrawList&, float, float) override {}
    engine::Image readPixels() override { return {}; }
};

enum class Failure { UnwritableFile, BrokenRenderer };

// Supplies the suffix of each test's name. GoogleTest takes letters, digits and underscores there,
// and no two cases may share a name.
std::string describe(const ::testing::TestParamInfo<Failure>& info) {
    return info.param == Failure::UnwritableFile ? "UnwritableFile" : "BrokenRenderer";
}

// What a player sees of the buttons a capture hides and brings back.
const char* const kControls[] = {"homeButton",     "captureButton", "soundMenu", "dressUpBg/btn0",
                                 "dressUpBg/btn1", "framePicture",  "touchSpark"};

class LastLevelPhoto : public gametest::LastLevelFixture {
protected:
    // The answers keep the order of kControls, so a literal vector compared with them must change
    // whenever that list does.
    std::vector<bool> controlsShown() const {
        std::vector<bool> seen;
        for (const char* control : kControls) seen.push_back(shown(control));
        return seen;
    }
    // A borrowed pointer, used to tell whether the frame still holds the same texture object, not
    // just an equal picture.
    const engine::Texture* framePicture() const {
        const engine::Sprite* frame = sprite("photoFrame");
        return frame ? frame->texture().get() : nullptr;
    }
    std::size_t captures(std::size_t from, bool ok) const {
        return countSince(from, {traceEvent("capture"), ok ? "\"ok\":true" : "\"ok\":false"});
    }
    // Wears an earring and no hand item. The capture button stays up after that, while an earring
    // chosen after a hand item ends the dress-up.
    void toTheDressUp() {
        makePendant(6, 2);
        chooseGirl(4);
        wear(0, 0, 1);
    }
};

class FailedCapture : public LastLevelPhoto, public ::testing::WithParamInterface<Failure> {
protected:
    // The engine rebuilt on a renderer that fails, still tracing into this test.
    void breakRenderer() {
        engine::EngineConfig config;
        config.resourceRoot = resourceRoot();
        config.writableFolder = writable().string() + "/";
        config.renderer = std::make_unique<BrokenRenderer>();
        // The sink is taken from the current director, so this must run before reset replaces it.
        config.traceSink = director().trace().sink();
        engine::Director::reset(std::move(config));
    }
};

TEST_P(FailedCapture, RestoresTheButtonsAsASuccessDoesAndKeepsTheFramesPicture) {
    const bool brokenRenderer = GetParam() == Failure::BrokenRenderer;
    // The renderer has to be swapped before the level opens, because the reset replaces the engine
    // the level would be running in.
    if (brokenRenderer) breakRenderer();
    openLastLevel();
    toTheDressUp();
    std::size_t from = mark();
    // With the broken renderer there is no successful photo to compare with, so the expected state
    // is written out. The one false is framePicture, sixth in kControls.
    std::vector<bool> afterSuccess = {true, true, true, true, true, false, true};
    if (!brokenRenderer) {
        takePhoto();
        ASSERT_EQ(captures(from, true), 1u);
        // Here a real success supplies the expected state, read before the frame is closed.
        afterSuccess = controlsShown();
        ASSERT_TRUE(tap("photoFrame/photoClose"));
        advance(0.5 + kFrame);
        // The next photo cannot be written where the last one was.
        fs::remove(photoPath());
        // The old file has to go first, as a directory cannot be created over it. A directory
        // under that name then makes the write fail.
        fs::create_directory(photoPath());
    }
    // Read after any successful photo has been closed, so the comparisons below span the failed
    // capture alone.
    const engine::Texture* before = framePicture();
    const engine::Vec2 framePosition = positionOf("photoFrame");
    const std::string framePictureFile = pictureOf("photoFrame");

    from = mark();
    takePhoto();
    EXPECT_EQ(captures(from, false), 1u);
    EXPECT_EQ(controlsShown(), afterSuccess);
    EXPECT_EQ(framePicture(), before);
    EXPECT_EQ(pictureOf("photoFrame"), framePictureFile);
    EXPECT_EQ(positionOf("photoFrame"), framePosition);
    EXPECT_EQ(framePosition, (engine::Vec2{480, -400}));
    // Without this, two null textures would pass as an unchanged picture.
    EXPECT_NE(before, nullptr);

    from = mark();
    takePhoto();
    EXPECT_EQ(captures(from, false), 1u) << "the capture button answers again";
}

INSTANTIATE_TEST_SUITE_P(LastLevel, FailedCapture,
                         ::testing::Values(Failure::UnwritableFile, Failure::BrokenRenderer), describe);

TEST_F(LastLevelPhoto, SavingSendsThePhotoAndEmptiesTheCacheOnlyOnceTheFrameHasLeft) {
    openLastLevel();
    toTheDressUp();
    takePhoto();
    const std::size_t from = mark();
    const std::vector<std::string> savePhoto = {traceEvent("toJava"), "\"savePhoto\""};
    ASSERT_TRUE(tap("photoFrame/photoSave"));
    // Stops at about 0.63 s, two frames short of the 0.7 s at which the photo is sent. The next
    // advance covers those two frames, so the pair of checks pins the moment from both sides.
    advance(0.5 + 0.2 - 2 * kFrame);
    EXPECT_EQ(countSince(from, savePhoto), 0u);
    EXPECT_EQ(countSince(from, {traceEvent("textures")}), 0u);
    advance(2 * kFrame);
    EXPECT_EQ(countSince(from, savePhoto), 1u);
    EXPECT_EQ(countSince(from, {traceEvent("textures")}), 1u);
    EXPECT_TRUE(fs::is_regular_file(writable() / "gallery" / "photo-0001.png"));
}

// The frame may still be up when the next photo is taken: it shows the new
// picture, the one that saving sends to the gallery.
TEST_F(LastLevelPhoto, APhotoTakenWhileTheFrameIsUpShowsInIt) {
    openLastLevel();
    toTheDressUp();
    takePhoto();
    // Decoded now because the next capture writes to the same path.
    const auto first = engine::decodePicture(photoPath());
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(positionOf("photoFrame"), (engine::Vec2{480, 320}));
    // Changes the earring while the frame stays up, so the two photos have a reason to differ.
    wear(0, 1, 0);
    takePhoto();
    const auto second = engine::decodePicture(photoPath());
    ASSERT_NE(second, nullptr);
    // If both photos were equal, the last check could not tell which one the frame shows.
    ASSERT_TRUE(second->rgba != first->rgba) << "the second photo shows the frame";
    ASSERT_NE(framePicture(), nullptr);
    EXPECT_TRUE(framePicture()->rgba == second->rgba) << "the frame shows the first photo still";
}

// The grid lies nested in the dress-up room, so its items are tested with
// the point on the screen: under a banner squeeze the layer's own point
// lies elsewhere.
TEST_F(LastLevelPhoto, AnItemIsChosenWhereItIsDrawnWhileTheLevelIsSqueezedForABanner) {
    openLastLevel(onScreen(960, 640, 80));
    // Makes sure the banner really squeezes the layer; at full scale the test would prove nothing
    // about where taps land.
    ASSERT_LT(node("GamePlayScenelast")->scaleY(), 1.0f);
    makePendant(1, 1);
    chooseGirl(2);
    const std::string earring = "girl2/mainB/midB/upBodyB/face/earRingBone/earring";
    wear(0, 0, 0);
    EXPECT_TRUE(shown(earring));
    EXPECT_EQ(pictureOf(earring), "stoneSelection/AppledItem1/1.png");
    // Item 6 lies on the second page, so this also taps the tab and the page arrow under the
    // squeeze.
    wear(0, 1, 2);
    EXPECT_EQ(pictureOf(earring), "stoneSelection/AppledItem1/6.png");
}

}  // namespace
