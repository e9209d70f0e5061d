/*
 * Plays the last level in one run, from level selection through stone, tools, chain, girl,
 * dress-up and two photos to the completion card and back. It is a single test because each stage
 * starts from what the one before left, such as the stone and chain that the girl later wears.
 * Checks read node state directly and look up sounds, animations and messages in the trace. The
 * mark in from is renewed along the way so that counts cover a short stretch, while inLevel stays
 * at the start for the check on stored keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/platform/texture_cache.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/game/level6_fixture.h"

namespace {

namespace fs = std::filesystem;
using gametest::kRubStages;
using gametest::traceEvent;
using gametest::traceFile;
using gametest::traceLoop;
using gametest::traceName;

// A screen unlike the design size, so the photo's size is the screen's.
constexpr float kScreenWidth = 1200;
constexpr float kScreenHeight = 800;

class LastLevelPlay : public gametest::LastLevelFixture {
protected:
    // The parts are matched together against the trace, so a looping run of an animation is not
    // taken for a single one.
    std::vector<std::string> anim(const std::string& file, const std::string& name, bool loop) const {
        return {traceEvent("anim"), traceFile(file), traceName(name), traceLoop(loop)};
    }
    // The photo file as the engine decodes it.
    std::shared_ptr<engine::Texture> photoOnDisk() const { return engine::decodePicture(photoPath()); }
    // Compares pixels, not pointers, since the photo was decoded separately from the file. A frame
    // without a texture counts as not showing it.
    bool frameShows(const engine::Texture& photo) const {
        const engine::Sprite* frame = sprite("photoFrame");
        return frame && frame->texture() && frame->texture()->rgba == photo.rgba;
    }
    void expectButtonsBack() const {
        EXPECT_TRUE(shown("homeButton"));
        EXPECT_TRUE(shown("captureButton"));
        EXPECT_TRUE(shown("dressUpBg/btn0"));
        EXPECT_TRUE(shown("dressUpBg/btn1"));
        // The framePicture node goes the other way from the buttons: it must be hidden again once
        // the capture is over.
        EXPECT_FALSE(shown("framePicture"));
    }
};

TEST_F(LastLevelPlay, FromLevelSelectionThePendantTheDressUpAndTwoPhotosToTheCompletionCardAndBack) {
    openLastLevel(onScreen(kScreenWidth, kScreenHeight));
    const std::size_t inLevel = mark();
    EXPECT_GE(when({traceEvent("sound"), traceFile("sounds/popup6.mp3")}), 0.0);
    EXPECT_EQ(pictureOf("storyCard/bg"), "Story/6.png");
    EXPECT_EQ(pictureOf("completionCard/bg"), "tick/6.png");
    EXPECT_FALSE(shown("captureButton"));
    EXPECT_EQ(positionOf("photoFrame"), (engine::Vec2{480, -400}));

    // Stage 1: the stone.
    advanceTo(kStonesAnswer + kFrame);
    EXPECT_NEAR(when(anim("lastSceneStoneSelection.csb", "stoneComing", false)), 7.0, kFrame);
    // This is the moment kStonesAnswer stands for; if the entry sequence changes, that constant
    // has to follow.
    EXPECT_NEAR(when(anim("lastSceneStoneSelection.csb", "stoneAni", true)), 9.0, kFrame);
    EXPECT_FALSE(shown("storyCard")) << "the card closes itself 6 s after entry";
    std::size_t from = mark();
    // Tapped directly instead of through chooseStone, so the pictures and the sound can be checked
    // before the two-second wait.
    ASSERT_TRUE(tap("stoneSelectionbg/stone3"));
    EXPECT_EQ(pictureOf("sceneFile/stone1"), "stoneSelection/stonewithsine/3.png");
    EXPECT_EQ(pictureOf("sceneFile/stone1/stone2"), "stoneSelection/PolishStone/3.png");
    EXPECT_EQ(pictureOf("sceneFile/stone1/stone3"), "stoneSelection/UnpolishStone/3.png");
    EXPECT_EQ(countSince(from, {traceEvent("sound"), traceFile("sounds/stone-select.mp3")}), 1u);
    advance(2.0 + kFrame);
    EXPECT_EQ(countSince(from, anim(gametest::kLastSceneFile, "stoneBgOut", false)), 1u);
    EXPECT_EQ(countSince(from, anim(gametest::kLastSceneFile, "btnAni0", true)), 1u);

    // Stages 2 to 4: drill, rub, polish; each one's counted moves sound
    // every 40th, and the end sets the two nodes it worked on.
    const struct {
        const char* rose;
        const char* faded;
    } kEnds[] = {{"sceneFile/dummy0", "sceneFile/stone1/stone3"},
                 {"sceneFile/dummy1", "sceneFile/dummy0"},
                 {nullptr, "sceneFile/stone1/stone2"}};
    for (int tool = 0; tool < 3; ++tool) {
        SCOPED_TRACE("tool " + std::to_string(tool));
        const auto& stage = kRubStages[tool];
        from = mark();
        // Read before rubbing starts, because the count depends on the opacity the node has now.
        const int counted = movesToMark(stage);
        holdTool(tool);
        EXPECT_TRUE(shown("HandPointerBg"));
        rubInZone(stage, counted + 1);
        // The tool is still held here. The last move ends the stage by itself, hiding the pointer
        // and sending the tool home before the finger lifts.
        EXPECT_FALSE(shown("HandPointerBg"));
        EXPECT_EQ(positionOf("sceneFile/btn" + std::to_string(tool)), gametest::kToolHomes[tool]);
        if (kEnds[tool].rose) {
            EXPECT_EQ(opacityOf(kEnds[tool].rose), 255);
        }
        EXPECT_EQ(opacityOf(kEnds[tool].faded), 0);
        const auto sounds = soundsSince(from);
        // Whole groups of 40 count: 240 moves give 6 sounds, and 235 give 5 with 35 left over. The
        // extra move that ends the stage is not part of the count.
        EXPECT_EQ(static_cast<int>(std::count(sounds.begin(), sounds.end(), stage.sound)), counted / 40);
        release();
        advance(2.0 + kFrame);
        EXPECT_EQ(countSince(from, anim(gametest::kLastSceneFile, "btnout" + std::to_string(tool), false)),
                  1u);
        // After tool 2 this expects btnAni3, for the button that opens the chain panel.
        EXPECT_EQ(countSince(from, anim(gametest::kLastSceneFile, "btnAni" + std::to_string(tool + 1), true)),
                  1u);
    }
    // Checked after the loop because the second tool's pass left this node at 255.
    EXPECT_EQ(opacityOf("sceneFile/dummy1"), 0) << "the rub's gloss fades out after its stage";

    // Stages 5 and 6: the chain panel and a chain.
    ASSERT_TRUE(tap("sceneFile/btn3"));
    EXPECT_FALSE(shown("sceneFile/btn3"));
    EXPECT_TRUE(shown("ChainGrid"));
    from = mark();
    // Button 1 is chain 2, which is why the pictures here and on the girl end in 2.png.
    ASSERT_TRUE(tap("ChainGrid/btn1"));
    EXPECT_FALSE(shown("ChainGrid"));
    EXPECT_EQ(pictureOf("sceneFile/stone1/chain"), "stoneSelection/chain/2.png");
    EXPECT_EQ(countSince(from, {traceEvent("sound"), traceFile("sounds/chain-select.mp3")}), 1u);
    advance(7.0 + kFrame);
    EXPECT_EQ(countSince(from, anim(gametest::kDressUpFile, "btnAni", true)), 1u);

    // Stage 7: a girl wears the pendant.
    chooseGirl(2);
    EXPECT_TRUE(shown("girl2"));
    EXPECT_FALSE(shown("girl1"));
    const std::string upperBody = "girl2/mainB/midB/upBodyB/";
    EXPECT_EQ(pictureOf(upperBody + "chainBone/chain"), "stoneSelection/chain/2.png");
    // The stone is the one tapped at the start, carried through the rubbing to the girl.
    EXPECT_EQ(pictureOf(upperBody + "chainBone/stoneBone/stone"), "stoneSelection/stonewithsine/3.png");
    EXPECT_TRUE(shown("captureButton"));
    const std::string earring = upperBody + "face/earRingBone/earring";
    const std::string handItem = upperBody + "armRight/armUpRight/armdown/hand/Hunter";

    // Stage 8: a hand item from each page, with a photo after each, then an
    // earring, which ends the dress-up.
    wear(1, 0, 1);
    EXPECT_TRUE(shown(handItem));
    EXPECT_EQ(pictureOf(handItem), "stoneSelection/AppledItem2/2.png");
    // A hand item must leave the earring alone; the dress-up goes on until one is chosen.
    EXPECT_FALSE(shown(earring));

    // A photo, shown, closed.
    takePhoto();
    // Kept in memory, since the second photo overwrites this file and is compared with it.
    const auto firstPhoto = photoOnDisk();
    ASSERT_NE(firstPhoto, nullptr);
    EXPECT_EQ(firstPhoto->width, static_cast<int>(kScreenWidth));
    EXPECT_EQ(firstPhoto->height, static_cast<int>(kScreenHeight));
    expectButtonsBack();
    EXPECT_EQ(positionOf("photoFrame"), (engine::Vec2{480, 320}));
    EXPECT_TRUE(frameShows(*firstPhoto));
    ASSERT_TRUE(tap("photoFrame/photoClose"));
    // Closing takes half a second to bring the frame from (480, 320) back below the screen.
    advance(0.5 + kFrame);
    EXPECT_EQ(positionOf("photoFrame"), (engine::Vec2{480, -400}));

    // Another hand item, from the second page, and another photo, saved.
    wear(1, 1, 0);
    // The second page's first item: 1*3+0+1 is 4.
    EXPECT_EQ(pictureOf(handItem), "stoneSelection/AppledItem2/4.png");
    takePhoto();
    const auto secondPhoto = photoOnDisk();
    ASSERT_NE(secondPhoto, nullptr);
    EXPECT_NE(secondPhoto->rgba, firstPhoto->rgba) << "the girl holds another item";
    EXPECT_TRUE(frameShows(*secondPhoto)) << "closing emptied the cache, so the new photo shows";
    from = mark();
    // The time is noted before the tap, so the delay can be measured from it.
    const double saved = sinceEntered();
    ASSERT_TRUE(tap("photoFrame/photoSave"));
    EXPECT_EQ(countSince(from, {traceEvent("sound"), traceFile("sounds/save.mp3")}), 1u);
    // Longer than the expected 0.7 s, so the message is in the trace when its time is looked up.
    advance(1.0);
    EXPECT_NEAR(when({traceEvent("toJava"), "savePhoto"}, from) - saved, 0.7, kFrame);
    EXPECT_EQ(positionOf("photoFrame"), (engine::Vec2{480, -400}));
    EXPECT_TRUE(fs::is_regular_file(writable() / "gallery" / "photo-0001.png"));

    // The earrings' first page, then one from the second ends the dress-up.
    from = mark();
    // The hand items were left on their second page; this checks that the earrings still open on
    // their first. The call to wear then taps the tab again and turns the page.
    openGrid(0, 0);
    wear(0, 1, 2);
    EXPECT_TRUE(shown(earring));
    EXPECT_EQ(pictureOf(earring), "stoneSelection/AppledItem1/6.png");
    // The capture button and the grid are gone as soon as the earring has landed, about two
    // seconds before ButtonOut is checked.
    EXPECT_FALSE(shown("captureButton"));
    EXPECT_FALSE(shown("grid"));
    advance(2.0 + kFrame);
    EXPECT_EQ(countSince(from, anim(gametest::kDressUpFile, "ButtonOut", false)), 1u);
    EXPECT_EQ(countSince(from, anim("CompletionEffect.csb", "CompletionComing", false)), 1u);

    // The completion card's okay button leads back to level selection.
    advance(2.5);
    // Looks at all store lines since the level opened and accepts touchState alone. With no such
    // line the loop passes.
    for (const auto& line : linesSince(inLevel, {traceEvent("store")}))
        EXPECT_NE(line.find("\"key\":\"touchState\""), std::string::npos)
            << "level 6 stores no key: " << line;
    // Marked right before the tap, so the last sound found below belongs to the button.
    from = mark();
    ASSERT_TRUE(tap("completionCard/bg/okbtn"));
    const auto sent = sentToJava();
    // Stops the test here if nothing was sent, because back() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), "loadAdMobInterstitial");
    EXPECT_EQ(soundsSince(from).back(), "sounds/selection.mp3");
    ASSERT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
}

}  // namespace
