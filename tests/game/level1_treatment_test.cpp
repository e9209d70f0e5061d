/*
 * Checks how the tools of level 1 behave when a gesture goes wrong, comes too early or is
 * repeated. Most tests use playSteps to reach the step under test and then steer the touch by
 * hand, often keeping it down so that the state during and after a drag can be told apart.
 * Parameterized tests run the same drop, return and retry over the tray tools, the close-up's
 * tools and the needle. Others cover the magnet, the heart bar, the pause between bone taps and
 * the bandage roll. The step indices below must agree with the order of the steps table.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "tests/game/level1_steps.h"

namespace {

using gametest::animLine;
using gametest::FirstLevelFixture;
using gametest::kInnerFile;
using gametest::kSceneFile;
using gametest::soundLine;

constexpr double kFrame = 1.0 / 30;
// Far from every zone, the close-up and the tray.
const engine::Vec2 kNowhere{880, 600};

// Index in the steps table of the first gesture of the tools 0 to 5.
constexpr std::size_t kToolStep[] = {0, 1, 2, 4, 5, 6};
// The scissors come directly after the tweezers and are addressed as this index plus one.
constexpr std::size_t kTweezersStep = 8;
// Three bone taps take the indices 10 to 12, so the stitches start at 13.
constexpr std::size_t kFirstBoneStep = 10;
constexpr std::size_t kFirstStitchStep = 13;
// The four stitches end at 16; 17 opens the bandage choices and 18 picks one, so the roll is first
// dragged at 19.
constexpr std::size_t kFirstWrapStep = 19;
constexpr std::size_t kSecondWrapStep = 20;

class LevelOneTreatment : public FirstLevelFixture {};

class LevelOneDropOutside : public FirstLevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelOneDropOutside, ReturnsTheToolAtOnceAndItsHighlightAndMarkerHalfASecondLater) {
    const int tool = GetParam();
    const std::string button = "btn" + std::to_string(tool);
    openFirstLevel();
    // Tool number and step index part ways after tool 2, because the injection-site tap is a step
    // of its own: tool 3 needs the steps 0 to 3 played first.
    playSteps(kToolStep[tool]);
    const engine::Vec2 home = positionOf(button);

    // With false as the last argument the touch stays down, so the checks below see the tool while
    // it is still held; the release is sent separately.
    drag(centreOf(button), kNowhere, 8, false);
    EXPECT_EQ(shown("roundstar"), tool == 2) << "the injection shows its target while held";
    EXPECT_FALSE(shown("indistar"));
    const std::size_t released = mark();
    const double at = sinceEntered();
    input().up(kNowhere);
    // No time has passed since the release, so the tool must have jumped home and not be gliding
    // there.
    EXPECT_EQ(positionOf(button).x, home.x);
    EXPECT_EQ(positionOf(button).y, home.y);
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_FALSE(shown("roundstar"));
    EXPECT_FALSE(shown("indistar"));

    advance(0.5 + kFrame);
    // Searched only from the release on, as the same highlight already ran before the tool was
    // picked up.
    EXPECT_NEAR(when(animLine(kSceneFile, "btnAni" + std::to_string(tool), true), released) - at, 0.5,
                kFrame);
    EXPECT_TRUE(shown("indistar"));
    EXPECT_EQ(positionOf("indistar").x, home.x);

    // The tool stays enabled: the next try lands.
    const auto& step = gametest::firstLevelSteps()[kToolStep[tool]];
    const std::size_t retry = mark();
    perform(step.gesture);
    // The last line is counted and not the first, which for some tools is the selection sound and
    // would not prove that the step fired.
    EXPECT_EQ(countSince(retry, step.atOnce.back()), 1u) << "the step fires on the second try";
}

// The end of the range is exclusive: 0 to 5, one value for each entry of kToolStep.
INSTANTIATE_TEST_SUITE_P(ToolsZeroToFive, LevelOneDropOutside, ::testing::Range(0, 6));

// The close-up's tools and the needle go back to where they wait.
struct SecondaryDrag {
    // Both the index of the step that uses the tool and the number of steps to play before it.
    std::size_t step;
    const char* node;
    std::string file;
    // The looping animation in `file` that marks the tool as waiting to be picked.
    const char* highlight;
};
void PrintTo(const SecondaryDrag& d, std::ostream* os) {
    *os << d.node;
}

class LevelOneSecondaryDrop : public FirstLevelFixture,
                              public ::testing::WithParamInterface<SecondaryDrag> {};

TEST_P(LevelOneSecondaryDrop, GoesHomeAndPulsesAgainHalfASecondLater) {
    const SecondaryDrag& item = GetParam();
    openFirstLevel();
    playSteps(item.step);
    const engine::Vec2 home = positionOf(item.node);
    drag(centreOf(item.node), kNowhere, 8, false);
    EXPECT_TRUE(shown("HandPointerBg"));
    const std::size_t released = mark();
    input().up(kNowhere);
    EXPECT_EQ(positionOf(item.node).x, home.x);
    EXPECT_EQ(positionOf(item.node).y, home.y);
    EXPECT_FALSE(shown("HandPointerBg"));
    // The two waits bracket the due time: one frame before half a second nothing has been traced,
    // one frame after it the highlight has come exactly once.
    advance(0.5 - kFrame);
    EXPECT_EQ(countSince(released, animLine(item.file, item.highlight, true)), 0u);
    advance(2 * kFrame);
    EXPECT_EQ(countSince(released, animLine(item.file, item.highlight, true)), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    TweezersScissorsNeedle, LevelOneSecondaryDrop,
    ::testing::Values(SecondaryDrag{kTweezersStep, "innerWorkingBg/item0", kInnerFile, "itemAni0"},
                      SecondaryDrag{kTweezersStep + 1, "innerWorkingBg/item1", kInnerFile, "itemAni1"},
                      SecondaryDrag{kFirstStitchStep, "btn6", kSceneFile, "btnAni6"}));

// A drop outside followed at once by a hit: the highlight due half a second
// after the drop must not cut the step's own animation short.
struct QuickRetry {
    std::size_t step;
    const char* node;
    std::string file;
    const char* highlight;
    // True for the tray tool, where the marker indistar must stay hidden too; the close-up's tool
    // and the needle skip that check.
    bool marker;
};
void PrintTo(const QuickRetry& r, std::ostream* os) {
    *os << r.node;
}

class LevelOneQuickRetry : public FirstLevelFixture, public ::testing::WithParamInterface<QuickRetry> {};

TEST_P(LevelOneQuickRetry, AHitWithinHalfASecondOfADropKeepsTheHighlightAway) {
    const QuickRetry& retry = GetParam();
    openFirstLevel();
    playSteps(retry.step);
    drag(centreOf(retry.node), kNowhere);
    // The highlight from the drop is now due 0.4 s after the hit that follows.
    advance(0.1);
    const std::size_t hit = mark();
    perform(gametest::firstLevelSteps()[retry.step].gesture);
    // Without a hit the absence of the highlight would prove nothing.
    ASSERT_EQ(countSince(hit, gametest::firstLevelSteps()[retry.step].atOnce.back()), 1u);
    // Reaches 0.6 s after the drop, past the moment the highlight was due. It must stay below
    // 0.8888 s, when a successful stitch brings back btnAni6 by itself and would be counted here.
    advance(0.5);
    EXPECT_EQ(countSince(hit, animLine(retry.file, retry.highlight, true)), 0u);
    if (retry.marker) {
        EXPECT_FALSE(shown("indistar")) << "the marker waits for the next tool";
    }
}

INSTANTIATE_TEST_SUITE_P(
    XrayTweezersNeedle, LevelOneQuickRetry,
    ::testing::Values(QuickRetry{kToolStep[3], "btn3", kSceneFile, "btnAni3", true},
                      QuickRetry{kTweezersStep, "innerWorkingBg/item0", kInnerFile, "itemAni0", false},
                      QuickRetry{kFirstStitchStep, "btn6", kSceneFile, "btnAni6", false}));

TEST_F(LevelOneTreatment, TheMagnetStaysWhereItWasDropped) {
    openFirstLevel();
    playSteps(kToolStep[4]);
    const engine::Vec2 home = positionOf("btn4");
    // The touch is still down when the step's animation is checked below, so the step fires as the
    // magnet reaches the wound and not on release.
    drag(centreOf("btn4"), centreOf("dummy4"), 8, false);
    ASSERT_EQ(countSince(0, animLine(kSceneFile, "MagnatWorking", false)), 1u);
    const engine::Vec2 dropped = positionOf("btn4");
    input().up(centreOf("dummy4"));
    // One second longer than the step takes, so a late return home would show as well.
    advance(3);
    EXPECT_EQ(positionOf("btn4").x, dropped.x);
    EXPECT_EQ(positionOf("btn4").y, dropped.y);
    // Rules out that the position was unchanged merely because the magnet never left the tray.
    EXPECT_FALSE(dropped.x == home.x && dropped.y == home.y) << "not sent home";
}

TEST_F(LevelOneTreatment, TheHeartBarFillsOnceASecondWhileTheShockStepRunsThenDisappears) {
    openFirstLevel();
    const auto* bar = dynamic_cast<const engine::ProgressBar*>(node("heartBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->percentage(), 0.0f) << "empty, so it shows nothing";
    perform(gametest::firstLevelSteps()[0].gesture);
    expectHeartBarBeatsFor("heartBar", 5);
    // The step shows item0 at once, so this checks that it has gone again by the time the beats
    // are over.
    EXPECT_FALSE(shown("item0"));
}

TEST_F(LevelOneTreatment, ABoneTapWaitsOneSecondBeforeTheNextAnswers) {
    openFirstLevel();
    playSteps(kFirstBoneStep);
    ASSERT_TRUE(tap("dummy6"));
    const std::size_t after = mark();
    advance(0.5);
    // Half a second after the first tap, so it must go unanswered: no sound and no second
    // animation.
    ASSERT_TRUE(tap("dummy6"));
    EXPECT_EQ(countSince(after, soundLine("sounds/bone-fine.mp3")), 0u);
    EXPECT_EQ(countSince(0, animLine(kInnerFile, "BoneWorking2", false)), 0u);
    EXPECT_FALSE(shown("HandPointerBg"));
    // This is 1.0333 s after the first tap but only 0.5333 s after the ignored one, so the ignored
    // tap must not restart the wait.
    advance(0.5 + kFrame);
    EXPECT_TRUE(shown("HandPointerBg"));
    ASSERT_TRUE(tap("dummy6"));
    EXPECT_EQ(countSince(0, animLine(kInnerFile, "BoneWorking2", false)), 1u);
}

TEST_F(LevelOneTreatment, TheBandageRollFollowsOnlyInsideItsWindowAndOnlySideways) {
    openFirstLevel();
    playSteps(kFirstWrapStep);
    const engine::Vec2 start = positionOf("BandageRoleApply");
    // The resting place lies just outside the window, whose upper end is 613.1; the roll starts to
    // follow only once the touch comes further in.
    EXPECT_NEAR(start.x, 613.59f, 1e-3f);
    input().down(centreOf("BandageRoleApply"));
    EXPECT_FALSE(shown("HandPointerBg"));
    // Touch position sent, and where the roll must be afterwards. Outside the window the roll
    // keeps its last place: after 400, a touch at 191.9 or 150 leaves it at 400.
    struct Move {
        float x;
        float rollX;
    };
    // The window is open at both ends: 191.9 and 613.1 themselves are out.
    const Move moves[] = {{650, start.x}, {613.1f, start.x}, {400, 400}, {191.9f, 400},
                          {150, 400},     {230, 230},        {210, 210}};
    for (const Move move : moves) {
        // The y of 500 is well away from the roll's own height, so any sideways-only slip would
        // show in the check of y.
        input().move({move.x, 500});
        EXPECT_EQ(positionOf("BandageRoleApply").x, move.rollX) << move.x;
        EXPECT_EQ(positionOf("BandageRoleApply").y, start.y) << "the roll only moves sideways";
    }
    EXPECT_EQ(countSince(0, soundLine("sounds/bandage-apply.mp3")), 0u) << "210 is outside the wrap window";
    const std::size_t beforeWrap = mark();
    input().move({200, 500});
    EXPECT_EQ(countSince(beforeWrap, soundLine("sounds/bandage-apply.mp3")), 1u);
    EXPECT_EQ(countSince(beforeWrap, {gametest::traceEvent("log"), "position X = 200.000000"}), 1u);
    // The touch is still down at this point, so the wrap itself sends the roll back, not the
    // release.
    EXPECT_EQ(positionOf("BandageRoleApply").x, start.x) << "the roll jumps back for the second wrap";
    EXPECT_NEAR(positionOf("BandageRoleApply").y, 365.27f, 1e-3f);
    input().up({200, 500});
    advance(0.5 + kFrame);
    const auto* lower = node("bandagelower");
    ASSERT_NE(lower, nullptr);
    // The lower strip has reached its full width about half a second after the first wrap; the
    // second wrap does the same for the upper one.
    EXPECT_FLOAT_EQ(lower->scaleX(), 1.0f);
    EXPECT_TRUE(shown("HandPointerBg"));
}

TEST_F(LevelOneTreatment, TheSecondWrapFiresOnce) {
    openFirstLevel();
    playSteps(kSecondWrapStep);
    input().down(centreOf("BandageRoleApply"));
    input().move({200, 365});
    // Marked after the move that wraps, so the counts below see only what the rest of the same
    // touch causes.
    const std::size_t after = mark();
    EXPECT_EQ(countSince(0, animLine(gametest::kHandFile, "HandPosition12", false)), 1u);
    // Leaves the place of the wrap and returns to within one unit of it with the touch still down,
    // which would wrap again if the roll still listened.
    for (float x : {205.0f, 300.0f, 201.0f}) input().move({x, 365});
    input().up({201, 365});
    EXPECT_EQ(countSince(after, {gametest::traceEvent("log")}), 0u) << "no more position lines";
    EXPECT_EQ(countSince(after, soundLine("sounds/bandage-apply.mp3")), 0u);
    EXPECT_FALSE(shown("HandPointerBg")) << "releasing does not bring the hand back";
    EXPECT_FALSE(shown("BandageRoleApply"));
    advance(0.5 + kFrame);
    const auto* upper = node("bandageupper");
    ASSERT_NE(upper, nullptr);
    EXPECT_FLOAT_EQ(upper->scaleX(), 1.0f);
}

TEST_F(LevelOneTreatment, TheBandageToolOpensTheChoicesAndOneChoiceDressesTheRollAndBothStrips) {
    openFirstLevel();
    // Plays the steps up to the last stitch, so the bandage tool is the next thing to be tapped.
    playSteps(kFirstWrapStep - 2);
    EXPECT_FALSE(shown("bandageGrid"));
    ASSERT_TRUE(tap("btn7"));
    EXPECT_TRUE(shown("bandageGrid"));
    EXPECT_FALSE(shown("indistar")) << "the marker is not brought back";
    ASSERT_TRUE(tap("bandageGrid/btn4"));
    struct Dressed {
        const char* node;
        const char* picture;
    };
    // One choice sets three pictures. Buttons count from 0 and pictures from 1, so btn4 gives
    // number 5 in each folder.
    for (const Dressed dressed :
         {Dressed{"BandageRoleApply", "bandage/ApplyRole/5.png"},
          Dressed{"bandagelower", "bandage/lower/5.png"}, Dressed{"bandageupper", "bandage/Upper/5.png"}}) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node(dressed.node));
        ASSERT_NE(sprite, nullptr) << dressed.node;
        EXPECT_EQ(sprite->pictureFile(), dressed.picture);
    }
    const std::size_t after = mark();
    // A different button from the first choice, so this shows that choosing one switches off the
    // others too.
    ASSERT_TRUE(tap("bandageGrid/btn1"));
    EXPECT_EQ(countSince(after, soundLine(gametest::kSelectionSound)), 0u)
        << "the other choices are inert now";
}

}  // namespace
