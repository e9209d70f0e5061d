/*
 * Plays level 4 as a player would and checks it from the story card to the unlocked fifth level.
 * One test looks at the opening screen and the timing of its card, one runs the whole steps table
 * and leaves through the completion card, and a parameterised one checks that the guiding hand
 * stops at the place the coming gesture needs. They read the trace of sounds, animations and
 * stored values together with the state of the nodes, and take the gestures from fourthLevelSteps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/sprite.h"
#include "tests/game/level4_steps.h"

namespace {

using gametest::animLine;
using gametest::FourthLevelFixture;
using gametest::kFourthGirl;
using gametest::kFourthScene;
using gametest::pauseLine;
using gametest::soundLine;
using gametest::traceEvent;

// One frame in seconds. It is the tolerance for traced times and the margin on either side of a
// deadline.
constexpr double kFrame = 1.0 / 30;

class LevelFourPlay : public FourthLevelFixture {
protected:
    // Counts every write of the key since the start, whatever the value, so a repeated write shows
    // up too.
    std::size_t unlockWrites() const { return countSince(0, {traceEvent("store"), "\"key\":\"Unlock4\""}); }
};

// Opens the level itself because openFourthLevel runs on to 1.05 s, when the opening state checked
// here has already changed.
TEST_F(LevelFourPlay, LevelSelectionOpensTheFourthLevelOnItsStoryCard) {
    desktop::HostOptions options;
    options.settings = {{"Unlock3", true}};
    openLevel(3, "GamePlaySceneFourth", std::move(options));
    EXPECT_EQ(sceneName(), "GamePlaySceneFourth");
    EXPECT_GE(when(soundLine("sounds/popup4.mp3")), 0.0);
    EXPECT_EQ(countSince(0, animLine(kFourthGirl, "Expe1", true)), 1u);
    EXPECT_EQ(countSince(0, pauseLine(kFourthScene, 0)), 1u) << "the scene timeline rests at frame 0";
    EXPECT_EQ(countSince(0, pauseLine(gametest::kBoneCloseUp, 0)), 1u);
    EXPECT_EQ(countSince(0, animLine(gametest::kFourthHand, "HandPosition0", false)), 1u);
    // The cast gives null both for a missing node and for one that is not a sprite, so the
    // assertion has to come before the picture is read.
    const auto* story = dynamic_cast<const engine::Sprite*>(node("storyCard/bg"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->pictureFile(), "Story/4.png");
    const auto* tick = dynamic_cast<const engine::Sprite*>(node("completionCard/bg"));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->pictureFile(), "tick/4.png");
    EXPECT_TRUE(shown("storyCard"));
    EXPECT_FALSE(shown("completionCard/bg"));
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_FALSE(shown("bonejoiningBg")) << "the close-up waits for the scissors";
    for (const char* at : {"homeButton", "soundButton"}) EXPECT_TRUE(shown(at)) << at;
    EXPECT_EQ(positionOf("homeButton"), (engine::Vec2{60, 550}));
    EXPECT_EQ(positionOf("soundButton"), (engine::Vec2{60, 470}));

    advanceTo(1.0 + kFrame);
    EXPECT_NEAR(when(animLine("StoryBg.csb", "crossbtnCome", false)), 1.0, kFrame);
    EXPECT_NEAR(when(animLine(kFourthScene, "btnAni0", true)), 1.0, kFrame);
    EXPECT_TRUE(shown("storyCard/cross"));
    // One frame before and one frame after 4 s, about 3.967 and 4.033, pin the closing of the card
    // to that moment.
    advanceTo(4.0 - kFrame);
    EXPECT_TRUE(shown("storyCard"));
    advanceTo(4.0 + kFrame);
    EXPECT_FALSE(shown("storyCard")) << "the card closes itself 3 s after the close button came";
}

// Every gesture of the level in order: what it plays at once, what follows
// when, what shows and hides, and that the next gesture is answered in time.
TEST_F(LevelFourPlay, FollowingTheStepsFinishesTheLevelAndOpensTheFifth) {
    openFourthLevel();
    expectStepsPlayOut(gametest::fourthLevelSteps());
    EXPECT_EQ(unlockWrites(), 1u);
    EXPECT_TRUE(store().getBool("Unlock4"));
    EXPECT_TRUE(shown("completionCard/bg"));

    // Leaving must not store the unlock again, so the count is taken a second time afterwards.
    expectOkayAsksForTheInterstitialAndLeaves();
    EXPECT_EQ(unlockWrites(), 1u);
    expectOpenNowAndAfterARelaunch("lock4");
}

// The hand carries its pointer from where each gesture starts to where it
// ends, so following it finishes the level.
struct HandGuide {
    // Also the number of gestures to play first, since rows count from 0: step 3 plays rows 0 to 2
    // and leaves the injection tap to be shown.
    std::size_t step;  // the gesture the hand shows
    const char* target;
};
// GoogleTest finds this by the parameter's type and prints the target in failure messages; it must
// stay in the namespace of HandGuide.
void PrintTo(const HandGuide& guide, std::ostream* os) {
    *os << guide.target;
}

class LevelFourHand : public FourthLevelFixture, public ::testing::WithParamInterface<HandGuide> {};

TEST_P(LevelFourHand, EndsItsPathOnTheGesturesTarget) {
    const HandGuide& guide = GetParam();
    openFourthLevel();
    playSteps(guide.step);
    // Gives the pointer time to reach the end of its path; measured earlier, it could still be on
    // its way.
    advance(1.5);
    const engine::Vec2 hand = positionOf("HandPointerBg");
    const engine::Vec2 target = centreOf(guide.target);
    EXPECT_LT(std::hypot(hand.x - target.x, hand.y - target.y), 40.0f);
}

// For a drag or a rub the target is the zone, for a tap the node itself. Several cases follow a
// step that starts another path: rows 2, 3 and 6 play HandPosition1, 2 and 3, which are checked
// before rows 3, 4 and 7.
INSTANTIATE_TEST_SUITE_P(Paths, LevelFourHand,
                         ::testing::Values(HandGuide{0, "dummy0"}, HandGuide{3, "item0"},
                                           HandGuide{4, "dummy3"}, HandGuide{7, "item1"},
                                           HandGuide{gametest::fourthstep::kNewBone, "bonejoiningBg/dummy"},
                                           HandGuide{gametest::fourthstep::kFirstBoneTap, "Scissor"},
                                           HandGuide{gametest::fourthstep::kPlaster, "bonejoiningBg/dummy"},
                                           HandGuide{gametest::fourthstep::kFirstStitch, "stitchNeedle"},
                                           HandGuide{gametest::fourthstep::kFirstClosing, "bandage"}));

}  // namespace
