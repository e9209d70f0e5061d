/*
 * Runs actions on a sprite in a live scene, steps that scene a given number of 1/30 s frames, and
 * compares the node's properties, or the frames on which callbacks ran, with values worked out by
 * hand. The Actions fixture supplies the sprite and a callback that logs its frame; the
 * parameterised fixtures derive from it and feed tables of durations, property kinds, curves and
 * repeat counts through shared test bodies. End values are compared exactly, because an action
 * must leave its target itself in the property and not a rounded sum, while floating-point values
 * on the way get a tolerance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/easing.h"
#include "engine/scene/progress_bar.h"
#include "engine/scene/sprite.h"
#include "tests/support/running_scene.h"

namespace {

using namespace engine;

class Actions : public testsupport::RunningScene {
protected:
    void SetUp() override {
        RunningScene::SetUp();
        node = addToScene(Sprite::create());
    }

    // A callback that notes the frame it runs on in `calls`.
    std::shared_ptr<CallFunc> recorder() {
        // The lambda holds the fixture's address, so clones and repeats of the action all log into
        // the same `calls`, in the order they run.
        return CallFunc::create([this] { calls.push_back(frame()); });
    }

    Sprite* node = nullptr;
    std::vector<long> calls;
};

// --- timing on exact frames

struct DelayCase {
    double seconds;
    // The frame, counted from 1, on which the callback is due: 0.1 s at 1/30 s a frame gives 3,
    // and a delay of 0 gives 1 because the action is first stepped on the first frame.
    long frame;
};
void PrintTo(const DelayCase& c, std::ostream* os) {
    *os << c.seconds << " s";
}

class CallbackAfterDelay : public Actions, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(CallbackAfterDelay, RunsOnTheFrameThatReachesIt) {
    node->runAction(Sequence::create({Delay::create(GetParam().seconds), recorder()}));
    // The ten frames past the due one would show a callback that runs late or a second time.
    frames(int(GetParam().frame) + 10);
    EXPECT_EQ(calls, std::vector<long>{GetParam().frame});
}

// 1/30 s frames add up with rounding error; every end lands on its frame.
INSTANTIATE_TEST_SUITE_P(Frames, CallbackAfterDelay,
                         ::testing::Values(DelayCase{0, 1}, DelayCase{0.1, 3}, DelayCase{0.5, 15},
                                           DelayCase{0.7, 21}, DelayCase{1.0, 30}, DelayCase{1.3333, 40},
                                           DelayCase{2.0, 60}, DelayCase{6.6, 198}));

struct PropertyCase {
    std::string name;
    // Builds the action for a given length, so that one case can serve both the timed test and the
    // one with no duration.
    std::function<std::shared_ptr<TimedAction>(double seconds)> make;
    std::function<bool(const Node&)> atTarget;
};
void PrintTo(const PropertyCase& c, std::ostream* os) {
    *os << c.name;
}

// Each target differs from the state that PropertyAction::SetUp leaves, otherwise the check one
// frame before the end would find the node already there.
const PropertyCase kProperties[] = {
    {"MoveTo",
     [](double s) {
         return MoveTo::create(s, {100, -40});
     },
     [](const Node& n) {
         return n.position() == Vec2{100, -40};
     }},
    {"MoveBy",
     [](double s) {
         return MoveBy::create(s, {100, -40});
     },
     [](const Node& n) {
         // MoveBy is relative: it starts from the (10, 10) set in SetUp, so adding (100, -40)
         // gives (110, -30).
         return n.position() == Vec2{110, -30};
     }},
    {"ScaleTo", [](double s) { return ScaleTo::create(s, 1.1f, 0.3f); },
     [](const Node& n) { return n.scaleX() == 1.1f && n.scaleY() == 0.3f; }},
    {"FadeOut", [](double s) { return FadeTo::fadeOut(s); }, [](const Node& n) { return n.opacity() == 0; }},
    {"FadeTo", [](double s) { return FadeTo::create(s, 77); },
     [](const Node& n) { return n.opacity() == 77; }},
    {"TintTo",
     [](double s) {
         return TintTo::create(s, {10, 200, 0});
     },
     [](const Node& n) {
         return n.color() == Color3{10, 200, 0};
     }},
};

class PropertyAction : public Actions, public ::testing::WithParamInterface<PropertyCase> {
protected:
    void SetUp() override {
        Actions::SetUp();
        // A start away from the origin tells MoveBy from MoveTo, which would otherwise both end at
        // (100, -40).
        node->setPosition(10, 10);
        node->setColor({255, 255, 255});
    }
};

TEST_P(PropertyAction, IsAtItsTargetOnTheFrameThatReachesTheEnd) {
    // The second length is no whole number of frames: after 39 frames 1.3 s have passed, which is
    // short of 1.3333 s, so the end falls on frame 40.
    for (const auto& [seconds, lastFrame] : {std::pair{0.5, 15}, std::pair{1.3333, 40}}) {
        node->runAction(GetParam().make(seconds));
        frames(lastFrame - 1);
        EXPECT_FALSE(GetParam().atTarget(*node)) << seconds << " s, a frame early";
        frames(1);
        EXPECT_TRUE(GetParam().atTarget(*node)) << seconds << " s";
        EXPECT_EQ(node->runningActionCount(), 0u);
        // Puts the start state back for the second length. Without it MoveBy would go on from
        // (110, -30) to (210, -70), and the other kinds would be at their target before they
        // began.
        node->setPosition(10, 10);
        node->setScale(1);
        node->setOpacity(255);
        node->setColor({255, 255, 255});
    }
}

TEST_P(PropertyAction, OfNoDurationArrivesOnTheFirstFrame) {
    // With no duration there is no fraction of the way to work out; the first step still has to
    // set the target.
    node->runAction(GetParam().make(0));
    frames(1);
    EXPECT_TRUE(GetParam().atTarget(*node));
}

INSTANTIATE_TEST_SUITE_P(Kinds, PropertyAction, ::testing::ValuesIn(kProperties),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(Actions, PropertiesMoveEvenlyInBetween) {
    node->setPosition(0, 0);
    node->setColor({0, 0, 0});
    node->setOpacity(0);
    node->runAction(MoveTo::create(1, {100, 40}));
    node->runAction(ScaleTo::create(1, 3));
    node->runAction(FadeTo::create(1, 200));
    node->runAction(TintTo::create(1, {100, 50, 250}));
    // 15 of 30 frames is half of each one-second action, and the four run side by side on one
    // node. Opacity and colour are whole numbers, so their targets are even and the halves can be
    // compared exactly: 200 gives 100, and (100, 50, 250) gives (50, 25, 125).
    frames(15);
    EXPECT_NEAR(node->position().x, 50, 1e-3);
    EXPECT_NEAR(node->position().y, 20, 1e-3);
    EXPECT_NEAR(node->scaleX(), 2, 1e-5);
    EXPECT_EQ(node->opacity(), 100);
    EXPECT_EQ(node->color(), (Color3{50, 25, 125}));
}

// --- easing applied to an action

struct EasedCase {
    std::string name;
    // Maps the elapsed fraction of the time to the fraction of the action to show. The test calls
    // the same function to work out the expected position.
    Eased::Curve curve;
};
void PrintTo(const EasedCase& c, std::ostream* os) {
    *os << c.name;
}

class EasedMove : public Actions, public ::testing::WithParamInterface<EasedCase> {};

TEST_P(EasedMove, FollowsTheCurveAndEndsExactly) {
    node->setPosition(0, 0);
    node->runAction(Eased::create(MoveTo::create(1.2, {100, 0}), GetParam().curve));
    // 1.2 s is 36 frames. The loop stops at 35 because the last frame is checked on its own,
    // without a tolerance.
    for (int f = 1; f < 36; ++f) {
        frames(1);
        ASSERT_NEAR(node->position().x, 100 * GetParam().curve(f / 36.0), 1e-3) << "frame " << f;
    }
    frames(1);
    EXPECT_EQ(node->position(), (Vec2{100, 0}));
}

INSTANTIATE_TEST_SUITE_P(Curves, EasedMove,
                         ::testing::Values(EasedCase{"cubicIn", easing::cubicIn},
                                           EasedCase{"cubicOut", easing::cubicOut},
                                           EasedCase{"cubicInOut", easing::cubicInOut},
                                           EasedCase{"bounceIn", easing::bounceIn},
                                           EasedCase{"bounceOut", easing::bounceOut},
                                           EasedCase{"bounceInOut", easing::bounceInOut}),
                         [](const auto& testCase) { return testCase.param.name; });

// --- sequences

TEST_F(Actions, SequenceHandsLeftoverTimeToTheNextStep) {
    node->setPosition(0, 0);
    // After two frames the move has had 1/60 s of its 0.1 s, a sixth of the way, hence x = 5. A
    // step that began its clock on the frame that reached it would still be at 0.
    node->runAction(Sequence::create({Delay::create(0.05), MoveBy::create(0.1, {30, 0})}));
    frames(2);  // 1/15 s: the delay ended 1/60 s ago
    EXPECT_NEAR(node->position().x, 5, 1e-3);
    frames(3);  // 0.1667 s is past 0.15 s
    EXPECT_EQ(node->position().x, 30);
}

TEST_F(Actions, SequenceRunsCallbacksBetweenStepsOnTheSameFrame) {
    node->setPosition(0, 0);
    // The first callback runs on frame 1, the next two share frame 15 with the end of the delay,
    // and the last runs on frame 30 where the move ends. The ten further frames must add nothing.
    node->runAction(Sequence::create(
        {recorder(), Delay::create(0.5), recorder(), recorder(), MoveTo::create(0.5, {10, 0}), recorder()}));
    frames(40);
    EXPECT_EQ(calls, (std::vector<long>{1, 15, 15, 30}));
    EXPECT_EQ(node->position().x, 10);
}

TEST_F(Actions, SequenceStartsAStepWhenItIsReached) {
    node->runAction(Sequence::create({Delay::create(1), ScaleTo::create(0.5, 2)}));
    frames(10);
    node->setScale(3);  // the scale step must start from here, not from 1
    // The step begins at 1 s, which is frame 30. Frame 31 is 1/30 s into its 0.5 s, a fifteenth of
    // the way from 3 down to 2. Had the start been captured when the sequence was run, the value
    // would be 1 + 1/15.
    frames(21);
    EXPECT_NEAR(node->scaleX(), 3 - 1.0 / 15, 1e-5);
    frames(14);
    EXPECT_EQ(node->scaleX(), 2);
}

// Out to 0.75 of the time, back to 0.25, then on to the end.
double outAndBack(double t) {
    // The pieces meet where they join, at 0.75 and at 0.25, so rounding at a border cannot make
    // the time jump. The last piece ends on 0.25 + 3 * 0.25 = 1.
    if (t < 0.5) return 1.5 * t;
    if (t < 0.75) return 0.75 - 2 * (t - 0.5);
    return 0.25 + 3 * (t - 0.75);
}

TEST_F(Actions, EasedSequenceMovingBackReappliesTheEarlierStep) {
    node->setPosition(0, 0);
    // One second in all, so the eased fraction is also the sequence's time in seconds. At frame 15
    // that is 0.75 s, halfway through the scale step.
    node->runAction(Eased::create(
        Sequence::create({MoveTo::create(0.5, {100, 0}), ScaleTo::create(0.5, 2), recorder()}), outAndBack));
    frames(15);  // eased 0.75: in the scale step
    EXPECT_EQ(node->position().x, 100);
    EXPECT_NEAR(node->scaleX(), 1.5, 1e-5);
    frames(6);  // eased 0.35: back in the move, which keeps its start point
    // Frame 21 is fraction 0.7, and 0.75 - 2 * 0.2 = 0.35 s, which is 0.7 of the move. The scale
    // step has been left backwards, so its property must be back at the value it started from.
    EXPECT_NEAR(node->position().x, 70, 1e-3);
    EXPECT_EQ(node->scaleX(), 1);
    frames(9);
    EXPECT_EQ(node->position().x, 100);
    EXPECT_EQ(node->scaleX(), 2);
    EXPECT_EQ(calls, std::vector<long>{30});
}

TEST_F(Actions, EasedSequencePassingACallbackTwiceCallsItOnce) {
    node->runAction(
        Eased::create(Sequence::create({Delay::create(0.5), recorder(), Delay::create(0.5)}), outAndBack));
    frames(40);
    EXPECT_EQ(calls, std::vector<long>{10});  // eased 0.5 at a third of the way
}

// The pulse that marks the next tool: wait, grow, wait, shrink, bounced as
// a whole, for ever.
double pulseScale(double cycleFraction) {
    // Easing bends the time of the whole 1.2 s cycle, not the scale within one step. An eased time
    // of 0.45 s is halfway through the growth and gives 1.05.
    const double time = 1.2 * easing::bounceInOut(cycleFraction);
    if (time < 0.3) return 1.0;
    if (time < 0.6) return 1.0 + 0.1 * (time - 0.3) / 0.3;
    if (time < 0.9) return 1.1;
    return 1.1 - 0.1 * (time - 0.9) / 0.3;
}

TEST_F(Actions, BouncedPulseFollowsTheCurveAndEndsEachCycleAtRest) {
    node->runAction(RepeatForever::create(
        Eased::create(Sequence::create({Delay::create(0.3), ScaleTo::create(0.3, 1.1f), Delay::create(0.3),
                                        ScaleTo::create(0.3, 1.0f)}),
                      easing::bounceInOut)));
    // Three cycles show that nothing drifts: each starts from the scale the last one left, so it
    // must be exactly 1 again.
    for (int cycle = 0; cycle < 3; ++cycle) {
        bool rebounded = false;
        float previous = node->scaleX();
        for (int f = 1; f <= 36; ++f) {
            frames(1);
            ASSERT_NEAR(node->scaleX(), pulseScale(f / 36.0), 1e-5) << "cycle " << cycle << " frame " << f;
            // Looks for growth in the second half of the cycle alone. In the first half the scale
            // grows anyway, whereas after frame 18 it can grow only when the curve runs back
            // during the shrink. The margin keeps rounding from counting as a bounce.
            rebounded = rebounded || (f > 18 && node->scaleX() > previous + 1e-4f);
            previous = node->scaleX();
        }
        EXPECT_EQ(node->scaleX(), 1.0f) << "cycle " << cycle;
        EXPECT_TRUE(rebounded) << "the shrink must bounce off its end, cycle " << cycle;
    }
    // The repeat never ends by itself, so it still counts as running.
    EXPECT_EQ(node->runningActionCount(), 1u);
}

// --- spawn, repeat

TEST_F(Actions, SpawnRunsActionsTogetherEachOnItsOwnClock) {
    node->setPosition(0, 0);
    // The scale ends on frame 15 and the move on frame 30. The spawn lasts as long as its longest
    // part, and is gone from the node after that.
    node->runAction(Spawn::create({MoveTo::create(1, {100, 0}), ScaleTo::create(0.5, 2), recorder()}));
    frames(15);
    EXPECT_EQ(node->scaleX(), 2);
    EXPECT_NEAR(node->position().x, 50, 1e-3);
    node->setScale(3);  // the scale has ended and leaves the property alone
    frames(15);
    EXPECT_EQ(node->scaleX(), 3);
    EXPECT_EQ(node->position().x, 100);
    EXPECT_EQ(calls, std::vector<long>{1});
    EXPECT_EQ(node->runningActionCount(), 0u);
}

struct RepeatCase {
    unsigned times;
    // The frames on which the callback is expected. One run lasts three frames, so three runs give
    // 3, 6 and 9, and no runs leave the list empty.
    std::vector<long> frames;
};
void PrintTo(const RepeatCase& c, std::ostream* os) {
    *os << c.times << " times";
}

class RepeatedCallback : public Actions, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatedCallback, RunsOnceARun) {
    node->runAction(Repeat::create(Sequence::create({Delay::create(0.1), recorder()}), GetParam().times));
    // Goes well past the last expected frame, so that a run too many would show.
    frames(30);
    EXPECT_EQ(calls, GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Counts, RepeatedCallback,
                         ::testing::Values(RepeatCase{0, {}}, RepeatCase{1, {3}}, RepeatCase{3, {3, 6, 9}}));

TEST_F(Actions, RepeatOfAnInstantActionRunsEveryRepeatAtOnce) {
    // A callback takes no time, so all three repeats fit into the first frame; the second frame
    // shows that none is left over.
    node->runAction(Repeat::create(recorder(), 3));
    frames(2);
    EXPECT_EQ(calls, (std::vector<long>{1, 1, 1}));
}

TEST_F(Actions, RepeatRestartsItsActionSoItCapturesAnew) {
    node->setPosition(0, 0);
    node->runAction(Repeat::create(MoveBy::create(0.1, {10, 0}), 3));
    // 6 frames are 0.2 s, the end of the second run. A start point captured once would bring every
    // run back to x = 10.
    frames(6);
    EXPECT_EQ(node->position().x, 20);
    frames(10);
    EXPECT_EQ(node->position().x, 30);
}

TEST_F(Actions, RepeatForeverStartsEachRunWithTheLeftoverTime) {
    // Run n ends at n * 0.5 s, frame 15n. Starting each run afresh on the next frame would lose
    // time, and the later callbacks would fall behind.
    node->runAction(RepeatForever::create(Sequence::create({Delay::create(0.5), recorder()})));
    frames(60);
    EXPECT_EQ(calls, (std::vector<long>{15, 30, 45, 60}));
}

TEST_F(Actions, RepeatForeverOfAnInstantActionRunsItOnceAFrame) {
    // Repeats without a duration never use up a frame's time, so fitting in as many as possible
    // would never return. One run a frame is the rule.
    node->runAction(RepeatForever::create(recorder()));
    frames(3);
    EXPECT_EQ(calls, (std::vector<long>{1, 2, 3}));
}

TEST_F(Actions, CloneIsAFreshCopy) {
    auto original = Sequence::create({MoveBy::create(0.1, {10, 0}), recorder()});
    Node* other = addToScene(Node::create());
    node->setPosition(0, 0);
    node->runAction(original);
    // The original is already running on the other node. Each copy needs its own start point and
    // progress, while both callbacks still log into the one `calls`.
    other->runAction(original->clone());
    frames(3);
    EXPECT_EQ(node->position().x, 10);
    EXPECT_EQ(other->position().x, 10);
    EXPECT_EQ(calls, (std::vector<long>{3, 3}));
}

// --- bar progress and frame animation

TEST_F(Actions, ProgressFromToDrivesTheBar) {
    auto* bar = addToScene(ProgressBar::create(Sprite::create()));
    bar->runAction(ProgressFromTo::create(1, 20, 100));
    frames(15);
    // Half of the way from 20 to 100 is 20 + 40 = 60.
    EXPECT_NEAR(bar->percentage(), 60, 1e-4);
    frames(15);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(Actions, ProgressFromToOnAnotherNodeDoesNothing) {
    // A sprite has no percentage to set. The action must still take its 0.5 s and end, not stay on
    // the node.
    node->runAction(ProgressFromTo::create(0.5, 0, 100));
    frames(20);
    EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST_F(Actions, FrameAnimationShowsEachPictureForItsDelay) {
    const std::vector<std::string> pictures = {"f0.png", "f1.png", "f2.png"};
    node->runAction(Repeat::create(FrameAnimation::create(pictures, 0.1), 2));
    std::vector<std::string> shown;
    // Two runs of 0.3 s end on frame 18. The loop goes two frames further to show that the last
    // picture stays.
    for (int f = 0; f < 20; ++f) {
        frames(1);
        shown.push_back(node->pictureFile());
    }
    // Each picture lasts three frames; the first of a run is due at its start,
    // which for the first run is before the first frame.
    const std::vector<std::string> expected = {
        "f0.png", "f0.png", "f1.png", "f1.png", "f1.png", "f2.png", "f2.png", "f2.png", "f0.png", "f0.png",
        "f0.png", "f1.png", "f1.png", "f1.png", "f2.png", "f2.png", "f2.png", "f2.png", "f2.png", "f2.png"};
    EXPECT_EQ(shown, expected);
}

TEST_F(Actions, FrameAnimationWithoutPicturesEndsAtOnceAndLeavesThePicture) {
    node->setPicture("keep.png");
    auto animation = FrameAnimation::create({}, 0.1);
    EXPECT_EQ(animation->duration(), 0);
    // With a duration of 0 the sequence passes straight on, so the callback runs on frame 1.
    node->runAction(Sequence::create({animation, recorder()}));
    frames(1);
    EXPECT_EQ(node->pictureFile(), "keep.png");
    EXPECT_EQ(calls, std::vector<long>{1});
}

TEST_F(Actions, CallFuncRunsOncePerStart) {
    auto call = recorder();
    node->runAction(call);
    frames(3);
    // Runs the same object again, not a clone: starting it must clear the mark that it has already
    // run. Three frames are over, so the second call falls on frame 4.
    node->runAction(call);
    frames(3);
    EXPECT_EQ(calls, (std::vector<long>{1, 4}));
}

}  // namespace
