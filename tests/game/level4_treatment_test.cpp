/*
 * Tests level 4 where a player does not simply follow the steps: dropping a tool in the wrong
 * place, acting too early, rubbing in parts, leaving midway or starting without resource files.
 * Most tests play the steps table up to a chosen row, take a mark in the trace, make the gesture
 * and count only the lines written since. The last line of a row's at-once list serves as the sign
 * that its step fired. Pairs of checks shortly before and after a deadline fix the delays the
 * level keeps between a gesture and the next offer.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "game/levels/GamePlaySceneFourth.h"
#include "tests/game/level4_steps.h"
#include "tests/support/headless_engine.h"

namespace {

using gametest::animLine;
using gametest::FourthLevelFixture;
using gametest::kBoneCloseUp;
using gametest::kFourthGirl;
using gametest::kFourthScene;
using gametest::pauseLine;
using gametest::soundLine;
using gametest::traceEvent;
namespace step = gametest::fourthstep;

constexpr double kFrame = 1.0 / 30;
// Far from every zone, the close-up and the tray.
const engine::Vec2 kNowhere{880, 600};

// A missing node gives -1, which no real opacity equals, so the comparison fails instead of the
// test crashing.
int opacityOf(const engine::Node* node) {
    return node ? node->opacity() : -1;
}

// --- a drop outside the zone

struct DropOutside {
    // The row under test, and so the number of rows to play before it.
    std::size_t step;
    const char* node;
    // Where the node stands before it is picked and must stand again right after the drop.
    engine::Vec2 home;
    std::string file;       // where the highlight loops while it waits
    const char* highlight;  // null: the needle, which pulses instead
};
void PrintTo(const DropOutside& d, std::ostream* os) {
    *os << d.node;
}

class LevelFourDropOutside : public FourthLevelFixture, public ::testing::WithParamInterface<DropOutside> {};

// Follows one failed drop: the tool is held away from its zone, released, left to wait and then
// used properly, which shows that the failure leaves the step open.
TEST_P(LevelFourDropOutside, GoesHomeAtOnceWaitsAgainHalfASecondLaterAndARetryLands) {
    const DropOutside& drop = GetParam();
    openFourthLevel();
    playSteps(drop.step);
    const bool sponge = drop.step == step::kSponge;

    // The last argument leaves the finger down, so that what holds during the drag can be checked
    // before the release.
    drag(centreOf(drop.node), kNowhere, 8, false);
    EXPECT_TRUE(shown("HandPointerBg")) << "a pick shows the hand";
    EXPECT_EQ(shown("roundstar"), std::string(drop.node) == "btn2") << "the syringe shows where it goes";
    if (sponge) {
        EXPECT_EQ(countSince(0, pauseLine(kFourthGirl, 260)), 1u) << "she winces while it is held";
    }
    // Marked before the release, because the same face and highlight lines were already traced
    // earlier in the level.
    const std::size_t released = mark();
    input().up(kNowhere);
    EXPECT_EQ(positionOf(drop.node), drop.home);
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_FALSE(shown("roundstar"));
    if (sponge) {
        EXPECT_EQ(countSince(released, pauseLine(kFourthGirl, 355)), 1u);
        EXPECT_EQ(countSince(released, animLine(kFourthGirl, "Expe1", true)), 1u) << "and calms down";
    }

    // Highlighted tools must start their loop exactly once after the drop. The needle has no such
    // timeline, so a running action on its node stands for its pulse.
    const auto waiting = [&] {
        if (drop.highlight) return countSince(released, animLine(drop.file, drop.highlight, true)) == 1;
        return node(drop.node)->runningActionCount() > 0;
    };
    // The offer is due at 0.5 s: nothing at about 0.467 s, and after two more frames, at about
    // 0.533 s, it is there.
    advance(0.5 - kFrame);
    EXPECT_FALSE(waiting());
    advance(2 * kFrame);
    EXPECT_TRUE(waiting()) << "it waits to be picked again";

    const auto& again = gametest::fourthLevelSteps()[drop.step];
    const std::size_t retry = mark();
    // For the sponge and the swab this is a full rub, since their last at-once line is the burst
    // at its end.
    perform(again.gesture);
    EXPECT_EQ(countSince(retry, again.atOnce.back()), 1u) << "the step fires on the second try";
}

// Covers each thing the table drags or rubs, the needle once for its four stitches. Highlights go
// by tool number and not by row: btn3 is used in row 4 because the injection tap lies between.
INSTANTIATE_TEST_SUITE_P(
    ToolsItemsNeedle, LevelFourDropOutside,
    ::testing::Values(
        DropOutside{0, "btn0", {757.86f, 126.61f}, kFourthScene, "btnAni0"},
        DropOutside{1, "btn1", {779.88f, 145.67f}, kFourthScene, "btnAni1"},
        DropOutside{2, "btn2", {777.13f, 138.91f}, kFourthScene, "btnAni2"},
        DropOutside{step::kLamp, "btn3", {846.31f, 472.42f}, kFourthScene, "btnAni3"},
        DropOutside{step::kSwab, "btn4", {772.54f, 126.84f}, kFourthScene, "btnAni4"},
        DropOutside{6, "btn5", {784.79f, 121.36f}, kFourthScene, "btnAni5"},
        DropOutside{8, "btn6", {774.19f, 132.32f}, kFourthScene, "btnAni6"},
        DropOutside{9, "btn7", {762.09f, 131.88f}, kFourthScene, "btnAni7"},
        DropOutside{step::kNewBone, "bonejoiningBg/item1", {389.82f, 86.88f}, kBoneCloseUp, "itemAni0"},
        DropOutside{step::kPlaster, "bonejoiningBg/item2", {397.64f, 82.09f}, kBoneCloseUp, "itemAni1"},
        DropOutside{step::kFirstStitch, "needle", {767.25f, 117.28f}, kFourthScene, nullptr}));

// Dropped, picked again and dropped again within half a second, the needle
// waits with one pulse, not one per drop.
class LevelFourQuickRetry : public FourthLevelFixture {};

// The second drop comes before the first one's half second is over. If both waits ran to their
// end, two pulses would be running after the last 0.6 s; the assertion at the start makes sure
// that one is the normal count.
TEST_F(LevelFourQuickRetry, TheNeedleDroppedTwiceWithinHalfASecondPulsesOnce) {
    openFourthLevel();
    playSteps(step::kFirstStitch);
    ASSERT_EQ(node("needle")->runningActionCount(), 1u);
    drag(centreOf("needle"), kNowhere, 4);
    advance(0.2);
    drag(centreOf("needle"), kNowhere, 4);
    advance(0.6);
    EXPECT_EQ(node("needle")->runningActionCount(), 1u);
}

// --- the touch spark

class LevelFourSpark : public FourthLevelFixture, public ::testing::WithParamInterface<std::size_t> {
protected:
    // Looks the node up anew on each call and gives null if it is absent or no particle system,
    // which the test asserts before using it.
    const engine::ParticleSystem* spark() const {
        return dynamic_cast<const engine::ParticleSystem*>(node("touchSpark"));
    }
};

// It follows the finger and keeps sparkling on the way, and stops once a
// rub is done or a stitch is sewn although the finger is still down.
TEST_P(LevelFourSpark, FollowsTheFingerAndStopsWhenTheGestureIsDone) {
    // Refers into the shared table, which outlives the test.
    const auto& gesture = gametest::fourthLevelSteps()[GetParam()].gesture;
    openFourthLevel();
    playSteps(GetParam());
    const engine::Vec2 picked = centreOf(gesture.node);
    const engine::Vec2 over = centreOf(gesture.onto);
    input().down(picked);
    // Two points away from the zone, so the spark has to move twice while the gesture is still
    // open.
    for (const engine::Vec2 aside : {picked + engine::Vec2{-30, 20}, picked + engine::Vec2{-60, 40}}) {
        input().move(aside);
        ASSERT_NE(spark(), nullptr);
        EXPECT_EQ(spark()->position(), aside);
        EXPECT_TRUE(spark()->isActive()) << "it follows the finger";
    }
    // A rub needs its full number of moves, 119 for the sponge and 236 for the swab, while a
    // stitch is sewn on the first move over its zone.
    const int moves = gesture.kind == gametest::StepGesture::Kind::Rub ? gesture.moves : 1;
    // Moves alternate by two units, so no two in a row are at the same place.
    for (int i = 0; i < moves; ++i) input().move({over.x + static_cast<float>(i % 2) * 2, over.y});
    // Checked before the release, otherwise lifting the finger could be what stopped it.
    EXPECT_FALSE(spark()->isActive()) << "done, it stops";
    input().up(over);
}

INSTANTIATE_TEST_SUITE_P(RubsAndAStitch, LevelFourSpark,
                         ::testing::Values(step::kSponge, step::kSwab, step::kFirstStitch));

// --- nothing answers before its step is offered

class LevelFourEarly : public FourthLevelFixture {};

// Each gesture, made two frames before its step is offered, plays nothing;
// made once it is offered, it fires. This covers the bone taps and the
// bandage closings, each armed only by the one before, and a needle drag
// right after a stitch.
TEST_F(LevelFourEarly, EachGestureIsAnsweredOnlyOnceItsStepIsOffered) {
    // Opened by hand because openFourthLevel would already pass the first offer at 1 s.
    desktop::HostOptions options;
    options.settings = {{"Unlock3", true}};
    openLevel(3, "GamePlaySceneFourth", std::move(options));
    // Time left until the coming offer. After the sponge, whose readyAfter is 2, the early gesture
    // comes at about 1.933 s and the proper one at about 2.033 s. Each round starts from a gesture
    // just made, so the small delays do not add up.
    double waitLeft = 1.0;
    for (const auto& stage : gametest::fourthLevelSteps()) {
        SCOPED_TRACE(stage.what);
        advance(waitLeft - 2 * kFrame);
        const std::size_t early = mark();
        // A whole gesture including its release, so it also shows that a failed early try does not
        // block the proper one three frames later.
        perform(stage.gesture);
        EXPECT_EQ(countSince(early, {traceEvent("sound")}), 0u);
        EXPECT_EQ(countSince(early, {traceEvent("anim")}), 0u);
        advance(3 * kFrame);
        const std::size_t onTime = mark();
        perform(stage.gesture);
        EXPECT_EQ(countSince(onTime, stage.atOnce.back()), 1u);
        waitLeft = stage.readyAfter;
    }
}

// --- the home button

struct HomeAt {
    const char* what;
    std::size_t played;  // gestures made, each once answered
    // A negative value means that no further gesture is made, and home is tapped where playSteps
    // stopped.
    double afterLast;    // then the next gesture, and this long after it
    bool unlocked;
};
void PrintTo(const HomeAt& h, std::ostream* os) {
    *os << h.what;
}

class LevelFourHome : public FourthLevelFixture, public ::testing::WithParamInterface<HomeAt> {};

// Leaves at different moments and checks that pending steps die with the scene, while an unlock
// already stored is kept.
TEST_P(LevelFourHome, LeavesAtOnceAndStoresTheUnlockOnlyOnceItIsWritten) {
    const HomeAt& at = GetParam();
    openFourthLevel();
    playSteps(at.played);
    if (at.afterLast >= 0) {
        perform(gametest::fourthLevelSteps()[at.played].gesture);
        advance(at.afterLast);
    }
    const std::size_t from = mark();
    ASSERT_TRUE(tap("homeButton"));
    // Read before time moves on, so the effects have to stop and the click has to sound within the
    // tap itself.
    const auto stops = linesSince(from, {traceEvent("stopEffects")});
    const auto sounds = soundsSince(from);
    ASSERT_EQ(stops.size(), 1u);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.front(), gametest::kSelectionSound);
    EXPECT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
    // Longer than the rest of the ending: left at 2.4 s, its last line would be due 3.4333 s
    // later, so a callback that survived the scene would show up in the trace.
    advance(6);
    EXPECT_EQ(countSince(from, {traceEvent("toJava"), "loadAdMobInterstitial"}), 0u);
    EXPECT_EQ(countSince(from, animLine("CompletionEffect.csb", "CompletionComing", false)), 0u);
    EXPECT_EQ(store().getBool("Unlock4"), at.unlocked);
    ASSERT_NE(node("lock4"), nullptr);
    // The lock in the selection has to agree with the store: visible as long as the unlock was not
    // written.
    EXPECT_EQ(node("lock4")->isVisible(), !at.unlocked);
}

// Row 22 is the last closing, which stores the unlock 2.5 s after its tap, so 2.4 and 2.6 lie on
// either side of it.
INSTANTIATE_TEST_SUITE_P(Moments, LevelFourHome,
                         ::testing::Values(HomeAt{"in the intro", 0, -1, false},
                                           HomeAt{"with the plaster to come", step::kPlaster, -1, false},
                                           HomeAt{"just before the unlock", 22, 2.4, false},
                                           HomeAt{"just after the unlock", 22, 2.6, true}));

// --- the two rubs

struct Rub {
    std::size_t step;
    const char* tool;
    const char* zone;
    const char* rubbed;
    // Added to the rubbed layer's opacity by each move over the zone, hence negative.
    int change;         // per counted move
    // The move that completes the rub. It sets the layer to 0 instead of taking one more step: the
    // sponge is at 255 - 2 * 118 = 19 after 118 moves and gone on the 119th.
    int finishingMove;  // from a fresh layer
    // Sounds before the finishing move: 118 moves pass 40 and 80 and give 2, and 235 moves pass 40
    // to 200 and give 5.
    std::size_t sounds;
    const char* rising;  // what shows as the rubbed layer goes; null: none
};
void PrintTo(const Rub& r, std::ostream* os) {
    *os << r.tool;
}

class LevelFourRub : public FourthLevelFixture, public ::testing::WithParamInterface<Rub> {
protected:
    // The burst is the mark of a completed rub, so counting it tells whether and how often the rub
    // ended.
    std::size_t bursts(std::size_t from) const {
        return countSince(from, gametest::particleStartLine("explosionBurst"));
    }
};

TEST_P(LevelFourRub, EndsOnItsOwnMoveAfterItsOwnSteps) {
    const Rub& rub = GetParam();
    openFourthLevel();
    playSteps(rub.step);
    EXPECT_EQ(opacityOf(node(rub.rubbed)), 255);
    const std::size_t from = mark();
    // Stops one move short with the finger still down, so the next single move decides the rub.
    rubOver(rub.tool, rub.zone, rub.finishingMove - 1);
    EXPECT_EQ(opacityOf(node(rub.rubbed)), 255 + rub.change * (rub.finishingMove - 1));
    if (rub.rising) {
        // The rising layer gains one per move: after 235 swab moves it is at 235 while the rubbed
        // one is at 20. The finishing move then takes them to 255 and 0.
        EXPECT_EQ(opacityOf(node(rub.rising)), rub.finishingMove - 1);
    }
    EXPECT_EQ(countSince(from, soundLine("sounds/cleaning-blood.mp3")), rub.sounds)
        << "one rub sound every 40 moves";
    EXPECT_EQ(bursts(from), 0u);
    EXPECT_TRUE(shown("HandPointerBg")) << "still in the hand";

    input().move(centreOf(rub.zone));
    EXPECT_EQ(bursts(from), 1u);
    EXPECT_EQ(opacityOf(node(rub.rubbed)), 0);
    if (rub.rising) {
        EXPECT_EQ(opacityOf(node(rub.rising)), 255);
    }
    EXPECT_FALSE(shown("HandPointerBg"));
    EXPECT_TRUE(shown(rub.tool));
    // A new mark, so the burst just seen is not counted again.
    const std::size_t after = mark();
    input().move(centreOf(rub.zone));
    input().up(centreOf(rub.zone));
    EXPECT_EQ(bursts(after), 0u) << "the rub ends once";
}

// Splits a rub in two and expects the same total. The sponge makes 59 moves, then 59 more and the
// last one, 119 in all; the swab makes 118, 117 and 1. Both layers stand at 137 when the tool is
// released.
TEST_P(LevelFourRub, KeepsItsProgressAcrossARelease) {
    const Rub& rub = GetParam();
    openFourthLevel();
    playSteps(rub.step);
    const int first = rub.finishingMove / 2;
    rubOver(rub.tool, rub.zone, first);
    input().up(kNowhere);
    EXPECT_EQ(opacityOf(node(rub.rubbed)), 255 + rub.change * first);
    // Waits out the half second after a drop, before which the tool cannot be picked again.
    advance(0.6);

    const std::size_t from = mark();
    rubOver(rub.tool, rub.zone, rub.finishingMove - first - 1);
    if (std::string(rub.tool) == "btn0") {
        EXPECT_EQ(countSince(from, pauseLine(kFourthGirl, 260)), 1u) << "she winces again";
    }
    EXPECT_EQ(countSince(from, gametest::particleStartLine("explosionBurst")), 0u);
    input().move(centreOf(rub.zone));
    EXPECT_EQ(countSince(from, gametest::particleStartLine("explosionBurst")), 1u);
    input().up(centreOf(rub.zone));
}

// Neither time nor movement elsewhere may count. Sixty moves over the zone would have brought the
// sponge's layer down to 135, so a wrong count would be plain to see.
TEST_P(LevelFourRub, HoldingStillOrRubbingBesideTheZoneDoesNothing) {
    const Rub& rub = GetParam();
    openFourthLevel();
    playSteps(rub.step);
    input().down(centreOf(rub.tool));
    advance(1);
    for (int i = 0; i < 60; ++i) input().move({kNowhere.x - static_cast<float>(i % 2) * 2, kNowhere.y});
    EXPECT_EQ(opacityOf(node(rub.rubbed)), 255);
    input().up(kNowhere);
}

// The sponge fades the very node that is its zone. The swab's zone is separate from the layer it
// fades, and a second layer appears in its place.
INSTANTIATE_TEST_SUITE_P(SpongeAndSwab, LevelFourRub,
                         ::testing::Values(Rub{step::kSponge, "btn0", "dummy0", "dummy0", -2, 119, 2,
                                               nullptr},
                                           Rub{step::kSwab, "btn4", "dummy4", "item2", -1, 236, 5, "item3"}));

// --- where the tools end up

TEST_F(LevelFourEarly, TheLampAndBothScissorsStayWhereTheyWereDropped) {
    openFourthLevel();
    playSteps(step::kLamp);
    const auto& steps = gametest::fourthLevelSteps();
    // Rows 4 to 9 are all played because each is offered only after the one before, but only the
    // lamp and the two scissors are compared.
    for (std::size_t k = step::kLamp; k <= 9; ++k) {
        const std::string tool = steps[k].gesture.node;
        const engine::Vec2 home = positionOf(tool);
        perform(steps[k].gesture);
        const engine::Vec2 dropped = positionOf(tool);
        // The extra 0.04 s is just over one frame, so the next row has been offered before the
        // loop goes on.
        advance(steps[k].readyAfter + 0.04);
        if (k == step::kSwab || k == 6 || k == 7) continue;
        SCOPED_TRACE(tool);
        EXPECT_EQ(positionOf(tool), dropped);
        EXPECT_NE(dropped, home) << "not sent home";
        EXPECT_TRUE(shown(tool));
    }
}

// --- a level without its files

class LevelFourWithoutFiles : public testsupport::HeadlessEngine {
protected:
    // Points the engine at its writable directory instead of the game's resources, so that the
    // level's files are not found.
    std::string resourceRoot() const override { return writable().string(); }
};

TEST_F(LevelFourWithoutFiles, OpensLogsAndPlaysOnWithoutAnyNodeOrAnimation) {
    director().setView(engine::View::create("test"));
    director().setAnimationInterval(kFrame);
    // Starts the scene directly, without the selection screen, after the view and the frame
    // interval are set.
    director().runWithScene(GamePlaySceneFourth::createScene());
    ASSERT_EQ(director().runningScene()->children().front()->name(), "GamePlaySceneFourth");
    auto& events = director().events();
    // Forty strokes with half a second after each cover 20 s, well past the intro. The steps of 37
    // and 53 wrap at 960 and 640, which spreads the touches over the screen: round 26 starts at x
    // = 962 % 960 = 2.
    for (int round = 0; round < 40; ++round) {
        const engine::Vec2 at{static_cast<float>(37 * round % 960), static_cast<float>(53 * round % 640)};
        events.dispatchTouch(engine::TouchPhase::Began, round, at);
        for (int move = 0; move < 5; ++move)
            events.dispatchTouch(engine::TouchPhase::Moved, round, {at.x + 10.0f * move, at.y - 8.0f * move});
        events.dispatchTouch(engine::TouchPhase::Ended, round, {at.x + 40, at.y - 30});
        director().advanceSeconds(0.5);
    }
    // Both checks are needed: the log shows that the files were looked for and missed, and the
    // absence of animation lines that nothing was played in their place.
    EXPECT_FALSE(traceWith({traceEvent("log")}).empty()) << "what is missing is logged";
    EXPECT_EQ(traceWith({traceEvent("anim")}).size(), 0u) << "no timeline without its file";
}

}  // namespace
