/*
 * Checks how level 1 starts, when its controls answer and how it is left. The tests open the
 * level, advance the clock to a chosen moment, mark the trace, touch something and count the lines
 * traced since that mark. Callback A at 1 s and callback B at 5 s bound the story card's close
 * button, and the completion sequence after the second wrap arms the okay button. Leaving through
 * home or okay is checked for the order of sounds, for pending callbacks and for the rest of the
 * touch. A last test runs the level without its files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/physics/physics.h"
#include "engine/scene/layer.h"
#include "engine/scene/progress_bar.h"
#include "game/levels/GamePlaySceneFirst.h"
#include "tests/game/level1_steps.h"
#include "tests/game/level_without_files.h"

namespace {

using gametest::animLine;
using gametest::FirstLevelFixture;
using gametest::kHeroFile;
using gametest::kSceneFile;
using gametest::kSelectionSound;
using gametest::pauseLine;
using gametest::soundLine;
using gametest::traceEvent;

constexpr double kFrame = 1.0 / 30;
// A fixed point and not a node's centre, because the tests also tap there before the close button
// has come in and after the card has gone.
const engine::Vec2 kStoryClose{775, 505};

class LevelOneSetUp : public FirstLevelFixture {
protected:
    // Counts requests for an interstitial, which the tests take as the sign that the okay button
    // answered; the home button makes none.
    std::size_t interstitialsSince(std::size_t from) const {
        return countSince(from, {traceEvent("toJava"), "loadAdMobInterstitial"});
    }
};

TEST_F(LevelOneSetUp, RightAfterCreationThePatientBreathesAndNothingCanBePicked) {
    openLevel(0, "GamePlaySceneFirst");
    // Counting from 0 takes in the whole trace, so lines from the level's creation are included.
    EXPECT_EQ(countSince(0, animLine(kHeroFile, "breathing", true)), 1u);
    EXPECT_EQ(countSince(0, animLine(kHeroFile, "Expe1", true)), 1u);
    EXPECT_EQ(countSince(0, pauseLine(kSceneFile, 0)), 1u) << "the scene timeline rests at frame 0";
    const engine::Node* heart = node("item1/heart");
    ASSERT_NE(heart, nullptr);
    EXPECT_GE(heart->runningActionCount(), 1u) << "the heart pulses";
    const auto* bar = dynamic_cast<const engine::ProgressBar*>(node("heartBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->percentage(), 0.0f);
    EXPECT_EQ(bar->position(), (engine::Vec2{753.36f, 261.87f}));

    // 0.9 s is just short of callback A at 1 s, so the drag below must neither park the timeline
    // nor move the tool nor make a sound.
    advanceTo(0.9);
    const engine::Vec2 home = positionOf("btn0");
    const std::size_t from = mark();
    drag(centreOf("btn0"), centreOf("dummy0"));
    EXPECT_EQ(countSince(from, pauseLine(kSceneFile, 80)), 0u) << "no tool before callback A";
    EXPECT_EQ(positionOf("btn0"), home);
    EXPECT_EQ(countSince(from, soundLine(kSelectionSound)), 0u);
}

TEST_F(LevelOneSetUp, TheSceneHoldsAPhysicsWorldWithABorderedEdgeBoxAndQuietListeners) {
    openLevel(0, "GamePlaySceneFirst");
    EXPECT_NE(director().runningScene()->physicsWorld(), nullptr);
    const engine::Node* edge = node("edgeBox");
    ASSERT_NE(edge, nullptr);
    ASSERT_NE(edge->physicsBody(), nullptr);
    EXPECT_EQ(edge->physicsBody()->size(), (engine::Size{960, 640}));
    EXPECT_EQ(edge->physicsBody()->borderWidth(), 3.0f);
    EXPECT_EQ(edge->position(), (engine::Vec2{480, 320}));
    EXPECT_EQ(director().events().contactListenerCount(), 1u);
    EXPECT_TRUE(director().isAccelerometerEnabled());
}

// The gate is the stored flag touchState. The same drag is made twice, first with the flag off and
// then on, without reopening the level, so the flag alone decides whether the touch is answered.
TEST_F(LevelOneSetUp, ATouchWhileTheGateIsClosedIsNotClaimed) {
    openFirstLevel();
    store().setBool("touchState", false);
    const engine::Vec2 home = positionOf("btn0");
    const std::size_t from = mark();
    drag(centreOf("btn0"), centreOf("dummy0"));
    EXPECT_EQ(countSince(from, {traceEvent("particle")}), 0u) << "not even the spark";
    EXPECT_EQ(positionOf("btn0"), home);
    store().setBool("touchState", true);
    drag(centreOf("btn0"), centreOf("dummy0"));
    // Counted from before the first drag: exactly one shock means the closed gate let nothing
    // through and the open one let the step fire.
    EXPECT_EQ(countSince(from, soundLine("sounds/electric-shock.mp3")), 1u);
}

TEST_F(LevelOneSetUp, TouchCancelReturnsTheToolAsAReleaseDoes) {
    openFirstLevel();
    const engine::Vec2 home = positionOf("btn0");
    // The phases are sent straight to the dispatcher because the test needs a cancel in place of a
    // release. One finger id ties the three events into a single touch.
    auto& events = director().events();
    constexpr int kFinger = 77;
    events.dispatchTouch(engine::TouchPhase::Began, kFinger, centreOf("btn0"));
    events.dispatchTouch(engine::TouchPhase::Moved, kFinger, {880, 600});
    // Makes sure the tool really left its place; otherwise the check for its return would prove
    // nothing.
    EXPECT_NE(positionOf("btn0"), home);
    const std::size_t from = mark();
    events.dispatchTouch(engine::TouchPhase::Cancelled, kFinger, {880, 600});
    EXPECT_EQ(positionOf("btn0"), home);
    EXPECT_FALSE(shown("HandPointerBg"));
    // The highlight comes back half a second after the cancel, the same delay as after a drop
    // outside a zone.
    advance(0.5 + kFrame);
    EXPECT_EQ(countSince(from, animLine(kSceneFile, "btnAni0", true)), 1u);
}

struct StoryCloseCase {
    // Seconds after the level is entered, and whether a tap at that time closes the card.
    double at;
    bool answers;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type it prints.
void PrintTo(const StoryCloseCase& c, std::ostream* os) {
    *os << "at " << c.at << " s";
}

class LevelOneStoryClose : public FirstLevelFixture, public ::testing::WithParamInterface<StoryCloseCase> {};

TEST_P(LevelOneStoryClose, AnswersOnlyBetweenCallbacksAAndB) {
    const StoryCloseCase& c = GetParam();
    openLevel(0, "GamePlaySceneFirst");
    advanceTo(c.at);
    // Needed because an unanswered tap has two outcomes. At 0.5 s the card is up and stays up; at
    // 5.1 s callback B has already closed it, so it is hidden although the tap did nothing.
    const bool cardWasUp = shown("storyCard");
    const std::size_t from = mark();
    tapAt(kStoryClose);
    EXPECT_EQ(countSince(from, soundLine(kSelectionSound)), c.answers ? 1u : 0u);
    EXPECT_EQ(countSince(from, gametest::stopEffectsLine()), c.answers ? 1u : 0u);
    EXPECT_EQ(shown("storyCard"), cardWasUp && !c.answers);
    // The second tap means something only where the first one closed the card.
    if (!c.answers) return;
    const std::size_t again = mark();
    tapAt(kStoryClose);
    EXPECT_EQ(countSince(again, soundLine(kSelectionSound)), 0u) << "closed once";
}

// Callback A comes at 1 s and B at 5 s, so 1.1 and 4.9 lie just inside the span that answers, and
// 0.5 and 5.1 outside it.
INSTANTIATE_TEST_SUITE_P(BeforeBetweenAfter, LevelOneStoryClose,
                         ::testing::Values(StoryCloseCase{0.5, false}, StoryCloseCase{1.1, true},
                                           StoryCloseCase{4.9, true}, StoryCloseCase{5.1, false}));

TEST_F(LevelOneSetUp, TheOkayButtonWaitsForTheCompletionSequenceToArmIt) {
    openFirstLevel();
    const auto& steps = gametest::firstLevelSteps();
    // Plays up to the second wrap but not the wrap itself, as playSteps would also wait out the
    // completion sequence that is under test here.
    playSteps(steps.size() - 1);
    perform(steps.back().gesture);
    const double wrapped = sinceEntered();
    // C1 comes 3 s after the last wrap, C2 1 s later, C3 1.3333 s after that.
    for (double early : {3.1, 4.1, 5.3}) {
        // The times are absolute from the wrap and do not add up: 3.1 falls after C1, 4.1 after
        // C2, and 5.3 just before C3 at 5.3333.
        advanceTo(wrapped + early);
        const std::size_t from = mark();
        ASSERT_TRUE(tap("completionCard/bg/okbtn"));
        EXPECT_EQ(interstitialsSince(from), 0u) << early;
        EXPECT_EQ(sceneName(), "GamePlaySceneFirst");
    }
    advanceTo(wrapped + 5.3333 + kFrame);
    const std::size_t from = mark();
    ASSERT_TRUE(tap("completionCard/bg/okbtn"));
    EXPECT_EQ(interstitialsSince(from), 1u);
    // No time passes between the two taps, so it is the first tap itself that makes the button
    // inert, not a later callback.
    ASSERT_TRUE(tap("completionCard/bg/okbtn"));
    EXPECT_EQ(interstitialsSince(from), 1u) << "the listeners are gone";
}

// The okay button lies inside the completion card, so under a banner
// squeeze it must still answer where it is drawn.
TEST_F(LevelOneSetUp, TheOkayButtonAnswersWhereItIsDrawnWhileTheLevelIsSqueezedForABanner) {
    openFirstLevel(onScreen(960, 640, 240));
    // Confirms that the level really is squeezed; at full scale the test would pass without
    // showing anything.
    ASSERT_LT(node("GamePlaySceneFirst")->scaleY(), 1.0f);
    const auto& steps = gametest::firstLevelSteps();
    playSteps(steps.size());
    // Far beyond C3 at 5.3333 s after the wrap, so the button is armed whatever the frame timing.
    advance(6);
    const std::size_t from = mark();
    ASSERT_TRUE(tap("completionCard/bg/okbtn"));
    EXPECT_EQ(interstitialsSince(from), 1u);
}

// Level 1's home button silences every effect, looping ones included,
// before its own sound, as every other level's does.
class LevelOneHome : public LevelOneSetUp, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(LevelOneHome, DuringAPendingStepCancelsItAndReturnsToLevelSelectionInSilence) {
    // The parameter is an index into the steps table and also the number of steps to play first,
    // so inserting a step shifts which gesture is tested.
    const auto& step = gametest::firstLevelSteps()[GetParam()];
    openFirstLevel();
    playSteps(GetParam());
    perform(step.gesture);
    // The step's effect must be playing, or there would be nothing for the home button to silence.
    ASSERT_FALSE(recorder().playingEffects().empty());
    // Long enough to be inside the step, yet before it stops its own loop, which the three steps
    // do after 5, 6 and 1.5 s. The stop line found below therefore comes from the home button.
    advance(0.5);
    const std::size_t from = mark();
    ASSERT_TRUE(tap("homeButton"));
    const auto stopped = linesSince(from, gametest::stopEffectsLine());
    const auto selection = linesSince(from, soundLine(kSelectionSound));
    ASSERT_EQ(stopped.size(), 1u);
    ASSERT_EQ(selection.size(), 1u);
    const auto& lines = traceLines();
    EXPECT_LT(std::find(lines.begin(), lines.end(), stopped.front()),
              std::find(lines.begin(), lines.end(), selection.front()));
    // The selection sound may still be playing, so only looping effects are ruled out.
    for (const auto& effect : recorder().playingEffects()) EXPECT_FALSE(effect.loop) << effect.path;
    EXPECT_EQ(interstitialsSince(from), 0u);
    EXPECT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
    const std::size_t left = mark();
    // Waits past the last callback the step had pending. Had one survived the level, it would
    // trace an animation of the scene file here.
    advance(step.readyAfter + 1);
    EXPECT_EQ(countSince(left, {traceEvent("anim"), gametest::traceFile(kSceneFile)}), 0u)
        << "the pending step died with the level";
}

// The steps whose effect loops: stethoscope, x-ray, cut.
INSTANTIATE_TEST_SUITE_P(LoopingEffects, LevelOneHome, ::testing::Values(1u, 4u, 7u));

// Leaving does not end the touch: the tests after the home and okay buttons
// still run on it, the touch spark among them.
class LevelOneLeaving : public LevelOneSetUp {
protected:
    // Compares the order of two lines traced by one press: the button's own sound first, then the
    // spark that a later part of the same touch handling starts. The assertions return from this
    // helper only, so the calling test goes on after a failure.
    void expectTheTouchRunsOnAfter(const char* button) {
        const std::size_t from = mark();
        // Only the press is sent, so both lines must come from it and not from the release below.
        input().down(centreOf(button));
        const auto selection = linesSince(from, soundLine(kSelectionSound));
        const auto spark = linesSince(from, gametest::particleStartLine("touchSpark"));
        ASSERT_EQ(selection.size(), 1u);
        ASSERT_EQ(spark.size(), 1u);
        const auto& lines = traceLines();
        EXPECT_LT(std::find(lines.begin(), lines.end(), selection.front()),
                  std::find(lines.begin(), lines.end(), spark.front()));
        input().up(centreOf(button));
    }
};

TEST_F(LevelOneLeaving, TheHomeButtonLetsTheRestOfItsTouchRun) {
    openFirstLevel();
    expectTheTouchRunsOnAfter("homeButton");
}

TEST_F(LevelOneLeaving, TheOkayButtonLetsTheRestOfItsTouchRun) {
    openFirstLevel();
    // playSteps also waits out the last step, 5.3333 s and a little more, by which time the okay
    // button is armed.
    playSteps(gametest::firstLevelSteps().size());
    expectTheTouchRunsOnAfter("completionCard/bg/okbtn");
    EXPECT_EQ(interstitialsSince(0), 1u);
}

// A level whose every file is missing shows nothing and still answers.
using LevelOneWithoutFiles = gametest::LevelWithoutFiles;

TEST_F(LevelOneWithoutFiles, PlaysOnWithoutAnyNodeOrAnimation) {
    runAndTouchAllOver(&GamePlaySceneFirst::createScene);
    // The level's layer is still created and placed first in the scene although none of its files
    // could be loaded.
    ASSERT_EQ(director().runningScene()->children().front()->name(), "GamePlaySceneFirst");
    EXPECT_FALSE(traceWith({traceEvent("log")}).empty()) << "what is missing is logged";
    EXPECT_EQ(traceWith({traceEvent("anim")}).size(), 0u) << "no timeline without its file";
}

}  // namespace
