/*
 * Plays the last level by touch, from the first stones to the photo, and checks what the player
 * would see and hear. The tests share one pattern: open the level, let helpers play up to the part
 * under test, note the trace length with mark(), make a gesture, then count the lines added since
 * and look at pictures, positions and opacities. The calls follow the order of play: a stone is
 * chosen, then rubbed, then given a chain; the pendant comes before the girl, and the girl before
 * dressing up or taking a photo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/level6_fixture.h"

namespace {

using gametest::kRubStages;
using gametest::kToolHomes;
using gametest::traceEvent;
using gametest::traceFile;
using gametest::traceLoop;
using gametest::traceName;

class LastLevelStages : public gametest::LastLevelFixture {
protected:
    // All four fragments must sit in the same trace line. The loop flag tells the highlight that
    // waits for a finger (btnAni, looping) from the closing animation of a stage (btnout, played
    // once).
    std::vector<std::string> toolAnim(const std::string& name, bool loop) const {
        return {traceEvent("anim"), traceFile(gametest::kLastSceneFile), traceName(name), traceLoop(loop)};
    }
    // Counts one file from `from` on, so other sounds and earlier stages do not disturb the
    // number.
    std::size_t soundCount(std::size_t from, const std::string& file) const {
        return countSince(from, {traceEvent("sound"), traceFile(file)});
    }
    std::string tool(int index) const { return "sceneFile/btn" + std::to_string(index); }
};

TEST_F(LastLevelStages, NoStoneAnswersBeforeTheLastEntryCallback) {
    openLastLevel();
    // Before callback A, between A and B (card up), after B, just before D.
    for (const double at : {0.5, 3.0, 6.5, 8.9}) {
        // The times have to rise, as the clock only goes forward. All four are tried in one run of
        // the level, so a stone accepted too early would also show in the later rounds.
        SCOPED_TRACE(at);
        advanceTo(at);
        const std::size_t from = mark();
        // tap is true even for a touch that the level ignores, so only the sound and the picture
        // below tell whether a stone answered.
        for (int j = 1; j <= 6; ++j) ASSERT_TRUE(tap("stoneSelectionbg/stone" + std::to_string(j)));
        EXPECT_EQ(soundCount(from, "sounds/stone-select.mp3"), 0u);
        EXPECT_EQ(pictureOf("sceneFile/stone1"), "stoneSelection/stonewithsine/1.png");
    }
    // One frame past the due time, because a callback runs on the frame that reaches it.
    advanceTo(kStonesAnswer + kFrame);
    const std::size_t from = mark();
    ASSERT_TRUE(tap("stoneSelectionbg/stone5"));
    EXPECT_EQ(soundCount(from, "sounds/stone-select.mp3"), 1u);
    EXPECT_EQ(pictureOf("sceneFile/stone1"), "stoneSelection/stonewithsine/5.png");
    // The mark is still the one from before stone 5, so the count stays at 1 only if stone 2 is
    // ignored.
    ASSERT_TRUE(tap("stoneSelectionbg/stone2"));
    EXPECT_EQ(soundCount(from, "sounds/stone-select.mp3"), 1u) << "one stone only";
}

// Each rubbing stage: a drag outside its zone changes nothing but where the
// tool is; an early release keeps the progress and brings the highlight
// back 0.5 s later; the move that shows the mark keeps the stage open and
// the next one inside ends it.
TEST_F(LastLevelStages, EachRubbingStageCountsOnlyMovesInItsZoneAndEndsOneMovePastTheMark) {
    openLastLevel();
    chooseStone(2);
    const engine::Vec2 outside{620, 560};
    // The stages run in one level, one after the other: a stage that fails to end leaves the next
    // one with nothing to rub.
    for (const auto& stage : kRubStages) {
        SCOPED_TRACE(stage.zone + std::string(" with tool ") + std::to_string(stage.tool));
        const int before = opacityOf(stage.watched);
        std::size_t from = mark();

        holdTool(stage.tool);
        for (int i = 0; i < 60; ++i) {
            // x sways between 620 and 621, so that every move is a real change of place although
            // the finger stays outside the zone.
            moveTo(outside + engine::Vec2{static_cast<float>(i % 2), 0});
            ASSERT_EQ(positionOf(tool(stage.tool)), finger()) << "the tool follows the finger";
        }
        EXPECT_EQ(opacityOf(stage.watched), before);
        EXPECT_EQ(soundCount(from, stage.sound), 0u);

        rubInZone(stage, 30);
        const int kept = opacityOf(stage.watched);
        // One move in the zone changes the opacity by one: 30 moves make it 30 higher on a rising
        // stage and 30 lower on a falling one.
        EXPECT_EQ(kept, before + (stage.rises ? 30 : -30));
        release();
        EXPECT_EQ(positionOf(tool(stage.tool)), kToolHomes[stage.tool]) << "back home at once";
        EXPECT_FALSE(shown("HandPointerBg"));
        const double released = sinceEntered();
        advance(0.5 + kFrame);
        // `from` dates from before the tool was first held. when() takes the first match, so a
        // highlight played during the hold would give a time before the lift and fail here.
        EXPECT_NEAR(when(toolAnim("btnAni" + std::to_string(stage.tool), true), from) - released, 0.5,
                    kFrame);
        EXPECT_EQ(opacityOf(stage.watched), kept) << "releasing keeps the progress";

        holdTool(stage.tool);
        // The second hold goes on from the kept opacity and stops right at the mark, 240 when
        // rising or 20 when falling.
        rubInZone(stage, movesToMark(stage));
        EXPECT_EQ(opacityOf(stage.watched), stage.rises ? 240 : 20);
        EXPECT_EQ(positionOf(tool(stage.tool)), finger()) << "the stage is still open";
        EXPECT_TRUE(shown("HandPointerBg"));
        // A new mark just before the deciding move. That single move jumps from 240 to 255, or
        // from 20 to 0, instead of by one, sends the tool home and stops the effects once.
        from = mark();
        rubInZone(stage, 1);
        EXPECT_EQ(opacityOf(stage.watched), stage.rises ? 255 : 0);
        EXPECT_EQ(positionOf(tool(stage.tool)), kToolHomes[stage.tool]) << "the tool went home";
        EXPECT_FALSE(shown("HandPointerBg"));
        EXPECT_EQ(countSince(from, {traceEvent("stopEffects")}), 1u);
        // The finger is still down here. Five more moves must find no tool to carry and leave the
        // end value alone.
        rubInZone(stage, 5);
        EXPECT_EQ(opacityOf(stage.watched), stage.rises ? 255 : 0) << "no tool follows any more";
        release();
        advance(2.0 + kFrame);
        // Counted from before the deciding move until two seconds after the lift, so a closing
        // animation played a second time would show.
        EXPECT_EQ(countSince(from, toolAnim("btnout" + std::to_string(stage.tool), false)), 1u);
    }
}

TEST_F(LastLevelStages, TheChainPanelOpensFromItsToolAndOneChainIsChosen) {
    openLastLevel();
    chooseStone(1);
    for (const auto& stage : kRubStages) finishRubStage(stage);
    EXPECT_FALSE(shown("ChainGrid"));
    ASSERT_TRUE(tap("ChainGrid/btn0")) << "the hidden panel does not answer";
    EXPECT_EQ(pictureOf("sceneFile/stone1/chain"), "stoneSelection/chain/1.png");
    ASSERT_TRUE(tap("sceneFile/btn3"));
    // Buttons count from 0 and pictures from 1: btn4 gives chain/5.png.
    ASSERT_TRUE(tap("ChainGrid/btn4"));
    EXPECT_EQ(pictureOf("sceneFile/stone1/chain"), "stoneSelection/chain/5.png");
    const std::size_t from = mark();
    ASSERT_TRUE(tap("sceneFile/btn3")) << "tool 3 is spent";
    EXPECT_EQ(soundsSince(from), (std::vector<std::string>{}));
}

// The chain buttons answer in the same touch that opened their panel.
TEST_F(LastLevelStages, AChainUnderTheChainToolIsChosenByTheTapThatOpensThePanel) {
    openLastLevel();
    chooseStone(3);
    for (const auto& stage : kRubStages) finishRubStage(stage);
    const engine::Vec2 toolAt = centreOf("sceneFile/btn3");
    engine::Node* chain = node("ChainGrid/btn2");
    ASSERT_NE(chain, nullptr);
    // setPosition works in the parent's space while toolAt is a point on the screen, hence the
    // conversion. The chain button then lies exactly under the finger that opens the panel.
    chain->setPosition(chain->parent()->convertToNodeSpace(toolAt));
    const std::size_t from = mark();
    input().tap(toolAt);
    // The panel is hidden again because the same tap also made the choice, and a choice closes it;
    // btn2 gives picture 3, with one sound.
    EXPECT_FALSE(shown("ChainGrid"));
    EXPECT_EQ(pictureOf("sceneFile/stone1/chain"), "stoneSelection/chain/3.png");
    EXPECT_EQ(soundCount(from, "sounds/chain-select.mp3"), 1u);
}

TEST_F(LastLevelStages, PagingWrapsBothWays) {
    openLastLevel();
    makePendant(1, 1);
    chooseGirl(1);
    ASSERT_TRUE(tap("dressUpBg/btn0"));
    const struct {
        const char* button;
        int page;
    } kTurns[] = {{"grid/gridbtn2", 1}, {"grid/gridbtn2", 0}, {"grid/gridbtn1", 1}, {"grid/gridbtn1", 0}};
    for (const auto& turn : kTurns) {
        SCOPED_TRACE(turn.button);
        const std::size_t from = mark();
        ASSERT_TRUE(tap(turn.button));
        EXPECT_EQ(countSince(from, {traceEvent("stopEffects")}), 3u) << "effects stop as each slot shows";
        for (int page = 0; page < 2; ++page)
            for (int slot = 0; slot < 3; ++slot)
                EXPECT_EQ(shown(gridItem(0, page, slot)), page == turn.page) << gridItem(0, page, slot);
    }
    // Both pages put their items at the same three slots.
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(positionOf(gridItem(1, 0, slot)), positionOf(gridItem(1, 1, slot)));
}

TEST_F(LastLevelStages, AnEarringTwiceThenAHandItemEndsTheDressUpOnceWithTheSecondEarring) {
    openLastLevel();
    makePendant(4, 3);
    chooseGirl(5);
    const std::string earring = "girl5/mainB/midB/upBodyB/face/earRingBone/earring";
    EXPECT_FALSE(shown(earring));
    const std::size_t from = mark();
    wear(0, 0, 0);
    EXPECT_FALSE(shown("grid")) << "the grid closes after every choice";
    // The picture number runs through the pages of three slots: page 1, slot 2 is 1 * 3 + 2 + 1 =
    // 6, the earring expected below.
    wear(0, 1, 2);
    EXPECT_TRUE(shown("captureButton")) << "the dress-up goes on";
    // The first choice from the other tab is what ends the dress-up; two choices from the same tab
    // did not.
    wear(1, 0, 0);
    // Time for the closing animations to come, and for a second set to show itself if the end ran
    // twice.
    advance(3.0);
    EXPECT_TRUE(shown(earring));
    EXPECT_EQ(pictureOf(earring), "stoneSelection/AppledItem1/6.png");
    EXPECT_EQ(countSince(from, {traceEvent("anim"), traceName("ButtonOut")}), 1u);
    EXPECT_EQ(countSince(from, {traceEvent("anim"), traceName("CompletionComing")}), 1u);
    EXPECT_EQ(soundCount(from, "Makeselection.mp3"), 3u);
    EXPECT_EQ(soundCount(from, "sounds/DressUp/0.mp3"), 2u);
    EXPECT_EQ(soundCount(from, "sounds/DressUp/1.mp3"), 1u);
    ASSERT_TRUE(tap("dressUpBg/btn0"));
    EXPECT_FALSE(shown("grid")) << "the tabs are closed";
}

TEST_F(LastLevelStages, ASecondCaptureCannotStartBeforeTheFirstHasEnded) {
    openLastLevel();
    makePendant(1, 1);
    chooseGirl(3);
    const std::size_t from = mark();
    ASSERT_TRUE(tap("captureButton"));
    EXPECT_FALSE(shown("captureButton"));
    EXPECT_FALSE(shown("homeButton"));
    EXPECT_TRUE(shown("framePicture"));
    // A touch where the hidden button stands, made before the first capture has had its frame. It
    // must not add a second capture or camera sound.
    input().tap(centreOf("captureButton"));
    advanceFrames(1);
    EXPECT_EQ(countSince(from, {traceEvent("capture")}), 1u);
    EXPECT_EQ(soundCount(from, "sounds/camera.mp3"), 1u);
    EXPECT_TRUE(shown("captureButton"));
    takePhoto();
    EXPECT_EQ(countSince(from, {traceEvent("capture")}), 2u) << "once it has ended, the next may start";
}

}  // namespace
