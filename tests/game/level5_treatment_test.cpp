/*
 * Tests the rules of level 5 that a straight run through the steps does not reach: drops outside
 * the target, cancelled touches, interrupted cleanings, gestures made too early, extra taps,
 * leaving midway and missing files. Most tests play the steps table up to the gesture of interest,
 * take a mark in the trace, act, and count the lines added since that mark. Whether a step fired
 * is judged by the last line it plays at once. The final test does without the level fixture and
 * starts the scene directly on an engine that finds no resources.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/levels/GamePlaySceneFive.h"
#include "tests/game/level5_steps.h"
#include "tests/support/headless_engine.h"

namespace {

using gametest::animLine;
using gametest::FifthLevelFixture;
using gametest::kCleaningMoves;
using gametest::kFifthCloseUp;
using gametest::kFifthGirl;
using gametest::kFifthScene;
using gametest::kSelectionSound;
using gametest::pauseLine;
using gametest::soundLine;
using gametest::traceEvent;
using gametest::TraceLine;
namespace step = gametest::fifthstep;

// Far from every zone, the close-up, the tray and the plaster choices.
const engine::Vec2 kNowhere{880, 600};

// A trace line that matches only when all three parts are present, so stops of other particle
// systems are not counted.
const TraceLine kTrailStops{traceEvent("particle"), "\"node\":\"dragTrail\"", "\"op\":\"stop\""};

class LevelFiveTreatment : public FifthLevelFixture {
protected:
    // The index is not checked, so k must be below the table's eighteen entries. The reference
    // points into the shared table and stays valid.
    const gametest::FifthLevelStep& stepAt(std::size_t k) const { return gametest::fifthLevelSteps()[k]; }
    // The line a gesture's step is known by: the last it plays at once.
    const TraceLine& signature(std::size_t k) const { return stepAt(k).atOnce.back(); }
    // Counts the calls to Java that ask for an interstitial.
    std::size_t interstitialsSince(std::size_t from) const {
        return countSince(from, {traceEvent("toJava"), "loadAdMobInterstitial"});
    }
};

// --- drops outside

struct DropOutside {
    // Index of the gesture that is tried and missed; the ones before it are played normally.
    std::size_t step;
    const char* node;
    // The highlight that loops again half a second after the drop; none for
    // the needle, which pulses instead.
    std::optional<TraceLine> highlight;
    // The touch is cancelled instead of lifted, as when a call comes in.
    bool cancelled = false;
};
void PrintTo(const DropOutside& drop, std::ostream* os) {
    *os << drop.node << (drop.cancelled ? " cancelled" : "");
}

class LevelFiveDropOutside : public LevelFiveTreatment, public ::testing::WithParamInterface<DropOutside> {};

// Picks the thing up, lets go of it far from its target and follows the next half second: home and
// hand at once, the highlight or pulse only later. The real gesture then has to work, which shows
// that a miss leaves the step open.
TEST_P(LevelFiveDropOutside, GoesHomeAtOnceWaitsAgainHalfASecondLaterAndTheRetryLands) {
    const DropOutside& drop = GetParam();
    openFifthLevelForPlay();
    playSteps(drop.step);
    const engine::Vec2 home = positionOf(drop.node);

    // The last argument leaves the finger down, so the state during the drag can be checked before
    // the touch is lifted or cancelled below.
    drag(centreOf(drop.node), kNowhere, 8, false);
    EXPECT_TRUE(shown("HandPointerBg")) << "a pick shows the hand";
    EXPECT_NE(positionOf(drop.node), home);
    // The mark and the clock are both taken before the release, so the trail's stop is counted and
    // the delay of the highlight is measured from the release itself.
    const std::size_t released = mark();
    const double at = sinceEntered();
    if (drop.cancelled)
        input().cancel(kNowhere);
    else
        input().up(kNowhere);
    EXPECT_EQ(positionOf(drop.node), home);
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_EQ(countSince(released, kTrailStops), 1u);
    EXPECT_EQ(countSince(released, signature(drop.step)), 0u);

    const engine::Node* dropped = node(drop.node);
    // Stops one frame short of the half second, when nothing may have restarted yet. The two
    // frames added further down lead to one frame past it, so the restart is pinned to within a
    // frame on either side.
    advance(0.5 - kFrame);
    if (drop.highlight) {
        EXPECT_EQ(countSince(released, *drop.highlight), 0u);
    } else {
        EXPECT_EQ(dropped->runningActionCount(), 0u) << "still";
    }
    advance(2 * kFrame);
    if (drop.highlight) {
        EXPECT_NEAR(when(*drop.highlight, released) - at, 0.5, kFrame);
    } else {
        EXPECT_GE(dropped->runningActionCount(), 1u) << "the needle pulses again";
    }

    const std::size_t retry = mark();
    perform(stepAt(drop.step).gesture);
    EXPECT_EQ(countSince(retry, signature(drop.step)), 1u) << "the step fires on the second try";
}

// Tool btnK goes with highlight btnAniK. The last three rows repeat a tool, a close-up item and
// the needle with a cancelled touch, which must behave just like a lifted one.
INSTANTIATE_TEST_SUITE_P(
    ToolsItemsAndNeedle, LevelFiveDropOutside,
    ::testing::Values(DropOutside{step::kCotton, "btn0", animLine(kFifthScene, "btnAni0", true)},
                      DropOutside{step::kXray, "btn1", animLine(kFifthScene, "btnAni1", true)},
                      DropOutside{step::kSwab, "btn2", animLine(kFifthScene, "btnAni2", true)},
                      DropOutside{step::kScalpel, "btn3", animLine(kFifthScene, "btnAni3", true)},
                      DropOutside{step::kFirstScissors, "btn4", animLine(kFifthScene, "btnAni4", true)},
                      DropOutside{step::kSecondScissors, "btn5", animLine(kFifthScene, "btnAni5", true)},
                      DropOutside{step::kClamp, "bonejoiningBg/item0", animLine(kFifthCloseUp, "itemAni0", true)},
                      DropOutside{step::kStrip, "bonejoiningBg/item1", animLine(kFifthCloseUp, "itemAni1", true)},
                      DropOutside{step::kFirstStitch, "needle", std::nullopt},
                      DropOutside{step::kXray, "btn1", animLine(kFifthScene, "btnAni1", true), true},
                      DropOutside{step::kStrip, "bonejoiningBg/item1", animLine(kFifthCloseUp, "itemAni1", true), true},
                      DropOutside{step::kFirstStitch, "needle", std::nullopt, true}));

// --- what a hit leaves behind

struct AfterTheHit {
    std::size_t step;
    const char* node;
    // True if the thing is back at its starting position after the hit, false if it must be
    // somewhere else.
    bool sentHome;
    // The node's own visible flag after the hit, whatever its parents show.
    bool shown;
    // A tool's or the needle's hit stops the drag trail; the close-up's
    // items leave it to the touch up.
    bool trailStops;
};
void PrintTo(const AfterTheHit& hit, std::ostream* os) {
    *os << hit.node;
}

class LevelFiveAfterTheHit : public LevelFiveTreatment, public ::testing::WithParamInterface<AfterTheHit> {};

// Drags onto the target without lifting, so the effects of the hit and those of the touch up can
// be told apart.
TEST_P(LevelFiveAfterTheHit, TheDraggedThingEndsWhereItsStepPutsItAndTheTrailAsTheStepSays) {
    const AfterTheHit& hit = GetParam();
    openFifthLevelForPlay();
    playSteps(hit.step);
    const engine::Vec2 home = positionOf(hit.node);
    const gametest::StepGesture& gesture = stepAt(hit.step).gesture;
    const std::size_t picked = mark();
    dragNode(gesture.node, gesture.onto, 8, false);
    // An ASSERT, because without a hit the position and trail checks below would say nothing about
    // the step.
    ASSERT_EQ(countSince(picked, signature(hit.step)), 1u) << "the step fired";
    EXPECT_EQ(countSince(picked, kTrailStops), hit.trailStops ? 1u : 0u) << "at the hit";
    const engine::Vec2 held = centreOf(gesture.onto);
    input().up(held);
    // The count runs from the pick, so it includes a stop at the hit: the x-ray goes from 1 to 2,
    // the clamp from 0 to 1.
    EXPECT_EQ(countSince(picked, kTrailStops), hit.trailStops ? 2u : 1u) << "the touch up stops it";
    if (hit.sentHome) {
        EXPECT_EQ(positionOf(hit.node), home);
    } else {
        EXPECT_NE(positionOf(hit.node), home);
    }
    // Asks the node itself instead of using shown(), so the result does not depend on whether the
    // close-up around an item is visible.
    EXPECT_EQ(node(hit.node)->isVisible(), hit.shown);
}

INSTANTIATE_TEST_SUITE_P(
    EachDrag, LevelFiveAfterTheHit,
    ::testing::Values(AfterTheHit{step::kXray, "btn1", true, false, true},
                      AfterTheHit{step::kScalpel, "btn3", false, false, true},
                      AfterTheHit{step::kFirstScissors, "btn4", false, true, true},
                      AfterTheHit{step::kSecondScissors, "btn5", false, true, true},
                      AfterTheHit{step::kClamp, "bonejoiningBg/item0", false, false, false},
                      AfterTheHit{step::kStrip, "bonejoiningBg/item1", false, false, false},
                      AfterTheHit{step::kFirstStitch, "needle", true, false, true}));

// The face depends on holding the cotton and not on rubbing: the touch down alone starts Expe2,
// and the touch up brings Expe1 back although the single move went straight to a point away from
// the wound.
TEST_F(LevelFiveTreatment, HoldingTheCottonHurtsAndLettingGoCalmsHerEvenWithoutAHit) {
    openFifthLevelForPlay();
    const std::size_t from = mark();
    input().down(centreOf("btn0"));
    EXPECT_EQ(countSince(from, pauseLine(kFifthGirl, 260)), 1u);
    EXPECT_EQ(countSince(from, animLine(kFifthGirl, "Expe2", true)), 1u);
    input().move(kNowhere);
    const std::size_t released = mark();
    input().up(kNowhere);
    EXPECT_EQ(countSince(released, pauseLine(kFifthGirl, 355)), 1u);
    EXPECT_EQ(countSince(released, animLine(kFifthGirl, "Expe1", true)), 1u);
}

// --- the cleanings

struct Cleaning {
    // Index of the cleaning's step in the table.
    std::size_t step;
    const char* tool;
    const char* zone;
    // The node that loses opacity. For the cotton it is the zone itself, dummy0; for the swab it
    // is item2, while the rubbing happens over dummy2.
    const char* fading;
    const char* rising;  // null: nothing rises
};
void PrintTo(const Cleaning& c, std::ostream* os) {
    *os << c.tool;
}

class LevelFiveCleaning : public LevelFiveTreatment, public ::testing::WithParamInterface<Cleaning> {};

// The move that takes the opacity under 21 only shows it; the next one ends
// the step, also when it comes in a later drag.
TEST_P(LevelFiveCleaning, KeepsItsProgressAcrossDropsAndEndsOnTheMoveAfterTheMark) {
    const Cleaning& c = GetParam();
    openFifthLevelForPlay();
    playSteps(c.step);
    const engine::Vec2 home = positionOf(c.tool);
    const std::size_t rubbing = mark();
    // With 118 of the 119 moves made, the fading node is at 255 - 236 = 19, already below the mark
    // of 21, and a rising one is at 236. The step must still be open at this point.
    rubOver(c.tool, c.zone, kCleaningMoves - 1);
    EXPECT_EQ(opacityOf(c.fading), 255 - 2 * (kCleaningMoves - 1));
    if (c.rising) {
        EXPECT_EQ(opacityOf(c.rising), 2 * (kCleaningMoves - 1));
    }
    EXPECT_EQ(countSince(rubbing, soundLine("sounds/cleaning-blood.mp3")), 2u) << "at the 40th and 80th move";
    input().up(kNowhere);
    EXPECT_EQ(countSince(rubbing, gametest::particleStartLine("explosionBurst")), 0u);
    EXPECT_EQ(opacityOf(c.fading), 255 - 2 * (kCleaningMoves - 1)) << "a drop keeps the progress";
    // Longer than the half second a dropped tool needs before it can be picked again.
    advance(0.6);

    const std::size_t from = mark();
    // One more move in a new drag is enough. It sets the end values instead of taking another step
    // of 2: from 19 to 0, and from 236 to 255 for the rising node.
    rubOver(c.tool, c.zone, 1);
    EXPECT_EQ(countSince(from, gametest::particleStartLine("explosionBurst")), 1u);
    EXPECT_EQ(opacityOf(c.fading), 0);
    if (c.rising) {
        EXPECT_EQ(opacityOf(c.rising), 255);
    }
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_EQ(positionOf(c.tool), home);
    // Only ends the touch that rubOver left down; the tool has already gone home while the finger
    // was on it.
    input().up(centreOf(c.zone));
}

INSTANTIATE_TEST_SUITE_P(MudAndBlood, LevelFiveCleaning,
                         ::testing::Values(Cleaning{step::kCotton, "btn0", "dummy0", "dummy0", nullptr},
                                           Cleaning{step::kSwab, "btn2", "dummy2", "item2", "item3"}));

// --- nothing early

class LevelFiveEarly : public LevelFiveTreatment, public ::testing::WithParamInterface<std::size_t> {};

// Made a little before its step is offered, a gesture does nothing; made
// once it is offered, it lands.
TEST_P(LevelFiveEarly, AGestureBeforeItsStepIsOfferedDoesNothing) {
    // Must be at least 1, since the test works with step k - 1 and an unsigned 0 would wrap
    // around.
    const std::size_t k = GetParam();
    openFifthLevelForPlay();
    playSteps(k - 1);
    // The previous gesture is made by hand because playSteps would wait until it is answered. This
    // way the wait can stop 0.1 s before step k is due.
    perform(stepAt(k - 1).gesture);
    advance(stepAt(k - 1).readyAfter - 0.1);
    const std::size_t early = mark();
    perform(stepAt(k).gesture);
    EXPECT_EQ(countSince(early, signature(k)), 0u);
    EXPECT_EQ(countSince(early, soundLine(kSelectionSound)), 0u);
    // Moves from a tenth of a second before the offer to a tenth after it, so the same gesture
    // must now land.
    advance(0.2);
    const std::size_t offered = mark();
    perform(stepAt(k).gesture);
    EXPECT_EQ(countSince(offered, signature(k)), 1u);
}

// The plaster choice does not fit this scheme: the box before it is ready after 0 s, so there is
// no time in which a choice could come early. The second bone tap and the second stitch cover
// steps that follow one of their own kind.
INSTANTIATE_TEST_SUITE_P(EachKindOfStep, LevelFiveEarly,
                         ::testing::Values(step::kXray, step::kScalpel, step::kCut, step::kFirstScissors,
                                           step::kClamp, step::kFirstBoneTap + 1, step::kStrip,
                                           step::kFirstStitch, step::kFirstStitch + 1, step::kPlasterBox));

// At 0.9 s the first tool is not offered yet. A full drag of the cotton must leave it home and the
// mud at 255, and a tap where a hidden plaster choice lies must stay silent.
TEST_F(LevelFiveTreatment, NothingButTheHomeButtonAnswersInTheFirstSecond) {
    openFifthLevel();
    advanceTo(0.9);
    const std::size_t from = mark();
    const engine::Vec2 home = positionOf("btn0");
    drag(centreOf("btn0"), centreOf("dummy0"));
    tapAt(centreOf("plastergrid/btn0"));
    EXPECT_EQ(countSince(from, soundLine(kSelectionSound)), 0u);
    EXPECT_EQ(positionOf("btn0"), home);
    EXPECT_EQ(opacityOf("dummy0"), 255);
}

// --- taps

TEST_F(LevelFiveTreatment, TheBoneIsTappedThreeTimesWithoutTheSelectionSoundAndNotAFourth) {
    openFifthLevelForPlay();
    // Plays ten gestures, the last two of them bone taps, so the next tap is the third.
    playSteps(step::kFirstBoneTap + 2);
    const std::size_t third = mark();
    ASSERT_TRUE(tap("Scissor"));
    EXPECT_EQ(soundsSince(third), std::vector<std::string>{"sounds/bone-fine.mp3"});
    EXPECT_EQ(countSince(third, animLine(kFifthCloseUp, "BoneJoin2", false)), 1u);
    // After the first two taps the hand returns within 1 s; waiting a little longer shows that it
    // does not after the third.
    advance(1.1);
    EXPECT_FALSE(shown("HandPointerBg")) << "no fourth tap is offered";
    const std::size_t fourth = mark();
    ASSERT_TRUE(tap("Scissor"));
    // The name is given without its number, so a replay of any of the three joins would be
    // counted.
    EXPECT_EQ(countSince(fourth, {traceEvent("anim"), "BoneJoin"}), 0u);
    EXPECT_TRUE(soundsSince(fourth).empty());
}

TEST_F(LevelFiveTreatment, BothScissorsStayWhereTheyWereDropped) {
    openFifthLevelForPlay();
    playSteps(step::kFirstScissors);
    // The order matters: the second scissors are accepted only after the first are placed, and the
    // wait at the end of the first round covers the 1 s until then.
    for (const char* tool : {"btn4", "btn5"}) {
        SCOPED_TRACE(tool);
        const engine::Vec2 home = positionOf(tool);
        // Comparing with a std::string compares the characters; two plain char pointers would
        // compare addresses.
        drag(centreOf(tool), centreOf(tool == std::string("btn4") ? "dummy4" : "dummy5"));
        const engine::Vec2 dropped = positionOf(tool);
        EXPECT_NE(dropped, home);
        // A missed tool goes home at once, so a position unchanged after more than a second shows
        // that the hit leaves the scissors in place for good.
        advance(1.1);
        EXPECT_EQ(positionOf(tool), dropped);
        EXPECT_TRUE(node(tool)->isVisible());
    }
}

// --- the plaster panel and its choices

TEST_F(LevelFiveTreatment, ThePlasterBoxOpensTheChoicesInsteadOfBeingDragged) {
    openFifthLevelForPlay();
    playSteps(step::kPlasterBox);
    const engine::Vec2 box = positionOf("btn6");
    const std::size_t from = mark();
    input().down(centreOf("btn6"));
    input().move(centreOf("stitchNeedle"));
    EXPECT_EQ(positionOf("btn6"), box) << "not dragged";
    EXPECT_EQ(countSince(from, gametest::particleStartLine("dragTrail")), 0u);
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_FALSE(shown("btn6"));
    EXPECT_TRUE(shown("plastergrid"));
    // Opening the panel plays the selection sound once, and a choice taken by the same touch would
    // play it a second time.
    EXPECT_EQ(countSince(from, soundLine(kSelectionSound)), 1u) << "no choice under the box";
    input().up(centreOf("stitchNeedle"));
    const std::size_t again = mark();
    // The box is hidden by now, but its old place is touched again to show that it does not react
    // a second time.
    input().down(box);
    input().up(box);
    EXPECT_EQ(countSince(again, soundLine(kSelectionSound)), 0u) << "the box answers once";
}

// The tap that opens the choices goes on to them: a choice under the box
// is taken by the same touch.
TEST_F(LevelFiveTreatment, AChoiceUnderThePlasterBoxIsTakenByTheTapThatOpensThem) {
    openFifthLevelForPlay();
    playSteps(step::kPlasterBox);
    engine::Node* grid = node("plastergrid");
    ASSERT_NE(grid, nullptr);
    const engine::Vec2 box = positionOf("btn6");
    // Moves the panel so that its btn1 lies exactly on the box: the panel's position plus the
    // button's offset gives the box's position again.
    grid->setPosition(box - positionOf("plastergrid/btn1"));
    // One tap has to do both things, so afterwards the panel is closed again and the plaster
    // shows. Choice 1 gives picture 2.png.
    ASSERT_TRUE(tap("btn6"));
    EXPECT_FALSE(shown("plastergrid"));
    EXPECT_TRUE(shown("AppledPluster"));
    const auto* plaster = dynamic_cast<const engine::Sprite*>(node("AppledPluster"));
    ASSERT_NE(plaster, nullptr);
    EXPECT_EQ(plaster->pictureFile(), "AppliedPlaster/2.png");
}

TEST_F(LevelFiveTreatment, ASecondPlasterAfterTheChoiceDoesNothing) {
    openFifthLevelForPlay();
    // Plays all eighteen gestures, so the choice is made and the key is written before the extra
    // taps.
    playSteps(step::kPlasterChoice + 1);
    const auto* plaster = dynamic_cast<const engine::Sprite*>(node("AppledPluster"));
    ASSERT_NE(plaster, nullptr);
    // Tries the place of each of the five choices, including btn2, the one already taken. A tap
    // that was accepted would be heard, change the picture or write the key again.
    for (int j = 0; j < 5; ++j) {
        const std::size_t from = mark();
        tapAt(centreOf("plastergrid/btn" + std::to_string(j)));
        EXPECT_TRUE(soundsSince(from).empty()) << j;
    }
    EXPECT_EQ(plaster->pictureFile(), "AppliedPlaster/3.png");
    EXPECT_EQ(unlockWrites(), 1u);
}

// The choices are tested in the panel's own space with the point on the
// screen, so they answer where they are drawn while the level is squeezed
// for a banner, and not where they would be drawn without it.
TEST_F(LevelFiveTreatment, APlasterAnswersWhereItIsDrawnUnderABannerSqueeze) {
    openFifthLevelForPlay(onScreen(960, 640, 240));
    // Without a real squeeze the two points compared below would be the same and the test would
    // prove nothing.
    ASSERT_LT(node("GamePlaySceneFive")->scaleY(), 1.0f);
    playSteps(step::kPlasterBox);
    ASSERT_TRUE(tap("btn6"));
    const engine::Vec2 drawn = centreOf("plastergrid/btn2");
    // Adds up the local positions and leaves out the level's scale, which gives the place the
    // button would have without a banner.
    const engine::Vec2 unsqueezed =
        positionOf("plastergrid") + positionOf("plastergrid/btn2");  // the layer's own point
    // The two points must be far enough apart that a tap on one does not also hit the other.
    ASSERT_GT(std::abs(drawn.y - unsqueezed.y), 50.0f) << "the squeeze moves the strip";
    const std::size_t missed = mark();
    // The wrong place is tried first, while the panel is still open; a successful choice would
    // close it and make a later miss meaningless.
    tapAt(unsqueezed);
    EXPECT_TRUE(soundsSince(missed).empty());
    EXPECT_TRUE(shown("plastergrid"));
    tapAt(drawn);
    EXPECT_FALSE(shown("plastergrid"));
    const auto* plaster = dynamic_cast<const engine::Sprite*>(node("AppledPluster"));
    ASSERT_NE(plaster, nullptr);
    EXPECT_EQ(plaster->pictureFile(), "AppliedPlaster/3.png");
}

// --- leaving by the home button

struct LeaveAt {
    const char* when;
    // At least 1, since the last of these gestures is made separately.
    std::size_t played;   // gestures made before
    double afterLast;     // seconds after the last of them
    // Whether Unlock5 is already in the store when the player leaves. The table writes it 1 s
    // after the choice, so 0.5 s is too early and 1.5 s is late enough.
    bool keyKept;
};
void PrintTo(const LeaveAt& leave, std::ostream* os) {
    *os << leave.when;
}

class LevelFiveHome : public LevelFiveTreatment, public ::testing::WithParamInterface<LeaveAt> {};

// Leaves at a chosen moment and checks that nothing scheduled by the level still happens in level
// selection, neither the key nor the completion card.
TEST_P(LevelFiveHome, LeavesForLevelSelectionAndOnlyKeepsTheKeyOnceWritten) {
    const LeaveAt& leave = GetParam();
    openFifthLevelForPlay();
    playSteps(leave.played - 1);
    // Made outside playSteps so that afterLast counts from this gesture and not from the end of
    // its answer.
    perform(stepAt(leave.played - 1).gesture);
    advance(leave.afterLast);
    const std::size_t from = mark();
    ASSERT_TRUE(tap("homeButton"));
    const auto stopped = linesSince(from, gametest::stopEffectsLine());
    const auto sounds = soundsSince(from);
    ASSERT_EQ(stopped.size(), 1u);
    ASSERT_FALSE(sounds.empty());
    // Only the first sound is compared, since level selection may add sounds of its own later.
    EXPECT_EQ(sounds.front(), kSelectionSound);
    // Leaving early must not ask for an interstitial, unlike the okay button after a finished
    // level.
    EXPECT_EQ(interstitialsSince(from), 0u);
    ASSERT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
    // Long enough for leftovers to show up. When the player leaves 0.5 s after the choice, the key
    // would be due 0.5 s later and the completion card's two animations 1.5 s and 2.5 s later.
    advance(3);
    EXPECT_EQ(store().getBool("Unlock5"), leave.keyKept);
    EXPECT_EQ(unlockWrites(), leave.keyKept ? 1u : 0u);
    EXPECT_EQ(countSince(from, {traceEvent("anim"), "CompletionEffect.csb"}), 0u) << "the steps died with the level";
    ASSERT_NE(node("lock5"), nullptr);
    // The lock of the sixth level must agree with the store: it is visible exactly when the key
    // was not written.
    EXPECT_EQ(node("lock5")->isVisible(), !leave.keyKept);
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAndAfterTheKey, LevelFiveHome,
    ::testing::Values(LeaveAt{"during the x-ray", step::kXray + 1, 0.5, false},
                      LeaveAt{"in the close-up", step::kClamp + 1, 0.5, false},
                      LeaveAt{"half a second after the choice", step::kPlasterChoice + 1, 0.5, false},
                      LeaveAt{"a second and a half after the choice", step::kPlasterChoice + 1, 1.5, true}));

// --- the touch spark

TEST_F(LevelFiveTreatment, TheTouchSparkJumpsToTheFingerAndStopsOnEveryMove) {
    openFifthLevelForPlay();
    const engine::Vec2 start{300, 560};
    const std::size_t down = mark();
    input().down(start);
    EXPECT_EQ(positionOf("touchSpark"), start);
    EXPECT_EQ(countSince(down, gametest::particleStartLine("touchSpark")), 1u);
    for (const engine::Vec2 to : {engine::Vec2{340, 540}, engine::Vec2{420, 500}, engine::Vec2{500, 470}}) {
        const std::size_t moved = mark();
        input().move(to);
        EXPECT_EQ(positionOf("touchSpark"), to);
        EXPECT_EQ(countSince(moved, {traceEvent("particle"), "\"node\":\"touchSpark\"", "\"op\":\"stop\""}), 1u);
        EXPECT_EQ(countSince(moved, gametest::particleStartLine("touchSpark")), 0u);
    }
    input().up({500, 470});
}

// --- a level without its files

class LevelFiveWithoutFiles : public testsupport::HeadlessEngine {
protected:
    // Resources are looked up in the test's writable directory, where the game's files are not
    // found.
    std::string resourceRoot() const override { return writable().string(); }
};

// Starts the scene without going through level selection and then touches it all over for 40
// rounds of 0.5 s. These 20 s reach well past the story card's closing at 6 s, so the timed
// callbacks also run with nodes missing.
TEST_F(LevelFiveWithoutFiles, OpensLogsWhatIsMissingAndPlaysOn) {
    director().setView(engine::View::create("test"));
    director().setAnimationInterval(1.0 / 30);
    director().runWithScene(GamePlaySceneFive::createScene());
    ASSERT_EQ(director().runningScene()->children().front()->name(), "GamePlaySceneFive");
    auto& events = director().events();
    for (int round = 0; round < 40; ++round) {
        // Spreads the touches over 960 by 640 in a fixed, repeatable pattern: round 13 starts at
        // (481, 689 % 640) = (481, 49). The drags may leave that area; round 0 starts at (0, 0)
        // and ends at (40, -30).
        const engine::Vec2 at{static_cast<float>(37 * round % 960), static_cast<float>(53 * round % 640)};
        // The round number is also the touch id, so every drag is a new touch.
        events.dispatchTouch(engine::TouchPhase::Began, round, at);
        for (int move = 0; move < 5; ++move)
            events.dispatchTouch(engine::TouchPhase::Moved, round, {at.x + 10.0f * move, at.y - 6.0f * move});
        events.dispatchTouch(engine::TouchPhase::Ended, round, {at.x + 40, at.y - 30});
        director().advanceSeconds(0.5);
    }
    const auto logs = traceWith({traceEvent("log")});
    EXPECT_FALSE(logs.empty()) << "what is missing is logged";
    EXPECT_FALSE(traceWith({traceEvent("log"), "fifthScene.csb"}).empty());
    EXPECT_EQ(traceWith({traceEvent("anim")}).size(), 0u) << "no timeline without its file";
}

}  // namespace
