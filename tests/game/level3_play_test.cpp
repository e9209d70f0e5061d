/*
 * Plays the third level through simulated touches and checks it by the lines the run leaves in the
 * trace and by the state of the scene's nodes. One test looks at the level as it opens, around its
 * start-up delays; another goes through the whole gesture list to the unlock and the fourth level;
 * a parameterised one halts before chosen gestures to see where the hand points. Gestures come
 * from the shared step list, where a gesture's index is also the number of gestures made before
 * it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "tests/game/level3_steps.h"

namespace {

using gametest::animLine;
using gametest::kSelectionSound;
using gametest::kThirdScene;
using gametest::pauseLine;
using gametest::soundLine;
using gametest::ThirdLevelFixture;
using gametest::traceEvent;

// One frame at 30 frames a second. The timing checks look one frame before and one frame after a
// due moment, so they allow for rounding to a frame but not for a real delay.
constexpr double kFrame = 1.0 / 30;

class LevelThreePlay : public ThirdLevelFixture {
protected:
    // Counts from the very start of the trace, so 1 means the key was written once in the whole
    // run, not merely since some mark.
    std::size_t unlockWrites() const { return countSince(0, {traceEvent("store"), "\"key\":\"Unlock3\""}); }
};

TEST_F(LevelThreePlay, LevelSelectionOpensTheThirdLevelOnItsStoryCard) {
    openThird();
    EXPECT_EQ(sceneName(), "GamePlaySceneThird");
    EXPECT_GE(when(soundLine("sounds/popup3.mp3")), 0.0);
    EXPECT_EQ(countSince(0, animLine(gametest::kThirdHero, "Expe1", true)), 1u);
    // Counts this file's animation lines whatever animation they name. With the line above also at
    // 1, no second timeline can have played beside Expe1.
    EXPECT_EQ(countSince(0, {traceEvent("anim"), gametest::traceFile(gametest::kThirdHero)}), 1u)
        << "the first hero timeline plays nothing";
    for (const std::string& file : {kThirdScene, gametest::kBpMachine, gametest::kMouthCloseUp})
        EXPECT_EQ(countSince(0, pauseLine(file, 0)), 1u) << file << " rests at frame 0";
    EXPECT_EQ(countSince(0, animLine(gametest::kThirdHand, "HandPosition0", false)), 1u);
    const auto* story = dynamic_cast<const engine::Sprite*>(node("storyCard/bg"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->pictureFile(), "Story/3.png");
    const auto* tick = dynamic_cast<const engine::Sprite*>(node("completionCard/bg"));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->pictureFile(), "tick/3.png");
    EXPECT_TRUE(shown("storyCard"));
    EXPECT_FALSE(shown("completionCard/bg"));
    for (const char* hidden : {"HandPointerBg", "mouthcleaingBg", "item2", "roundstar", "roundstar1"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(positionOf("homeButton"), (engine::Vec2{60, 550}));
    EXPECT_EQ(positionOf("soundButton"), (engine::Vec2{60, 470}));

    const engine::Node* heart = node("item2/heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_GE(heart->runningActionCount(), 1u) << "the heart pulses";
    const auto* inner = dynamic_cast<const engine::Sprite*>(node("mouthcleaingBg/bg/innerAni"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->runningActionCount(), 1u);
    const auto* bar = dynamic_cast<const engine::ProgressBar*>(node("heartbeatBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->percentage(), 0.0f) << "present, but showing nothing";
    EXPECT_EQ(bar->position(), (engine::Vec2{103.14f, 199.61f}));
    EXPECT_FLOAT_EQ(bar->scaleX(), 0.38f);
    EXPECT_EQ(bar->localZOrder(), 10);

    // The cuff does not answer before callback A.
    advanceTo(1.0 - kFrame);
    // The mark is taken before the drag, so sounds from the opening itself do not enter the count.
    const std::size_t early = mark();
    const engine::Vec2 home = positionOf("btn0");
    dragNode("btn0", "dummy0");
    EXPECT_EQ(countSince(early, soundLine(kSelectionSound)), 0u);
    EXPECT_EQ(positionOf("btn0"), home);

    advanceTo(1.0 + kFrame);
    EXPECT_NEAR(when(animLine("StoryBg.csb", "crossbtnCome", false)), 1.0, kFrame);
    EXPECT_NEAR(when(animLine(kThirdScene, "btnAni0", true)), 1.0, kFrame);
    EXPECT_TRUE(shown("storyCard/cross"));
    advanceTo(6.0 - kFrame);
    EXPECT_TRUE(shown("storyCard"));
    // Callback A comes at 1 s and the card's 5 s start there, which gives 6 s. The two looks, at
    // about 5.97 s and 6.03 s, pin the closing between them.
    advanceTo(6.0 + kFrame);
    EXPECT_FALSE(shown("storyCard")) << "the card closes itself 5 s after callback A";
}

TEST_F(LevelThreePlay, TheInnerMouthTurnsOverElevenPicturesATenthOfASecondEach) {
    openThird();
    const auto* inner = dynamic_cast<const engine::Sprite*>(node("mouthcleaingBg/bg/innerAni"));
    ASSERT_NE(inner, nullptr);
    std::vector<std::string> seen;
    // A tenth of a second is 3 frames, so 3 * 12 + 1 = 37 samples cover one round of eleven
    // pictures (33 frames) and run into the next.
    for (int frame = 0; frame < 3 * 12 + 1; ++frame) {
        // Stores changes, not samples: a picture that stays for three frames gives one entry, and
        // one that returns in a later round gives another.
        if (seen.empty() || seen.back() != inner->pictureFile()) seen.push_back(inner->pictureFile());
        advanceFrames(1);
    }
    ASSERT_GE(seen.size(), 12u);
    for (int k = 0; k < 11; ++k)
        EXPECT_NE(std::find(seen.begin(), seen.end(), "MouthInnerAni/" + std::to_string(k) + ".png"),
                  seen.end())
            << k;
}

// Every gesture of the level in order: what it plays at once, what follows
// when, what shows and hides, and that the next gesture is answered in time.
TEST_F(LevelThreePlay, FollowingTheStepsFinishesTheLevelAndOpensTheFourth) {
    openThirdLevel();
    // "Unlock3" is among what the gas mask's step writes 5 s after its drop.
    expectStepsPlayOut(gametest::thirdLevelSteps());
    EXPECT_EQ(unlockWrites(), 1u);
    EXPECT_TRUE(store().getBool("Unlock3"));
    EXPECT_TRUE(shown("completionCard/bg"));

    expectOkayAsksForTheInterstitialAndLeaves();
    // Still 1 after the okay button: leaving must not write the key a second time.
    EXPECT_EQ(unlockWrites(), 1u);
    expectOpenNowAndAfterARelaunch("lock3");
}

// The hand ends each path on the spot of the gesture it shows, so following
// it finishes the level.
struct HandGuide {
    std::size_t step;  // the gesture the hand shows
    const char* target;
};
void PrintTo(const HandGuide& guide, std::ostream* os) {
    *os << guide.target;
}

class LevelThreeHand : public ThirdLevelFixture, public ::testing::WithParamInterface<HandGuide> {};

TEST_P(LevelThreeHand, EndsItsPathOnTheGesturesTarget) {
    const HandGuide& guide = GetParam();
    openThirdLevel();
    // Makes the gestures that come before the shown one, so the level is waiting for exactly that
    // gesture and the hand belongs to it.
    playSteps(guide.step);
    // The hand needs time to travel; only the end of its path is checked, and any point inside the
    // target's bounding box will do.
    advance(1.5);
    const engine::Node* target = node(guide.target);
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->boundingBox().containsPoint(positionOf("HandPointerBg")));
}

namespace step = gametest::thirdstep;
// The openers are consecutive steps, so kFirstOpener + 1 is the second one, aimed at dummy5.
INSTANTIATE_TEST_SUITE_P(
    Paths, LevelThreeHand,
    ::testing::Values(HandGuide{step::kCuff, "dummy0"}, HandGuide{step::kFirstPump, "item0"},
                      HandGuide{step::kInjection, "dummy1"}, HandGuide{step::kInjectionTap, "item1"},
                      HandGuide{step::kStethoscope, "dummy2"}, HandGuide{step::kCloseUp, "dummy3"},
                      HandGuide{step::kFirstOpener, "dummy4"}, HandGuide{step::kFirstOpener + 1, "dummy5"},
                      HandGuide{step::kStone, "dummy6"}, HandGuide{step::kFirstRinse, "item3"},
                      HandGuide{step::kMonitor, "dummy7"}, HandGuide{step::kMask, "dummy8"}));

}  // namespace
