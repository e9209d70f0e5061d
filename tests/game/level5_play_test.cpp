/*
 * Plays level 5 the way a player would and checks the outcome through the engine's trace and the
 * scene's nodes. One test pins the opening: which timelines rest, which nodes are hidden and when
 * the story card closes. Two more walk the shared steps table, one up to the unlocked sixth level
 * and one for the sounds of each gesture. The parameterized suite plays up to a chosen gesture and
 * measures how far from its target the pointing hand ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/sprite.h"
#include "tests/game/level5_steps.h"

namespace {

using gametest::animLine;
using gametest::FifthLevelFixture;
using gametest::kFifthCloseUp;
using gametest::kFifthGirl;
using gametest::kFifthHand;
using gametest::kFifthScene;
using gametest::pauseLine;
using gametest::soundLine;
using gametest::traceEvent;
namespace step = gametest::fifthstep;

class LevelFivePlay : public FifthLevelFixture {};

TEST_F(LevelFivePlay, LevelSelectionOpensTheFifthLevelOnItsStoryCard) {
    openFifthLevel();
    EXPECT_EQ(sceneName(), "GamePlaySceneFive");
    EXPECT_GE(when(soundLine("sounds/popup5.mp3")), 0.0);
    EXPECT_EQ(countSince(0, pauseLine(kFifthScene, 0)), 1u) << "the scene timeline rests at frame 0";
    EXPECT_EQ(countSince(0, pauseLine(kFifthCloseUp, 0)), 1u);
    EXPECT_EQ(countSince(0, pauseLine(kFifthGirl, 0)), 2u) << "both of the patient's timelines";
    EXPECT_EQ(countSince(0, animLine(kFifthGirl, "Expe1", true)), 1u);
    // This matches an anim line of the girl's file whatever animation it names, so a count of one
    // makes the Expe1 loop above the only animation started on her.
    EXPECT_EQ(countSince(0, {traceEvent("anim"), gametest::traceFile(kFifthGirl)}), 1u)
        << "she does not breathe: only the face loops";
    EXPECT_EQ(countSince(0, animLine(kFifthHand, "HandPosition0", false)), 1u);
    const auto* story = dynamic_cast<const engine::Sprite*>(node("storyCard/bg"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->pictureFile(), "Story/5.png");
    const auto* tick = dynamic_cast<const engine::Sprite*>(node("completionCard/bg"));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->pictureFile(), "tick/5.png");
    EXPECT_TRUE(shown("storyCard"));
    EXPECT_FALSE(shown("completionCard/bg"));
    for (const char* hidden : {"HandPointerBg", "plastergrid", "AppledPluster", "needle", "roundstar"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(positionOf("homeButton"), (engine::Vec2{60, 550}));
    EXPECT_EQ(positionOf("soundButton"), (engine::Vec2{60, 470}));

    // One frame beyond 1.0 s, so that what is due at 1.0 s has run; the two checks of the time
    // allow the same frame of error.
    advanceTo(1.0 + kFrame);
    EXPECT_NEAR(when(animLine("StoryBg.csb", "crossbtnCome", false)), 1.0, kFrame);
    EXPECT_NEAR(when(animLine(kFifthScene, "btnAni0", true)), 1.0, kFrame);
    EXPECT_TRUE(shown("storyCard/cross"));
    // The closing moment is bracketed: the card must still show one frame before 6.0 s and be gone
    // one frame after it.
    advanceTo(6.0 - kFrame);
    EXPECT_TRUE(shown("storyCard"));
    advanceTo(6.0 + kFrame);
    EXPECT_FALSE(shown("storyCard")) << "the card closes itself 5 s after the close button came";
    advanceTo(10);
    EXPECT_EQ(countSince(0, pauseLine(kFifthGirl, 0)), 2u) << "the first hero timeline never leaves frame 0";
}

// Every gesture of the level in order, then the okay button, level
// selection with level 6 open, and the same after a new launch.
TEST_F(LevelFivePlay, FollowingTheStepsFinishesTheLevelAndOpensTheSixth) {
    openFifthLevelForPlay();
    expectStepsPlayOut(gametest::fifthLevelSteps());
    EXPECT_EQ(unlockWrites(), 1u);
    EXPECT_TRUE(store().getBool("Unlock5"));
    EXPECT_TRUE(shown("completionCard/bg"));
    const auto* plaster = dynamic_cast<const engine::Sprite*>(node("AppledPluster"));
    ASSERT_NE(plaster, nullptr);
    // The table's last gesture taps plastergrid/btn2. The buttons count from 0 and the pictures
    // from 1, so that choice gives 3.png.
    EXPECT_EQ(plaster->pictureFile(), "AppliedPlaster/3.png");

    expectOkayAsksForTheInterstitialAndLeaves();
    // Counted again after the level is left: the okay button must not write the key a second time.
    EXPECT_EQ(unlockWrites(), 1u);
    expectOpenNowAndAfterARelaunch("lock5");
}

// The file of a sound line of the steps table; empty for other lines.
std::string soundOf(const gametest::TraceLine& line) {
    if (line.empty() || line.front() != traceEvent("sound")) return {};
    const std::string& file = line[1];  // "file":"..."
    // The prefix "file":" takes 8 characters and the closing quote one more. For sounds/cut.mp3
    // the field has 23 characters, and substr(8, 14) gives back the 14 of the path.
    return file.substr(8, file.size() - 9);
}

// What the player hears from each gesture to the next: the sounds the
// steps table lists, in their order, and nothing else.
TEST_F(LevelFivePlay, EachGestureSoundsExactlyWhatItsStepLists) {
    openFifthLevelForPlay();
    for (const auto& step : gametest::fifthLevelSteps()) {
        SCOPED_TRACE(step.what);
        std::vector<std::string> expected;
        // Immediate sounds come first and delayed ones after them, which is the order heard only
        // as long as each `later` list stays sorted by time.
        for (const auto& line : step.atOnce)
            if (const std::string file = soundOf(line); !file.empty()) expected.push_back(file);
        for (const auto& due : step.later)
            if (const std::string file = soundOf(due.line); !file.empty()) expected.push_back(file);
        const std::size_t from = mark();
        perform(step.gesture);
        // The additional 0.04 s is slightly more than a frame of 1/30 s, so a sound due exactly at
        // readyAfter still counts for this step. The last step needs this: its star sound and its
        // readyAfter are both at 4.3333 s.
        advance(step.readyAfter + 0.04);
        EXPECT_EQ(soundsSince(from), expected);
    }
}

// The hand ends each path on the target of the gesture it shows, so
// following it finishes the level.
struct HandGuide {
    std::size_t step;  // the gesture the hand shows
    const char* target;
};
void PrintTo(const HandGuide& guide, std::ostream* os) {
    *os << guide.target << " at gesture " << guide.step;
}

class LevelFiveHand : public FifthLevelFixture, public ::testing::WithParamInterface<HandGuide> {};

TEST_P(LevelFiveHand, EndsItsPathOnTheGesturesTarget) {
    const HandGuide& guide = GetParam();
    openFifthLevelForPlay();
    // Plays the gestures with a lower index, which leaves the one at guide.step as the next to
    // make. For kXray, index 1, only the cotton is played.
    playSteps(guide.step);
    // The hand moves along a path, so it is measured only after it has had time to reach the end.
    advance(2.1);
    const engine::Vec2 hand = positionOf("HandPointerBg");
    const engine::Vec2 target = centreOf(guide.target);
    EXPECT_LT(std::hypot(hand.x - target.x, hand.y - target.y), 20.0f);
}

INSTANTIATE_TEST_SUITE_P(Paths, LevelFiveHand,
                         ::testing::Values(HandGuide{step::kCotton, "dummy0"}, HandGuide{step::kXray, "dummy1"},
                                           HandGuide{step::kCut, "item1"},
                                           HandGuide{step::kFirstScissors, "dummy4"},
                                           HandGuide{step::kClamp, "bonejoiningBg/dummy"},
                                           HandGuide{step::kFirstBoneTap, "Scissor"},
                                           HandGuide{step::kStrip, "bonejoiningBg/dummy"},
                                           HandGuide{step::kFirstStitch, "stitchNeedle"}));

}  // namespace
