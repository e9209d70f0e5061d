/*
 * Plays level 2 as a whole: the state it opens in, a full run through the shared steps table up to
 * the unlock of level 3, and where the hand pointer leads. The checks read two sources, the trace,
 * asked for matching lines and their times, and the live node tree. A test opens with
 * openSecondLevel when the opening seconds matter, and with openSecondLevelForPlay when the first
 * gesture must already be possible.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/sprite.h"
#include "tests/game/level2_steps.h"

namespace {

using gametest::animLine;
using gametest::kBoneCloseUp2;
using gametest::kLegCloseUp;
using gametest::kScondHand;
using gametest::kScondHero;
using gametest::kScondScene;
using gametest::pauseLine;
using gametest::SecondLevelFixture;
using gametest::soundLine;
using gametest::traceEvent;
namespace step = gametest::secondstep;

// The cast gives null for a null node and for one that is no sprite, so both end as an empty
// string and the comparison fails instead of crashing.
std::string pictureOf(const engine::Node* node) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? sprite->pictureFile() : "";
}

class LevelTwoPlay : public SecondLevelFixture {};

TEST_F(LevelTwoPlay, LevelSelectionOpensTheSecondLevelOnItsStoryCard) {
    openSecondLevel();
    EXPECT_EQ(sceneName(), "GamePlaySceneScond");
    EXPECT_GE(when(soundLine("sounds/popup2.mp3")), 0.0);
    EXPECT_EQ(countSince(0, pauseLine(kScondScene, 0)), 1u) << "the scene timeline rests at frame 0";
    EXPECT_EQ(countSince(0, pauseLine(kLegCloseUp, 0)), 1u) << "both close-ups rest at frame 0";
    EXPECT_EQ(countSince(0, pauseLine(kBoneCloseUp2, 0)), 1u);
    EXPECT_EQ(countSince(0, pauseLine(kScondHero, 0)), 2u) << "both of the patient's timelines";
    EXPECT_EQ(countSince(0, animLine(kScondHero, "Expe1", true)), 1u);
    // Matches on the file alone, whatever the animation's name. Together with the line before, a
    // total of 1 means Expe1 is the one animation played on the patient.
    EXPECT_EQ(countSince(0, {traceEvent("anim"), gametest::traceFile(kScondHero)}), 1u)
        << "she does not breathe: only the face loops";
    EXPECT_EQ(countSince(0, animLine(kScondHand, "HandPosition0", false)), 1u) << "played once";
    EXPECT_EQ(pictureOf(node("storyCard/bg")), "Story/2.png");
    EXPECT_EQ(pictureOf(node("completionCard/bg")), "tick/2.png");
    EXPECT_TRUE(shown("storyCard"));
    EXPECT_FALSE(shown("completionCard/bg"));
    for (const char* hidden : {"HandPointerBg", "roundstar", "legsurgeryBg", "BoneJoiningBg", "bandaheRole"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(opacityOf("dummy0"), 255) << "the swelling is there";
    EXPECT_EQ(positionOf("homeButton"), (engine::Vec2{40, 550}));
    EXPECT_EQ(positionOf("soundButton"), (engine::Vec2{40, 470}));

    // One frame past the mark, so that what is due at 1.0 s has run; the times are then compared
    // with a frame of slack.
    advanceTo(1.0 + kFrame);
    EXPECT_NEAR(when(animLine("StoryBg.csb", "crossbtnCome", false)), 1.0, kFrame);
    EXPECT_NEAR(when(animLine(kScondScene, "btnAni0", true)), 1.0, kFrame);
    EXPECT_TRUE(shown("storyCard/cross"));
    // Looks one frame before and one frame after 8 s (1 s for the button plus 7 s), which pins the
    // closing to a window of two frames.
    advanceTo(8.0 - kFrame);
    EXPECT_TRUE(shown("storyCard"));
    advanceTo(8.0 + kFrame);
    EXPECT_FALSE(shown("storyCard")) << "the card closes itself 7 s after the close button came";
    EXPECT_EQ(countSince(0, pauseLine(kScondHero, 0)), 2u) << "the first hero timeline never leaves frame 0";
}

// Every gesture of the level in order, then the okay button, level
// selection with level 3 open, and the same after a new launch.
TEST_F(LevelTwoPlay, FollowingTheStepsFinishesTheLevelAndOpensTheThird) {
    openSecondLevelForPlay();
    expectStepsPlayOut(gametest::secondLevelSteps());
    EXPECT_EQ(unlockWrites(), 1u);
    EXPECT_TRUE(store().getBool("Unlock2"));
    EXPECT_TRUE(shown("completionCard/bg"));
    EXPECT_EQ(opacityOf("dummy0"), 0) << "the swelling is gone";
    // The run picks bandageGrid/btn2; buttons count from 0 and pictures from 1, hence 3.png here
    // and on both strips.
    EXPECT_EQ(pictureOf(node("bandaheRole")), "bandage/ApplyRole/3.png");
    for (const char* bandage : {"legbg/bandage1", "legbg/bandage2"})
        EXPECT_EQ(pictureOf(node(bandage)), "bandage/lower/3.png") << bandage;
    EXPECT_FLOAT_EQ(node("legbg/bandage1")->scaleX(), 0.69f);
    EXPECT_FLOAT_EQ(node("legbg/bandage2")->scaleX(), 0.67f);

    expectOkayAsksForTheInterstitialAndLeaves();
    // Still one write: leaving by the okay button must not store the unlock a second time.
    EXPECT_EQ(unlockWrites(), 1u);
    expectOpenNowAndAfterARelaunch("lock2");
}

// Where a step plays a hand path, the path ends inside the target of the
// gesture it shows, so following the hand finishes the level.
struct HandGuide {
    std::size_t step;  // the gesture the hand shows
    const char* target;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HandGuide.
void PrintTo(const HandGuide& guide, std::ostream* os) {
    *os << guide.target << " at gesture " << guide.step;
}

class LevelTwoHand : public SecondLevelFixture, public ::testing::WithParamInterface<HandGuide> {};

TEST_P(LevelTwoHand, EndsItsPathOnTheGesturesTarget) {
    const HandGuide& guide = GetParam();
    openSecondLevelForPlay();
    // Makes gestures 0 to step - 1, so gesture step is the next one due. For the injection (3) the
    // syringe drop is the last made, and that drop starts HandPosition2, the path checked here.
    playSteps(guide.step);
    // The position is read once, 2.1 s on, so a path has to have reached its end by then.
    advance(2.1);
    const engine::Node* target = node(guide.target);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->boundingBox().containsPoint(positionOf("HandPointerBg")));
}

// The cutter and the cut share item1, because the tap that cuts is made on the spot where the
// cutter was dropped.
INSTANTIATE_TEST_SUITE_P(Paths, LevelTwoHand,
                         ::testing::Values(HandGuide{step::kIcePack, "dummy0"}, HandGuide{step::kSyringe, "dummy2"},
                                           HandGuide{step::kInjection, "item0"}, HandGuide{step::kLight, "dummy3"},
                                           HandGuide{step::kCutter, "item1"}, HandGuide{step::kCut, "item1"},
                                           HandGuide{step::kFirstScissors, "dummy4"},
                                           HandGuide{step::kSecondScissors, "dummy5"},
                                           HandGuide{step::kFirstBoneItem, "BoneJoiningBg/dummy0"},
                                           HandGuide{step::kFirstStitch, "dummy6"}));

}  // namespace
