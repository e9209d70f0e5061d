/*
 * Probes the edges of level 2's gestures: drops outside a zone, the drag trail at a hit, gestures
 * made too early, leaving by the home button, the counted rub, the limits of the bandage wraps,
 * tools that stay put, and a run without resource files. Most tests play the shared steps table up
 * to the step in question, set a mark in the trace, act by hand and count the lines after that
 * mark. Parameter rows name steps by index, and playing that many gestures leaves the named one
 * next. Marks matter because the same lines recur within a level.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "game/levels/GamePlaySceneScond.h"
#include "tests/game/level2_steps.h"
#include "tests/support/headless_engine.h"

namespace {

using gametest::animLine;
using gametest::kBoneCloseUp2;
using gametest::kLegCloseUp;
using gametest::kScondHero;
using gametest::kScondScene;
using gametest::pauseLine;
using gametest::SecondLevelFixture;
using gametest::soundLine;
using gametest::traceEvent;
namespace step = gametest::secondstep;

// The last fixture here does not derive from SecondLevelFixture and needs this constant; in the
// other tests the fixture's own kFrame, of the same value, hides it.
constexpr double kFrame = 1.0 / 30;
// Far from every zone, both close-ups and the tray.
const engine::Vec2 kNowhere{880, 600};
const char* const kRubSound = "sounds/ice-cube-rubbing.mp3";
const char* const kWrapSound = "sounds/bandage-apply.mp3";

// --- a drop outside the zone

struct DropOutside {
    // Serves twice: as the number of gestures played first, and as the index of the gesture that
    // is retried after the failed drop.
    std::size_t step;
    const char* node;
    // Compared with the tool's position after the lift, in the same coordinates that positionOf
    // gives.
    engine::Vec2 home;
    std::string file;       // where the highlight loops while it waits
    const char* highlight;  // null: the needle, which pulses instead
};
void PrintTo(const DropOutside& d, std::ostream* os) {
    *os << d.node;
}

class LevelTwoDropOutside : public SecondLevelFixture, public ::testing::WithParamInterface<DropOutside> {};

TEST_P(LevelTwoDropOutside, GoesToItsFixedHomeAtOnceWaitsAgainHalfASecondLaterAndARetryLands) {
    const DropOutside& drop = GetParam();
    openSecondLevelForPlay();
    playSteps(drop.step);
    const bool icePack = drop.step == step::kIcePack;

    // The final false keeps the finger down, so the next checks see the tool while it is held; the
    // lift comes with expectReturnOnLift.
    drag(centreOf(drop.node), kNowhere, 8, false);
    EXPECT_TRUE(shown("HandPointerBg")) << "a pick shows the hand";
    // Checked in both directions: the star must show for btn2 and must stay hidden for each other
    // tool.
    EXPECT_EQ(shown("roundstar"), std::string(drop.node) == "btn2") << "the syringe shows where it goes";
    if (icePack) {
        EXPECT_EQ(countSince(0, pauseLine(kScondHero, 260)), 1u) << "she winces while it is held";
    }
    // The lambda tells the helper whether the tool is waiting for a pick again. With a highlight
    // that is exactly one new loop line after the given mark; the needle has no such line, so a
    // running action on its node is taken instead.
    const std::size_t lifted = expectReturnOnLift(drop.node, kNowhere, drop.home, [&](std::size_t from) {
        if (drop.highlight) return countSince(from, animLine(drop.file, drop.highlight, true)) == 1;
        return node(drop.node)->runningActionCount() > 0;
    });
    EXPECT_FALSE(shown("roundstar"));
    if (icePack) {
        // Counted from the lift, since Expe1 was already played when the level opened and a count
        // from 0 would include that.
        EXPECT_EQ(countSince(lifted, pauseLine(kScondHero, 355)), 1u);
        EXPECT_EQ(countSince(lifted, animLine(kScondHero, "Expe1", true)), 1u) << "and calms down";
    }

    const auto& again = gametest::secondLevelSteps()[drop.step];
    const std::size_t retry = mark();
    perform(again.gesture);
    // The last immediate line stands for the whole step. For the ice pack it is the burst, which
    // comes only at the end of the full rub.
    EXPECT_EQ(countSince(retry, again.atOnce.back()), 1u) << "the step fires on the second try";
}

// Bone items 0 and 2 share a home, as do 1 and 3. The needle's row is the one with a null
// highlight.
INSTANTIATE_TEST_SUITE_P(
    ToolsItemsNeedle, LevelTwoDropOutside,
    ::testing::Values(
        DropOutside{step::kIcePack, "btn0", {757.86f, 126.61f}, kScondScene, "btnAni0"},
        DropOutside{step::kXray, "btn1", {779.88f, 145.67f}, kScondScene, "btnAni1"},
        DropOutside{step::kSyringe, "btn2", {777.13f, 138.91f}, kScondScene, "btnAni2"},
        DropOutside{step::kLight, "btn3", {846.31f, 472.42f}, kScondScene, "btnAni3"},
        DropOutside{step::kCutter, "legsurgeryBg/surgeryitem0", {455.56f, 94.23f}, kLegCloseUp,
                    "surgeryitemAni0"},
        DropOutside{step::kFirstScissors, "legsurgeryBg/surgeryitem1", {475.56f, 104.71f}, kLegCloseUp,
                    "surgeryitemAni1"},
        DropOutside{step::kSecondScissors, "legsurgeryBg/surgeryitem2", {462.91f, 105.19f}, kLegCloseUp,
                    "surgeryitemAni2"},
        DropOutside{step::kFirstBoneItem, "BoneJoiningBg/item0", {455.80f, 125.23f}, kBoneCloseUp2, "itemAni0"},
        DropOutside{step::kFirstBoneItem + 1, "BoneJoiningBg/item1", {455.84f, 109.56f}, kBoneCloseUp2,
                    "itemAni1"},
        DropOutside{step::kFirstBoneItem + 2, "BoneJoiningBg/item2", {455.80f, 125.23f}, kBoneCloseUp2,
                    "itemAni2"},
        DropOutside{step::kLastBoneItem, "BoneJoiningBg/item3", {455.84f, 109.56f}, kBoneCloseUp2, "itemAni3"},
        DropOutside{step::kFirstStitch, "legsurgeryBg/surgeryitem3", {444.98f, 91.47f}, kLegCloseUp, nullptr}));

// The tray's homes are the level's own: the scene file puts the buttons
// elsewhere, and a drop sends each to its home, not back to where it was.
TEST_F(LevelTwoDropOutside, TrayToolsGoToTheirFixedHomesWhateverTheSceneFileSays) {
    openSecondLevelForPlay();
    const engine::Vec2 inFile = positionOf("btn0");
    const engine::Vec2 home{757.86f, 126.61f};
    // If the scene file had the button at its home already, the first drop could not tell a fixed
    // home from a return to the starting place.
    ASSERT_NE(inFile, home) << "the scene file must place the button elsewhere for this test";
    drag(centreOf("btn0"), kNowhere);
    EXPECT_EQ(positionOf("btn0"), home);
    // Puts the button at a third place, neither home nor the file's, so the second drop shows that
    // the pick position plays no part.
    node("btn0")->setPosition({600, 100});
    // A dropped tool waits again after half a second; 0.6 s leaves a margin before the next pick.
    advance(0.6);
    drag(centreOf("btn0"), kNowhere);
    EXPECT_EQ(positionOf("btn0"), home) << "wherever it was picked";
}

// --- the drag trail at a hit

struct TrailAtHit {
    std::size_t step;
    bool stops;  // false: it runs on with the finger until the lift
};
// Prints the step's description from the table, so a failing row can be read without looking up
// its index.
void PrintTo(const TrailAtHit& t, std::ostream* os) {
    *os << gametest::secondLevelSteps()[t.step].what << " at gesture " << t.step;
}

class LevelTwoTrail : public SecondLevelFixture, public ::testing::WithParamInterface<TrailAtHit> {
protected:
    // The node name and the operation are both needed, since bursts and stars are traced as
    // particle events too.
    std::size_t trailStops(std::size_t from) const {
        return countSince(from, {traceEvent("particle"), "\"node\":\"dragTrail\"", "\"op\":\"stop\""});
    }
};

TEST_P(LevelTwoTrail, AHitStopsTheTrailOnlyWhereItsStepSays) {
    const TrailAtHit& at = GetParam();
    openSecondLevelForPlay();
    playSteps(at.step);
    const auto& hit = gametest::secondLevelSteps()[at.step];
    const std::size_t from = mark();
    // The finger stays down at the target, which separates a stop caused by the hit from the one
    // caused by the lift.
    dragNode(hit.gesture.node, hit.gesture.onto, 8, false);
    // Has to be an ASSERT: if the step had not fired, the rows that expect no stop would pass for
    // the wrong reason.
    ASSERT_EQ(countSince(from, hit.atOnce.back()), 1u) << "the step fired";
    EXPECT_EQ(trailStops(from), at.stops ? 1u : 0u);
    // A fresh mark, because the lift writes its own stop line even where the hit has already
    // stopped the trail.
    const std::size_t lifted = mark();
    input().up(centreOf(hit.gesture.onto));
    EXPECT_EQ(trailStops(lifted), 1u) << "the lift stops it in any case";
}

// Only the bone items let the trail run on. The two needle rows are the first and the fourth
// stitch, which differ in what follows them.
INSTANTIATE_TEST_SUITE_P(
    Drags, LevelTwoTrail,
    ::testing::Values(TrailAtHit{step::kXray, true}, TrailAtHit{step::kSyringe, true},
                      TrailAtHit{step::kLight, true}, TrailAtHit{step::kCutter, true},
                      TrailAtHit{step::kFirstScissors, true}, TrailAtHit{step::kSecondScissors, true},
                      TrailAtHit{step::kFirstBoneItem, false}, TrailAtHit{step::kFirstBoneItem + 1, false},
                      TrailAtHit{step::kFirstBoneItem + 2, false}, TrailAtHit{step::kLastBoneItem, false},
                      TrailAtHit{step::kFirstStitch, true}, TrailAtHit{step::kFirstStitch + 3, true}));

// --- nothing answers before its step is offered

class LevelTwoEarly : public SecondLevelFixture {};

// Each gesture, made two frames before its step is offered, plays nothing;
// made once it is offered, it fires. This covers the taps, the close-up
// items offered one after another, a needle drag right after a stitch, the
// bandage choices in the second after the bandage tool was tapped, and each
// wrap before its roll is offered.
TEST_F(LevelTwoEarly, EachGestureIsAnsweredOnlyOnceItsStepIsOffered) {
    // Opened without the usual wait, because the first gesture too has to be tried before it is
    // offered, at 1.0 s.
    openSecondLevel();
    double waitLeft = 1.0;
    for (const auto& stage : gametest::secondLevelSteps()) {
        SCOPED_TRACE(stage.what);
        // With a wait of 2 s the early try comes at about 1.93 s and the real one, three frames
        // later, at about 2.03 s. The shortest wait in the table is 0.5 s, so the difference stays
        // positive.
        advance(waitLeft - 2 * kFrame);
        const std::size_t early = mark();
        perform(stage.gesture);
        EXPECT_EQ(countSince(early, {traceEvent("sound")}), 0u);
        EXPECT_EQ(countSince(early, {traceEvent("anim")}), 0u);
        // Needed beside the sound and animation checks: a wrap can move the roll and log its
        // position without playing anything.
        EXPECT_EQ(countSince(early, {traceEvent("log")}), 0u) << "the roll does not follow";
        advance(3 * kFrame);
        const std::size_t onTime = mark();
        perform(stage.gesture);
        EXPECT_EQ(countSince(onTime, stage.atOnce.back()), 1u);
        // Counts from the gesture that has just been answered, so an unanswered gesture would also
        // spoil the timing of the stages after it.
        waitLeft = stage.readyAfter;
    }
}

TEST_F(LevelTwoEarly, TheBandageToolPausesTheCloseUpAtOnceAndTheChoicesAnswerASecondLater) {
    openSecondLevelForPlay();
    playSteps(step::kBandageTool);
    const std::size_t tapped = mark();
    ASSERT_TRUE(tap("legsurgeryBg/surgeryitem4"));
    EXPECT_EQ(countSince(tapped, pauseLine(kLegCloseUp, 860)), 1u);
    EXPECT_FALSE(shown("legsurgeryBg/surgeryitem4"));
    // The first tap falls one frame before the full second and the next one frame after it. Both
    // go to the same button, so time is the only difference between them.
    advance(1 - kFrame);
    // The ASSERT covers the tap itself, so that the roll staying hidden is the level's answer and
    // not the result of a tap that was never made.
    ASSERT_TRUE(tap("bandageGrid/btn4"));
    EXPECT_FALSE(shown("bandaheRole")) << "no choice answers yet";
    advance(2 * kFrame);
    ASSERT_TRUE(tap("bandageGrid/btn4"));
    EXPECT_TRUE(shown("bandaheRole"));
    EXPECT_FALSE(shown("bandageGrid"));
}

// --- the home button

struct HomeAt {
    const char* what;
    std::size_t played;  // gestures made, each once answered
    // A negative value means no further gesture: home is pressed right after the played steps.
    double afterLast;    // then the next gesture, and this long after it
    bool unlocked;
};
void PrintTo(const HomeAt& h, std::ostream* os) {
    *os << h.what;
}

class LevelTwoHome : public SecondLevelFixture, public ::testing::WithParamInterface<HomeAt> {};

TEST_P(LevelTwoHome, LeavesAtOnceAndStoresTheUnlockOnlyOnceItIsWritten) {
    const HomeAt& at = GetParam();
    openSecondLevelForPlay();
    playSteps(at.played);
    if (at.afterLast >= 0) {
        // Steps 0 to played - 1 are done, so index played is the next one due. It is made without
        // waiting for its later effects, which lets home interrupt them.
        perform(gametest::secondLevelSteps()[at.played].gesture);
        advance(at.afterLast);
    }
    expectHomeLeaves("Unlock2", at.unlocked, "lock2");
}

// The last two rows lie 0.1 s either side of the store write, which the steps table expects 2 s
// after the second wrap.
INSTANTIATE_TEST_SUITE_P(Moments, LevelTwoHome,
                         ::testing::Values(HomeAt{"in the intro", 0, -1, false},
                                           HomeAt{"in the bone close-up", step::kFirstBoneItem, -1, false},
                                           HomeAt{"just before the unlock", step::kSecondWrap, 1.9, false},
                                           HomeAt{"just after the unlock", step::kSecondWrap, 2.1, true}));

// --- the swelling, rubbed away

class LevelTwoRub : public SecondLevelFixture {
protected:
    // The burst is the visible end of the rub, so counting it shows whether and how often the rub
    // was completed.
    std::size_t bursts(std::size_t from) const {
        return countSince(from, gametest::particleStartLine("explosionBurst"));
    }
    // One move of the held ice pack over the swelling, swaying by two points.
    void rubOnce(int move) {
        // Odd moves go 2 points to the right and even ones to the centre, so calls with
        // alternating parity never send the same position twice running.
        const engine::Vec2 over = centreOf("dummy0");
        input().move({over.x + static_cast<float>(move % 2) * 2, over.y});
    }
};

TEST_F(LevelTwoRub, EveryFortiethMoveSoundsAndTheMoveAfterTheTwoHundredAndThirtyFifthEndsIt) {
    openSecondLevelForPlay();
    const std::size_t from = mark();
    input().down(centreOf("btn0"));
    std::vector<int> soundedAt;
    // Stops one move short of the end: 235 moves take the opacity from 255 to 20 and nothing has
    // finished yet.
    for (int move = 1; move <= gametest::kSwellingMoves - 1; ++move) {
        const std::size_t before = mark();
        rubOnce(move);
        if (countSince(before, soundLine(kRubSound)) > 0) soundedAt.push_back(move);
    }
    // Sounds come at multiples of 40. The next would be 240, but the rub is over at move 236.
    EXPECT_EQ(soundedAt, (std::vector<int>{40, 80, 120, 160, 200}));
    EXPECT_EQ(opacityOf("dummy0"), 20);
    EXPECT_EQ(bursts(from), 0u);
    EXPECT_TRUE(shown("HandPointerBg")) << "still in the hand";

    const std::size_t last = mark();
    // This is move 236. The argument only sets the sway: 0 differs from the position of move 235,
    // which was odd.
    rubOnce(0);
    EXPECT_EQ(bursts(last), 1u);
    EXPECT_EQ(countSince(last, soundLine(kRubSound)), 0u);
    // The opacity drops from 20 straight to 0 here, not by a single point to 19.
    EXPECT_EQ(opacityOf("dummy0"), 0);
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_TRUE(shown("btn0")) << "the ice pack stays in sight";
    EXPECT_EQ(positionOf("btn0"), (engine::Vec2{757.86f, 126.61f}));
    EXPECT_EQ(countSince(last, {traceEvent("particle"), "\"node\":\"dragTrail\"", "\"op\":\"stop\""}), 0u)
        << "the trail runs on until the finger lifts";
    // The finger is still down over the swelling, so one more move checks that a finished rub
    // cannot finish again.
    const std::size_t after = mark();
    rubOnce(1);
    input().up(centreOf("dummy0"));
    EXPECT_EQ(bursts(after), 0u) << "the rub ends once";
    EXPECT_EQ(countSince(after, {traceEvent("particle"), "\"node\":\"dragTrail\"", "\"op\":\"stop\""}), 1u);
}

TEST_F(LevelTwoRub, KeepsItsCountAndOpacityAcrossARelease) {
    openSecondLevelForPlay();
    const std::size_t from = mark();
    input().down(centreOf("btn0"));
    for (int move = 1; move <= 100; ++move) rubOnce(move);
    input().up(kNowhere);
    // 255 less the 100 moves made so far. The release sends the ice pack home but leaves the
    // swelling as it is.
    EXPECT_EQ(opacityOf("dummy0"), 155);
    EXPECT_EQ(positionOf("btn0"), (engine::Vec2{757.86f, 126.61f}));
    advance(0.6);

    input().down(centreOf("btn0"));
    std::vector<int> soundedAt;
    // The numbering continues from the first drag. Were the count reset on release, the first
    // sound would come at the 40th move of this drag, number 140, and not at 120.
    for (int move = 101; move <= gametest::kSwellingMoves - 1; ++move) {
        const std::size_t before = mark();
        rubOnce(move);
        if (countSince(before, soundLine(kRubSound)) > 0) soundedAt.push_back(move);
    }
    EXPECT_EQ(soundedAt, (std::vector<int>{120, 160, 200})) << "the count goes on from the first drag";
    // Both drags together: 40 and 80 in the first, 120, 160 and 200 in the second.
    EXPECT_EQ(countSince(from, soundLine(kRubSound)), 5u);
    EXPECT_EQ(bursts(from), 0u);
    rubOnce(0);
    EXPECT_EQ(bursts(from), 1u);
    input().up(centreOf("dummy0"));
}

TEST_F(LevelTwoRub, MovesBesideTheSwellingAndTapsOnItCountNothing) {
    openSecondLevelForPlay();
    input().down(centreOf("btn0"));
    // Sixty moves are more than the 40 needed for a sound, and would bring the opacity down to 195
    // if they counted.
    for (int i = 0; i < 60; ++i) input().move({kNowhere.x - static_cast<float>(i % 2) * 2, kNowhere.y});
    input().up(kNowhere);
    advance(0.6);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(tap("dummy0"));
    EXPECT_EQ(opacityOf("dummy0"), 255);
    // The count has not moved either: the 40th counted move is still the first to sound.
    const std::size_t from = mark();
    input().down(centreOf("btn0"));
    for (int move = 1; move <= 40; ++move) rubOnce(move);
    EXPECT_EQ(countSince(from, soundLine(kRubSound)), 1u);
    input().up(kNowhere);
}

// --- the bandage wraps

// A wrap drag is not ended by the finger lifting: the roll goes on
// following the moves of a later touch that starts anywhere.
TEST_F(LevelTwoEarly, AWrapDragOutlivesTouchUpAndGoesOnWithALaterTouch) {
    openSecondLevelForPlay();
    playSteps(step::kFirstWrap);
    const engine::Vec2 roll = centreOf("bandaheRole");
    // This drag includes the lift, at x 500, which is inside the window but short of the wrap's
    // end.
    drag(roll, {500, roll.y}, 4);
    EXPECT_FLOAT_EQ(positionOf("bandaheRole").x, 500);
    EXPECT_FALSE(shown("HandPointerBg"));
    advance(1);
    EXPECT_FALSE(shown("HandPointerBg")) << "the lift does not bring the hand back";

    const std::size_t later = mark();
    // Starts far from the roll on purpose: the touch need not hit it for the wrap to go on.
    input().down(kNowhere);
    input().move({700, 200});
    // The roll keeps its last followed position and is not pulled to the edge of the window.
    EXPECT_FLOAT_EQ(positionOf("bandaheRole").x, 500) << "outside its window the roll stays";
    input().move({450, 200});
    EXPECT_FLOAT_EQ(positionOf("bandaheRole").x, 450);
    EXPECT_EQ(countSince(later, {traceEvent("log"), "position X = 450.000000"}), 1u);
    EXPECT_EQ(countSince(later, soundLine(kWrapSound)), 0u);
    // 374 is inside the end of the first wrap. On completion the roll does not stay under the
    // finger but jumps to a fixed place, checked below.
    input().move({374, 200});
    EXPECT_EQ(countSince(later, soundLine(kWrapSound)), 1u) << "the wrap is done";
    EXPECT_EQ(positionOf("bandaheRole"), (engine::Vec2{286.87f, 326.01f}));
    input().up({374, 200});
}

struct WrapMove {
    std::size_t wrap;  // the step of the wrap
    float x;           // the one move after the roll was picked
    // The roll takes the finger's x and writes one position line to the log.
    bool follows;
    // The wrap sound plays. A row that is done is also one that follows, so both lines are
    // expected from the same move.
    bool done;
};
void PrintTo(const WrapMove& w, std::ostream* os) {
    *os << "wrap at step " << w.wrap << " to x " << w.x;
}

class LevelTwoWrap : public SecondLevelFixture, public ::testing::WithParamInterface<WrapMove> {};

TEST_P(LevelTwoWrap, FollowsInsideItsWindowAndIsDoneInsideItsEnd) {
    const WrapMove& move = GetParam();
    openSecondLevelForPlay();
    playSteps(move.wrap);
    const engine::Vec2 roll = centreOf("bandaheRole");
    const std::size_t from = mark();
    input().down(roll);
    input().move({move.x, roll.y});
    EXPECT_EQ(countSince(from, {traceEvent("log"), "position X ="}), move.follows ? 1u : 0u);
    EXPECT_EQ(countSince(from, soundLine(kWrapSound)), move.done ? 1u : 0u);
    // A completed wrap may place the roll elsewhere, as the first one does at x 286.87, so the
    // position is compared only while the wrap is still going on.
    if (move.follows && !move.done) {
        EXPECT_FLOAT_EQ(positionOf("bandaheRole").x, move.x);
    }
    input().up({move.x, roll.y});
}

// Rows stand in close pairs around the limits. In the first wrap 375 only follows and 374
// completes, while 328 is out of the window. In the second, 287 follows and 288 completes, 539
// still completes and 540 only follows, and 559 follows while 560 is out.
INSTANTIATE_TEST_SUITE_P(
    Windows, LevelTwoWrap,
    ::testing::Values(WrapMove{step::kFirstWrap, 650, false, false}, WrapMove{step::kFirstWrap, 600, true, false},
                      WrapMove{step::kFirstWrap, 375, true, false}, WrapMove{step::kFirstWrap, 374, true, true},
                      WrapMove{step::kFirstWrap, 330, true, true}, WrapMove{step::kFirstWrap, 328, false, false},
                      WrapMove{step::kSecondWrap, 286, false, false},
                      WrapMove{step::kSecondWrap, 287, true, false}, WrapMove{step::kSecondWrap, 288, true, true},
                      WrapMove{step::kSecondWrap, 539, true, true}, WrapMove{step::kSecondWrap, 540, true, false},
                      WrapMove{step::kSecondWrap, 559, true, false},
                      WrapMove{step::kSecondWrap, 560, false, false}));

// --- where the tools end up

TEST_F(LevelTwoEarly, TheLightMachineAndBothScissorsStayWhereTheyWereDropped) {
    openSecondLevelForPlay();
    playSteps(step::kLight);
    const auto& steps = gametest::secondLevelSteps();
    // Runs through steps 4 to 8. The cutter and the cut tap lie between the light machine and the
    // scissors and have to be made to get there.
    for (std::size_t k = step::kLight; k <= step::kSecondScissors; ++k) {
        const std::string tool = steps[k].gesture.node;
        const engine::Vec2 home = positionOf(tool);
        perform(steps[k].gesture);
        // Read straight after the gesture, before any later effect has run, and compared again
        // once the next step is due.
        const engine::Vec2 dropped = positionOf(tool);
        // The 0.04 s on top is a little more than one frame, so the next step has been offered
        // when the loop comes round.
        advance(steps[k].readyAfter + 0.04);
        if (k != step::kLight && k != step::kFirstScissors && k != step::kSecondScissors) continue;
        SCOPED_TRACE(tool);
        EXPECT_EQ(positionOf(tool), dropped);
        EXPECT_NE(dropped, home) << "not sent home";
        EXPECT_TRUE(node(tool)->isVisible()) << "not hidden";
    }
}

// --- a level without its files

class LevelTwoWithoutFiles : public testsupport::HeadlessEngine {
protected:
    // Points the resource search at the test's writable directory, so the level's scene files are
    // not found there.
    std::string resourceRoot() const override { return writable().string(); }
};

TEST_F(LevelTwoWithoutFiles, OpensLogsAndPlaysOnWithoutAnyNodeOrAnimation) {
    director().setView(engine::View::create("test"));
    director().setAnimationInterval(kFrame);
    // Starts the scene directly, without level selection, so only this level has to cope with the
    // missing files.
    director().runWithScene(GamePlaySceneScond::createScene());
    ASSERT_EQ(director().runningScene()->children().front()->name(), "GamePlaySceneScond");
    auto& events = director().events();
    // Forty rounds of half a second cover 20 s, well past the story card's closing at 8 s, so the
    // level's own timed calls run without their nodes too.
    for (int round = 0; round < 40; ++round) {
        // The two remainders spread the starting points over a 960 by 640 area: round 1 begins at
        // (37, 53), and round 26 has wrapped round to x 2. Using the round as touch id keeps each
        // touch separate.
        const engine::Vec2 at{static_cast<float>(37 * round % 960), static_cast<float>(53 * round % 640)};
        events.dispatchTouch(engine::TouchPhase::Began, round, at);
        for (int move = 0; move < 5; ++move)
            events.dispatchTouch(engine::TouchPhase::Moved, round, {at.x + 10.0f * move, at.y - 8.0f * move});
        events.dispatchTouch(engine::TouchPhase::Ended, round, {at.x + 40, at.y - 30});
        director().advanceSeconds(0.5);
    }
    // Getting this far already shows that touches and timers did not crash; the log check adds
    // that the missing files did not pass in silence.
    EXPECT_FALSE(traceWith({traceEvent("log")}).empty()) << "what is missing is logged";
    EXPECT_EQ(traceWith({traceEvent("anim")}).size(), 0u) << "no timeline without its file";
}

}  // namespace
