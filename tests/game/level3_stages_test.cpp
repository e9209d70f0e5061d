/*
 * Checks the rules of the third level away from the straight path: gestures that miss, are
 * cancelled, come in another order or come too early, leaving half-way, and running without files
 * or a view. Most tests open the level, play the first gestures of the shared step list, take a
 * mark in the trace, make one gesture and then count the lines written since the mark. Times are
 * approached from both sides, one frame short and one frame past, so both an early and a late
 * reaction fail. The parameter tables hold the cases, and their PrintTo functions give each a
 * readable name in the test output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/progress_bar.h"
#include "game/levels/GamePlaySceneThird.h"
#include "tests/game/level3_steps.h"
#include "tests/game/level_without_files.h"
#include "tests/support/headless_engine.h"

namespace {

using gametest::animLine;
using gametest::kMouthCloseUp;
using gametest::kSelectionSound;
using gametest::kThirdScene;
using gametest::pauseLine;
using gametest::soundLine;
using gametest::StepGesture;
using gametest::ThirdLevelFixture;
using gametest::thirdLevelSteps;
using gametest::traceEvent;
using gametest::TraceLine;

namespace step = gametest::thirdstep;

// The tolerance of the timing checks: a reaction due at 0.5 s is looked for at about 0.467 s,
// where it must be absent, and at about 0.533 s, where it must be there.
constexpr double kFrame = 1.0 / 30;
// Far from every zone, tap target, germ and the tray.
const engine::Vec2 kNowhere{880, 600};
// Shared by the let-go, cancel and pluck checks: the tweezers return here whether or not they took
// a germ.
const engine::Vec2 kTweezersRest{443.25f, 63.34f};

class LevelThreeStages : public ThirdLevelFixture {
protected:
    // Looks at the whole trace from its start, so a write made before the test's own mark is
    // counted too.
    std::size_t unlockWrites() const { return countSince(0, {traceEvent("store"), "\"key\":\"Unlock3\""}); }
};

// --- a tool dropped outside its zone

// Where each tool goes back to; the gas mask to where the scene file puts it.
const engine::Vec2 kToolHomes[] = {{775.73f, 126.65f}, {777.13f, 138.91f}, {751.91f, 122.82f},
                                   {762.99f, 127.88f}, {775.81f, 113.34f}, {776.81f, 114.34f},
                                   {764.02f, 120.98f}, {797.08f, 118.71f}, {776, 120}};

// The parameter is the tool's number. It gives the button name, the index into kToolHomes, the
// highlight's name and, through toolStep, the step that uses the tool.
class LevelThreeDropOutside : public ThirdLevelFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelThreeDropOutside, GoesHomeAtOnceAndItsHighlightComesBackHalfASecondLater) {
    const int tool = GetParam();
    const std::string button = "btn" + std::to_string(tool);
    openThirdLevel();
    // Plays everything before this tool's own step, so the tool is the one the level now waits
    // for.
    playSteps(gametest::toolStep(tool));
    if (tool == 8) {
        EXPECT_EQ(positionOf(button), kToolHomes[8]) << "it waits where it goes back to";
    }
    // The last argument leaves the finger down, so the held state can be checked before input().up
    // releases the tool below.
    drag(centreOf(button), kNowhere, 8, false);
    EXPECT_EQ(shown("roundstar"), tool == 1) << "the injection shows its target while held";
    EXPECT_TRUE(shown("HandPointerBg"));
    // Mark and clock are both taken before the release: the mark keeps an earlier highlight of the
    // same tool out of the counts, and the clock is what the half second is measured from.
    const std::size_t released = mark();
    const double at = sinceEntered();
    input().up(kNowhere);
    EXPECT_EQ(positionOf(button), kToolHomes[tool]);
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_FALSE(shown("roundstar"));

    advance(0.5 - kFrame);
    const TraceLine highlight = animLine(kThirdScene, "btnAni" + std::to_string(tool), true);
    EXPECT_EQ(countSince(released, highlight), 0u);
    advance(2 * kFrame);
    EXPECT_NEAR(when(highlight, released) - at, 0.5, kFrame);

    // The tool stays enabled: the next try lands.
    const auto& drop = thirdLevelSteps()[gametest::toolStep(tool)];
    const std::size_t retry = mark();
    perform(drop.gesture);
    // The last of the lines a step plays at once stands for the step having fired; exactly 1 also
    // rules out that it fired twice.
    EXPECT_EQ(countSince(retry, drop.atOnce.back()), 1u) << "the step fires on the second try";
}

// Dropped outside and at once onto its zone: the first drop's highlight,
// due half a second later, must not take the scene timeline from the step.
TEST_P(LevelThreeDropOutside, AQuickRetryThatLandsKeepsItsStepsAnimation) {
    const int tool = GetParam();
    const std::string button = "btn" + std::to_string(tool);
    openThirdLevel();
    playSteps(gametest::toolStep(tool));
    drag(centreOf(button), kNowhere);
    // Short of the half second, so the first drop's highlight is still pending when the retry
    // lands. The 0.5 s advanced after the retry then passes the moment it was due, at least 0.7 s
    // after the first drop.
    advance(0.2);
    const auto& drop = thirdLevelSteps()[gametest::toolStep(tool)];
    const std::size_t retry = mark();
    perform(drop.gesture);
    ASSERT_EQ(countSince(retry, drop.atOnce.back()), 1u) << "the retry lands";
    advance(0.5);
    EXPECT_EQ(countSince(retry, animLine(kThirdScene, "btnAni" + std::to_string(tool), true)), 0u);
}

// Range leaves out its end, so this runs tools 0 to 8, one for each entry of kToolHomes.
INSTANTIATE_TEST_SUITE_P(EveryTool, LevelThreeDropOutside, ::testing::Range(0, 9));

// --- the tweezers

TEST_F(LevelThreeStages, TweezersReleasedOffTheGermsGoToTheirRestAndPulseAgainHalfASecondLater) {
    openThirdLevel();
    playSteps(step::kFirstGerm);
    engine::Node* tweezers = node("pulker");
    ASSERT_NE(tweezers, nullptr);
    EXPECT_GT(tweezers->runningActionCount(), 0u) << "they pulse while they wait";
    // This mark serves to the end of the test, so the last count also covers the empty let-go and
    // the quick second pick: neither may have plucked a germ.
    const std::size_t from = mark();
    input().down(centreOf("pulker"));
    EXPECT_EQ(tweezers->runningActionCount(), 0u) << "the pick stops the pulse";
    // The pulse works on the scale, so stopping it part-way could leave the tweezers slightly too
    // big or small; the pick has to put the scale back to 1.
    EXPECT_FLOAT_EQ(tweezers->scaleX(), 1.0f);
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_EQ(countSince(from, soundLine(kSelectionSound)), 0u) << "picked in silence";
    input().move(kNowhere);
    EXPECT_EQ(tweezers->position(), kNowhere);
    input().up(kNowhere);
    EXPECT_EQ(tweezers->position(), kTweezersRest);
    advance(0.5 - kFrame);
    EXPECT_EQ(tweezers->runningActionCount(), 0u);
    advance(2 * kFrame);
    EXPECT_GT(tweezers->runningActionCount(), 0u);

    // They could have been picked again at once, too.
    input().down(centreOf("pulker"));
    input().up(kNowhere);
    perform(thirdLevelSteps()[step::kFirstGerm].gesture);
    EXPECT_EQ(countSince(from, thirdLevelSteps()[step::kFirstGerm].atOnce.front()), 1u);
}

// Let go off the germs and at once plucking one: the let-go's pulse, due
// half a second later, must not start on the tweezers while the germ is on
// its way, nor stack on the pulse they get back at the tray.
TEST_F(LevelThreeStages, TweezersPluckingRightAfterALetGoPulseOnceWhenTheyWaitAgain) {
    openThirdLevel();
    playSteps(step::kFirstGerm);
    drag(centreOf("pulker"), kNowhere);
    // The let-go's pulse is due at 0.5 s. Plucking after 0.2 s and looking another 0.5 s later
    // passes that moment while the germ is still under way, for its trip takes about a second.
    advance(0.2);
    const std::size_t from = mark();
    perform(thirdLevelSteps()[step::kFirstGerm].gesture);
    ASSERT_EQ(countSince(from, thirdLevelSteps()[step::kFirstGerm].atOnce.front()), 1u);
    advance(0.5);
    engine::Node* tweezers = node("pulker");
    ASSERT_NE(tweezers, nullptr);
    EXPECT_EQ(tweezers->runningActionCount(), 0u) << "no pulse while the germ is on its way";
    advance(0.5 + kFrame);
    EXPECT_TRUE(shown("pulker"));
    // Exactly 1 rather than more than 0: a leftover pulse from the let-go would run beside the new
    // one and make it 2.
    EXPECT_EQ(tweezers->runningActionCount(), 1u) << "one pulse";
}

// A touch that is cancelled (the app leaves mid-gesture) lets go of what it
// holds exactly as a lift does.
struct HeldWhenCancelled {
    // Says what is held and how to tell that it waits again. The number of gestures played first
    // must bring the level to the stage where the held node can be picked.
    const char* what;
    std::size_t played;
    const char* held;
    engine::Vec2 home;
    // It waits again by its pulse; otherwise by its tool's highlight.
    bool pulses;
    int tool;
};
void PrintTo(const HeldWhenCancelled& h, std::ostream* os) {
    *os << h.what;
}

class LevelThreeCancel : public LevelThreeStages, public ::testing::WithParamInterface<HeldWhenCancelled> {};

TEST_P(LevelThreeCancel, LetsGoAsALiftDoes) {
    const HeldWhenCancelled& h = GetParam();
    openThirdLevel();
    playSteps(h.played);
    // The two signs are read differently: a pulse is a state of the node at this moment, while a
    // highlight is a line in the trace and must have come exactly once since the cancel.
    const auto waitsAgain = [&](std::size_t cancelled) {
        if (h.pulses) return node(h.held)->runningActionCount() > 0;
        return countSince(cancelled, animLine(kThirdScene, "btnAni" + std::to_string(h.tool), true)) == 1u;
    };
    input().down(centreOf(h.held));
    input().move(kNowhere);
    // Makes sure the node really follows the finger; otherwise finding it at home after the cancel
    // would prove nothing.
    ASSERT_EQ(positionOf(h.held), kNowhere);
    const std::size_t cancelled = mark();
    input().cancel(kNowhere);
    EXPECT_EQ(positionOf(h.held), h.home);
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_FALSE(shown("roundstar"));
    advance(0.5 - kFrame);
    EXPECT_FALSE(waitsAgain(cancelled)) << "not yet";
    advance(2 * kFrame);
    EXPECT_TRUE(waitsAgain(cancelled)) << "it waits to be picked again";
}

// The tweezers have no highlight, so their tool number is -1. It is not read, because waitsAgain
// returns by the pulse first.
INSTANTIATE_TEST_SUITE_P(Held, LevelThreeCancel,
                         ::testing::Values(HeldWhenCancelled{"the syringe", step::kInjection, "btn1",
                                                             kToolHomes[1], false, 1},
                                           HeldWhenCancelled{"the tweezers", step::kFirstGerm, "pulker",
                                                             kTweezersRest, true, -1}));

// Germ k is "germ" + (k + 1) and its tray germ "traygerm" + k; whatever the
// order, the animation follows the germ and the sound the count.
class LevelThreeGerms : public ThirdLevelFixture, public ::testing::WithParamInterface<std::vector<int>> {};

// With the order 3, 2, 1, 0 the first pluck has n = 0 and germ = 3: it hides germ4, plays
// fallenpulker3 and GermKilling/0.mp3, and shows traygerm3. Mixing up the two numbers would go
// unnoticed in the order 0, 1, 2, 3, so the other orders are needed.
TEST_P(LevelThreeGerms, EachPluckCarriesItsOwnGermToItsOwnTrayPlace) {
    openThirdLevel();
    playSteps(step::kFirstGerm);
    const std::vector<int>& order = GetParam();
    for (std::size_t n = 0; n < order.size(); ++n) {
        const int germ = order[n];
        SCOPED_TRACE("germ " + std::to_string(germ));
        const std::string name = "germ" + std::to_string(germ + 1);
        const std::string inTray = "traygerm" + std::to_string(germ);
        EXPECT_TRUE(shown(name));
        EXPECT_FALSE(shown(inTray));
        const std::size_t from = mark();
        dragNode("pulker", name);
        EXPECT_EQ(countSince(from, animLine(kMouthCloseUp, "fallenpulker" + std::to_string(germ), false)),
                  1u);
        EXPECT_EQ(countSince(from, soundLine("sounds/GermKilling/" + std::to_string(n) + ".mp3")), 1u);
        // Matches the name without its number, so together with the count above it shows that no
        // other germ's animation started as well.
        EXPECT_EQ(countSince(from, {traceEvent("anim"), "fallenpulker"}), 1u);
        EXPECT_FALSE(shown(name));
        EXPECT_FLOAT_EQ(node(name)->scaleX(), 0.0f);
        EXPECT_FALSE(shown("pulker"));
        EXPECT_EQ(positionOf("pulker"), kTweezersRest);

        // On its way to the tray the tweezers cannot be picked.
        advance(0.5);
        // Tries a second pluck half-way through the germ's trip. The modulo wraps after the last
        // germ to the first of the order, so there is a target to aim at even when none is left in
        // the mouth.
        const std::size_t early = mark();
        input().down(centreOf("pulker"));
        input().move(centreOf("germ" + std::to_string(order[(n + 1) % order.size()] + 1)));
        input().up(kNowhere);
        EXPECT_EQ(countSince(early, {traceEvent("anim"), "fallenpulker"}), 0u);
        EXPECT_FALSE(shown(inTray));

        // Completes the second since the pluck: only now do the germ in the tray and the tweezers
        // show.
        advance(0.5 + kFrame);
        EXPECT_TRUE(shown(inTray));
        EXPECT_TRUE(shown("pulker"));
        EXPECT_EQ(countSince(from, soundLine("sounds/drop-germ-in-tray.mp3")), 1u);
        // A tray germ must show exactly when its number is among the first n + 1 of the order. For
        // 1, 3, 0, 2 after the second pluck these are 1 and 3, while 0 and 2 stay hidden.
        for (int other = 0; other < 4; ++other) {
            const bool taken = std::find(order.begin(), order.begin() + static_cast<long>(n) + 1, other) !=
                               order.begin() + static_cast<long>(n) + 1;
            EXPECT_EQ(shown("traygerm" + std::to_string(other)), taken) << other;
        }
    }
    // The tray goes and the next tool is offered some time after the fourth germ. Counting from 0
    // shows that this happened once, and not after an earlier pluck.
    advance(4);
    EXPECT_EQ(countSince(0, animLine(kMouthCloseUp, "RemoveTray", false)), 1u);
    EXPECT_EQ(countSince(0, animLine(kThirdScene, "btnAni4", true)), 1u);
}

INSTANTIATE_TEST_SUITE_P(Orders, LevelThreeGerms,
                         ::testing::Values(std::vector<int>{0, 1, 2, 3}, std::vector<int>{3, 2, 1, 0},
                                           std::vector<int>{1, 3, 0, 2}));

// A plucked germ shrinks to a point; a touch on that very point must not
// pluck it a second time.
TEST_F(LevelThreeStages, APluckedGermIsNotPluckedAgainOnTheExactPointItShrankTo) {
    openThirdLevel();
    // One gesture past the first germ, so exactly one germ is plucked and the tweezers wait again.
    playSteps(step::kFirstGerm + 1);
    const std::string first = "germ" + std::to_string(gametest::kPluckOrder[0] + 1);
    // A node of scale 0 has a box that is a single point, and a test that includes the edges still
    // finds that point inside. Any other spot would miss the germ anyway, so only this one checks
    // the rule.
    const engine::Vec2 point = positionOf(first);
    const std::size_t from = mark();
    drag(centreOf("pulker"), point);
    EXPECT_EQ(countSince(from, {traceEvent("anim"), "fallenpulker"}), 0u);
    EXPECT_EQ(countSince(from, {traceEvent("sound"), "GermKilling"}), 0u);
    EXPECT_EQ(positionOf("pulker"), kTweezersRest) << "released, they went back";
    advance(0.5 + kFrame);
    // The second germ takes sound 1, which shows that the touch on the shrunken germ did not move
    // the count on.
    perform(thirdLevelSteps()[step::kFirstGerm + 1].gesture);
    EXPECT_EQ(countSince(from, soundLine("sounds/GermKilling/1.mp3")), 1u) << "the count goes on from one";
}

// --- nothing answers before its stage offers it

struct Early {
    // One gesture made too soon. With alsoNext, the gesture at index played is made too and wait
    // runs from there; without it, the level simply stands before that gesture.
    const char* what;
    std::size_t played;  // gestures made first
    bool alsoNext;       // and the next one as well
    double wait;         // then this long
    StepGesture gesture;
    TraceLine mustNotFollow;
};
void PrintTo(const Early& e, std::ostream* os) {
    *os << e.what;
}

// These short forms are for animations that play once and for poses the scene's timeline is paused
// at; some steps can be recognised only by such a frame.
TraceLine scene(const char* name) {
    return animLine(kThirdScene, name, false);
}
TraceLine pose(int frame) {
    return pauseLine(kThirdScene, frame);
}
// The three pump cases share this line, since a pump shows on the machine's own timeline and not
// on the scene's.
const TraceLine kPump = animLine(gametest::kBpMachine, "bloodPresAni", false);

class LevelThreeEarly : public ThirdLevelFixture, public ::testing::WithParamInterface<Early> {};

TEST_P(LevelThreeEarly, DoesNothing) {
    const Early& e = GetParam();
    openThirdLevel();
    playSteps(e.played);
    if (e.alsoNext) perform(thirdLevelSteps()[e.played].gesture);
    advance(e.wait);
    // Taken after the wait, because a case such as the repeated pump has already written the very
    // line that must not follow now.
    const std::size_t from = mark();
    perform(e.gesture);
    EXPECT_EQ(countSince(from, e.mustNotFollow), 0u);
}

// The waits end a little before the stage opens: 0.9 s within the cuff's second, 4.4 s before the
// tray is gone, 6.4 s while the heart is checked. When a delay in the level changes, its wait here
// has to change too, or the case tests the wrong moment.
INSTANTIATE_TEST_SUITE_P(
    Stages, LevelThreeEarly,
    ::testing::Values(
        Early{"a pump before the cuff", step::kCuff, false, 0, StepGesture::tap("item0"), kPump},
        Early{"a pump in the cuff's second", step::kCuff, true, 0.9, StepGesture::tap("item0"), kPump},
        Early{"a pump again before the last answered", step::kFirstPump, true, 1.9, StepGesture::tap("item0"),
              kPump},
        Early{"the syringe while the cuff comes off", step::kFirstPump + 2, true, 3.9,
              StepGesture::drag("btn1", "dummy1"), pose(180)},
        Early{"the injection tap in the syringe's second", step::kInjection, true, 0.9,
              StepGesture::tap("item1"), scene("injectionAppy")},
        Early{"the stethoscope before the injection is done", step::kInjectionTap, true, 2.4,
              StepGesture::drag("btn2", "dummy2"), pose(360)},
        Early{"the mouth tool while she is listened to", step::kStethoscope, true, 5.9,
              StepGesture::drag("btn3", "dummy3"), animLine(kMouthCloseUp, "bgCome", false)},
        Early{"the tweezers while the close-up comes", step::kCloseUp, true, 1.9,
              StepGesture::drag("pulker", "germ1"), animLine(kMouthCloseUp, "fallenpulker0", false)},
        Early{"the first opener before the tray is gone", step::kFirstGerm + 3, true, 4.4,
              StepGesture::drag("btn4", "dummy4"), scene("MouthOpen1")},
        Early{"the forceps before the second opener", step::kFirstOpener, true, 1.4,
              StepGesture::drag("btn6", "dummy6"), scene("stoneDropinTray")},
        Early{"a rinse before the stone is in the tray", step::kStone, true, 2.9, StepGesture::tap("item3"),
              scene("SplashWorking0")},
        Early{"a rinse again before the last answered", step::kFirstRinse, true, 0.9,
              StepGesture::tap("item3"), scene("SplashWorking1")},
        Early{"the monitor before the rinses are done", step::kFirstRinse + 2, true, 2.9,
              StepGesture::drag("btn7", "dummy7"), scene("HeartBeatShow")},
        Early{"the gas mask while the heart is checked", step::kMonitor, true, 6.4,
              StepGesture::drag("btn8", "dummy8"), scene("MaskShow")}));

// --- the stages' own rules

TEST_F(LevelThreeStages, TheOpenersAndTheForcepsStayWhereTheyWereDropped) {
    openThirdLevel();
    playSteps(step::kFirstOpener);
    // Filled in tool order from 4 to 6, so a tool's place is found at index tool - 4, for example
    // 2 for tool 6.
    std::vector<engine::Vec2> dropped;
    for (int tool = 4; tool <= 6; ++tool) {
        const std::string button = "btn" + std::to_string(tool);
        perform(thirdLevelSteps()[gametest::toolStep(tool)].gesture);
        dropped.push_back(positionOf(button));
        // Without this check, tools that had gone home at once would pass the comparison below
        // just as well.
        EXPECT_NE(dropped.back(), kToolHomes[tool]) << tool;
        // Waits until the step list says the next gesture is answered, plus 0.04 s, which is a
        // little more than one frame.
        advance(thirdLevelSteps()[gametest::toolStep(tool)].readyAfter + 0.04);
    }
    advance(2);
    for (int tool = 4; tool <= 6; ++tool) {
        const std::string button = "btn" + std::to_string(tool);
        EXPECT_TRUE(shown(button)) << tool;
        EXPECT_EQ(positionOf(button), dropped[static_cast<std::size_t>(tool - 4)]) << tool;
    }
}

TEST_F(LevelThreeStages, TheHeartbeatBarStaysEmptyUntilTheMonitorThenFillsOnceASecondAndStopsHidden) {
    openThirdLevel();
    const auto* bar = dynamic_cast<const engine::ProgressBar*>(node("heartbeatBar"));
    ASSERT_NE(bar, nullptr);
    playSteps(step::kMonitor);
    // The bar is on the scene from the start, so its emptiness is judged by its percentage and not
    // by whether the node exists.
    EXPECT_EQ(bar->percentage(), 0.0f) << "nothing shows before the monitor step";
    perform(thirdLevelSteps()[step::kMonitor].gesture);
    expectHeartBarBeatsFor("heartbeatBar", 5);
}

TEST_F(LevelThreeStages, TheStethoscopeComesBackToTheTrayAfterItsFiveSeconds) {
    openThirdLevel();
    playSteps(step::kStethoscope);
    perform(thirdLevelSteps()[step::kStethoscope].gesture);
    // The tool is put back at its home right away but stays hidden; for five seconds item2 is
    // shown in its place, and then the two swap.
    EXPECT_EQ(positionOf("btn2"), kToolHomes[2]);
    advance(5 - kFrame);
    EXPECT_FALSE(shown("btn2"));
    EXPECT_TRUE(shown("item2"));
    advance(2 * kFrame);
    EXPECT_TRUE(shown("btn2"));
    EXPECT_FALSE(shown("item2"));
}

// --- leaving by the home button

struct Leaving {
    // A moment to leave at and whether the unlock has been written by then. A negative intoTheMask
    // means that the mask is not dropped at all.
    const char* what;
    std::size_t played;
    double intoTheMask;  // seconds after the mask's drop; < 0: before it
    bool unlocked;
};
void PrintTo(const Leaving& l, std::ostream* os) {
    *os << l.what;
}

class LevelThreeHome : public LevelThreeStages, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LevelThreeHome, KeepsTheNextLevelOpenOnlyOnceUnlock3IsWritten) {
    const Leaving& l = GetParam();
    openThirdLevel();
    playSteps(l.played);
    if (l.intoTheMask >= 0) {
        perform(thirdLevelSteps()[step::kMask].gesture);
        advance(l.intoTheMask);
    }
    const std::size_t from = mark();
    ASSERT_TRUE(tap("homeButton"));
    // The sizes are asserted before front() is used, as front() of an empty vector is undefined.
    const auto stopped = linesSince(from, gametest::stopEffectsLine());
    const auto selection = linesSince(from, soundLine(kSelectionSound));
    ASSERT_EQ(stopped.size(), 1u);
    ASSERT_EQ(selection.size(), 1u);
    const auto& lines = traceLines();
    // Both searches run over the same trace, so the smaller iterator is the line written earlier.
    EXPECT_LT(std::find(lines.begin(), lines.end(), stopped.front()),
              std::find(lines.begin(), lines.end(), selection.front()))
        << "the effects stop before the selection sound plays";
    EXPECT_EQ(countSince(from, {traceEvent("toJava"), "loadAdMobInterstitial"}), 0u);
    EXPECT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
    // Long enough for each pending step of the level to have come due. Leaving at 4.9 s, a
    // surviving callback would write Unlock3 a tenth of a second later, and the checks below would
    // see it.
    advance(10);
    EXPECT_EQ(unlockWrites(), l.unlocked ? 1u : 0u);
    EXPECT_EQ(store().getBool("Unlock3"), l.unlocked);
    EXPECT_EQ(countSince(from, {traceEvent("anim"), "CompletionComing"}), 0u) << "the pending steps died";
    ASSERT_NE(node("lock3"), nullptr);
    // The lock on the selection scene is the reverse of the stored flag: it shows as long as the
    // fourth level is closed.
    EXPECT_EQ(node("lock3")->isVisible(), !l.unlocked);
}

// The unlock is due 5 s after the mask's drop, so 4.9 and 5.1 stand just before and just after it.
INSTANTIATE_TEST_SUITE_P(Moments, LevelThreeHome,
                         ::testing::Values(Leaving{"at the first tool", step::kCuff, -1, false},
                                           Leaving{"in the close-up", step::kFirstGerm + 2, -1, false},
                                           Leaving{"under the gas mask", step::kMask, 4.9, false},
                                           Leaving{"once the mask is off", step::kMask, 5.1, true}));

// --- a level without its files

using LevelThreeWithoutFiles = gametest::LevelWithoutFiles;

TEST_F(LevelThreeWithoutFiles, OpensLogsWhatIsMissingAndPlaysOn) {
    // Takes the function that creates the scene rather than a finished scene, so the fixture
    // decides when the level is built.
    runAndTouchAllOver(&GamePlaySceneThird::createScene);
    ASSERT_NE(director().runningScene(), nullptr);
    // Checked before front() is used below, and it also tells a level that lacks its pictures from
    // one that was not built at all.
    ASSERT_FALSE(director().runningScene()->children().empty()) << "the level's layer was built";
    EXPECT_EQ(director().runningScene()->children().front()->name(), "GamePlaySceneThird");
    for (const char* file : {"ZareziRizoInjuries.csb", "StoryBg.csb", "CompletionEffect.csb"})
        EXPECT_FALSE(traceWith({traceEvent("log"), file}).empty()) << file << " is missing, and said so";
    EXPECT_EQ(traceWith({traceEvent("anim")}).size(), 0u) << "no timeline without its file";
}

// Made before the engine has a view, the layer cannot be set up: the level
// is not built and its scene stays empty, which still runs and takes touches.
using LevelThreeWithoutAView = testsupport::HeadlessEngine;

TEST_F(LevelThreeWithoutAView, IsNotBuiltAndItsEmptySceneRunsOn) {
    // The whole test rests on there being no view; with one, the layer could be set up and the
    // empty scene below would not come about.
    ASSERT_EQ(director().view(), nullptr);
    const auto scene = GamePlaySceneThird::createScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->children().empty());
    // Asks for the layer directly as well: create reports the failed set-up with a null pointer,
    // which fits the scene above being left without children.
    EXPECT_EQ(GamePlaySceneThird::create(scene->physicsWorld()), nullptr);
    director().runWithScene(scene);
    auto& events = director().events();
    // The first point is where the home button sits in a level that was built and the last is
    // where the tweezers rest, so the touches go where something would normally answer.
    for (const engine::Vec2 at : {engine::Vec2{60, 550}, engine::Vec2{480, 320}, kTweezersRest}) {
        events.dispatchTouch(engine::TouchPhase::Began, 1, at);
        events.dispatchTouch(engine::TouchPhase::Moved, 1, kNowhere);
        events.dispatchTouch(engine::TouchPhase::Ended, 1, kNowhere);
        director().advanceSeconds(1);
    }
    // The same scene still runs after the touches and three seconds: nothing replaced it or ended
    // it.
    EXPECT_EQ(director().runningScene(), scene.get());
}

}  // namespace
