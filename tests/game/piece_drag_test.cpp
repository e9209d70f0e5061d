/*
 * Drives a dragged item and a stitching needle with simulated touches on the piece level, then
 * reads the outcome from node state, recorded callbacks and the trace. Each fixture builds its
 * piece from the case and offers it in SetUp, so a test body starts with a piece ready to be
 * picked. A test takes a mark before an act and counts matching trace lines from there, so the
 * mark has to come first. Delays are checked from both sides, a frame before they end and a frame
 * after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "tests/game/piece_fixture.h"

namespace {

using gametest::PieceFixture;

// Lies outside both zones. It shares its y of 300 with kHome, so x alone tells an item left at the
// drop from one sent home.
const engine::Vec2 kNowhere{900, 300};
const engine::Vec2 kHome{500, 300};

// The ways a dragged item is set up across the levels.
struct DragCase {
    const char* name;
    ItemWait wait;
    bool carriesTrail;
    TrailOnHit trailOnHit;
    // Null means the pick is silent, and the tests then expect no "pick.mp3" line.
    const char* pickSound;
    bool zonesAnswerOnce = false;
};
// GoogleTest finds this by argument type, so it stays in the namespace of DragCase; failures then
// show the case's name instead of its bytes.
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

// A close-up item, a bone item whose hits leave the trail running, the
// tweezers that pulse, pick in silence and leave the trail where it is, and
// the tweezers that pluck each germ once.
const DragCase kDragCases[] = {
    {"HighlightedItem", ItemWait::Highlight, true, TrailOnHit::Stops, "pick.mp3"},
    {"ItemLeavingTheTrailOn", ItemWait::Highlight, true, TrailOnHit::RunsOn, "pick.mp3"},
    {"PulsingTweezers", ItemWait::Pulse, false, TrailOnHit::Stops, nullptr},
    {"TweezersPluckingEachGermOnce", ItemWait::Pulse, false, TrailOnHit::Stops, nullptr, true},
};

class DraggedItem : public PieceFixture, public ::testing::WithParamInterface<DragCase> {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        const DragCase& c = GetParam();
        // The hit callback receives an index into zones, so "dummy0" reports 0 and "dummy1"
        // reports 1. The hand follows carriesTrail too, which is why the tests expect both from
        // that one flag.
        DragItem::Values values{
            .node = part("item0"),
            .home = kHome,
            .wait = c.wait,
            .timeline = level().timeline(),
            .poseFrame = 25,
            .highlight = "itemAni0",
            .zones = {part("dummy0"), part("dummy1")},
            .zonesAnswerOnce = c.zonesAnswerOnce,
            .pickSound = c.pickSound,
            .showsHand = c.carriesTrail,
            .carriesTrail = c.carriesTrail,
            .trailOnHit = c.trailOnHit,
            .hit = [this](int zone) { hits.push_back(zone); },
        };
        level().item = DragItem(level(), std::move(values));
        level().item.offer();
    }
    // A highlight is seen as a looped animation line traced since `from`. A pulse is seen as an
    // action running on the node right now, so `from` plays no part there.
    bool waitingShows(std::size_t from) const {
        if (GetParam().wait == ItemWait::Highlight) return countSince(from, animOf("itemAni0", true)) > 0;
        return part("item0")->runningActionCount() > 0;
    }
    // Down on the item, then on to `to` in a few moves.
    void dragItemTo(engine::Vec2 to) {
        const engine::Vec2 from = centreOf("item0");
        down(from);
        // The cast keeps k / 4 from being integer division, which would give 0 for the first three
        // moves. From x 500 to 900 the moves land on 600, 700, 800 and exactly 900.
        for (int k = 1; k <= 4; ++k) move(from + (to - from) * (static_cast<float>(k) / 4));
    }

    std::vector<int> hits;
};

TEST_P(DraggedItem, PickSettlesItAsItsWaitAsks) {
    const std::size_t from = mark();
    down(centreOf("item0"));
    EXPECT_TRUE(level().item.dragging);
    const bool highlight = GetParam().wait == ItemWait::Highlight;
    // A highlighted item freezes the timeline at its pose frame; a pulsing one has no pose, and
    // its pick must end the running action instead.
    EXPECT_EQ(countSince(from, pauseAt(25)), highlight ? 1u : 0u);
    if (!highlight) {
        EXPECT_EQ(part("item0")->runningActionCount(), 0u) << "the pulse stops";
    }
    EXPECT_EQ(countSince(from, trailOp("start")), GetParam().carriesTrail ? 1u : 0u);
    EXPECT_EQ(countSince(from, sound("pick.mp3")), GetParam().pickSound ? 1u : 0u);
    EXPECT_EQ(handShown(), GetParam().carriesTrail);
}

TEST_P(DraggedItem, DroppedOutsideGoesHomeAndWaitsAgainHalfASecondLater) {
    dragItemTo(kNowhere);
    EXPECT_EQ(part("item0")->position().x, kNowhere.x);
    const std::size_t dropped = mark();
    up(kNowhere);
    EXPECT_EQ(part("item0")->position().x, kHome.x);
    EXPECT_EQ(part("item0")->position().y, kHome.y);
    EXPECT_FALSE(handShown());
    // At 30 frames a second this stops one frame short of the half second; the two frames added
    // below end one frame past it.
    advance(0.5 - kFrame);
    EXPECT_FALSE(waitingShows(dropped));
    advance(2 * kFrame);
    EXPECT_TRUE(waitingShows(dropped));
    EXPECT_TRUE(level().item.enabled) << "it can be tried again";
    EXPECT_TRUE(hits.empty());
}

TEST_P(DraggedItem, AHitClearsItsFlagsAndNamesTheZone) {
    const std::size_t from = mark();
    dragItemTo(centreOf("dummy1"));
    // The finger is still down here: the hit is reported by a move, without waiting for the
    // release.
    ASSERT_EQ(hits, std::vector<int>{1});
    EXPECT_FALSE(level().item.enabled);
    EXPECT_FALSE(level().item.dragging);
    EXPECT_FALSE(handShown());
    // Only "HighlightedItem" expects a stop. "ItemLeavingTheTrailOn" runs on, and the tweezers say
    // Stops but carry no trail to stop.
    const bool stops = GetParam().carriesTrail && GetParam().trailOnHit == TrailOnHit::Stops;
    EXPECT_EQ(countSince(from, trailOp("stop")), stops ? 1u : 0u);
    // Later moves of the same finger and its release change nothing.
    move(kNowhere);
    up(kNowhere);
    EXPECT_EQ(hits.size(), 1u);
    // A release that still treated the item as held would have put it back at x 500.
    EXPECT_NE(part("item0")->position().x, kHome.x);
}

TEST_P(DraggedItem, AQuickRetryThatHitsKeepsTheDropBacksWaitAway) {
    dragItemTo(kNowhere);
    up(kNowhere);
    // The retry begins 0.1 s after the drop, while the wait due at 0.5 s is still pending. The
    // later 0.5 s carries the clock to 0.6 s, past the moment when that wait would have shown.
    advance(0.1);
    const std::size_t retry = mark();
    dragItemTo(centreOf("dummy0"));
    ASSERT_EQ(hits, std::vector<int>{0});
    advance(0.5);
    EXPECT_FALSE(waitingShows(retry));
}

// Offered again and brought onto the same zone, even to the very point of
// its centre, where a box shrunk to a point still lies.
TEST_P(DraggedItem, AZoneAlreadyMetAnswersAgainUnlessZonesAnswerOnce) {
    dragItemTo(centreOf("dummy1"));
    up(centreOf("dummy1"));
    ASSERT_EQ(hits, std::vector<int>{1});
    part("dummy1")->setScale(0);
    level().item.offer();
    dragItemTo(part("dummy1")->position());
    up(part("dummy1")->position());
    const bool once = GetParam().zonesAnswerOnce;
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(hits, once ? std::vector<int>{1} : (std::vector<int>{1, 1}));
    EXPECT_EQ(level().item.enabled, once) << "a drag that met nothing leaves it offered";
    // Needed where the second drag hit, since a hit clears enabled; where zones answer once the
    // item is still offered.
    level().item.offer();
    dragItemTo(centreOf("dummy0"));
    // Only the last entry is compared because the lists differ by now: {1, 1, 0} normally, {1, 0}
    // when zones answer once.
    EXPECT_EQ(hits.back(), 0) << "the other zones still answer";
}

INSTANTIATE_TEST_SUITE_P(Pieces, DraggedItem, ::testing::ValuesIn(kDragCases),
                         [](const auto& test) { return std::string(test.param.name); });

// The needle of level 1 waits highlighted in the tray; the others pulse.
struct NeedleCase {
    const char* name;
    ItemWait wait;
    double nextAfter;
};
void PrintTo(const NeedleCase& c, std::ostream* out) {
    *out << c.name;
}

class Needle : public PieceFixture, public ::testing::WithParamInterface<NeedleCase> {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        StitchNeedle::Values values{
            .needle = {.node = part("needle"),
                       .home = {700, 300},
                       .wait = GetParam().wait,
                       .timeline = level().timeline(),
                       .poseFrame = 25,
                       .highlight = "itemAni0",
                       .zones = {part("dummy0")}},
            .timeline = level().timeline(),
            .nextAfter = GetParam().nextAfter,
            .sewn = [this](int k) { events.push_back("sewn" + std::to_string(k)); },
            .ready = [this](int k) { events.push_back("ready" + std::to_string(k)); },
            .allSewn = [this] { events.emplace_back("all"); },
        };
        level().needle = StitchNeedle(level(), std::move(values));
        level().needle.offer();
    }
    // Both places are looked up anew on each call. The test also calls this while the needle is
    // hidden, to show that the same gesture then sews nothing.
    void sew() {
        down(centreOf("needle"));
        move(centreOf("dummy0"));
        up(centreOf("dummy0"));
    }

    std::vector<std::string> events;
};

TEST_P(Needle, SewsFourStitchesEachOfferedAfterItsPause) {
    const double pause = GetParam().nextAfter;
    for (int k = 0; k < 4; ++k) {
        const std::size_t from = mark();
        sew();
        EXPECT_EQ(countSince(from, animOf("stitchApply" + std::to_string(k), false)), 1u) << k;
        EXPECT_EQ(countSince(from, sound("sounds/stitch.mp3")), 1u) << k;
        EXPECT_FALSE(part("needle")->isVisible());
        EXPECT_EQ(part("needle")->position().x, 700);
        // The needle is already back at its rest while hidden, so the next offer only has to show
        // it. With a pause of 1.0 the early try comes at about 0.97 s and the visibility check at
        // about 1.03 s.
        EXPECT_EQ(level().needle.sewnCount(), k + 1);
        // Before the pause is over the needle answers nothing.
        advance(pause - kFrame);
        const std::size_t early = mark();
        sew();
        EXPECT_EQ(countSince(early, sound("sounds/stitch.mp3")), 0u) << k;
        advance(2 * kFrame);
        EXPECT_TRUE(part("needle")->isVisible());
    }
    // The fourth stitch also waits out its pause and reports ready; "all" follows that, not the
    // stitch itself. A sew accepted too early would add entries here.
    EXPECT_EQ(events, (std::vector<std::string>{"sewn0", "ready0", "sewn1", "ready1", "sewn2", "ready2",
                                                "sewn3", "ready3", "all"}));
    EXPECT_FALSE(level().needle.needle().enabled) << "no fifth stitch";
}

TEST_P(Needle, DroppedOutsideGoesBackToItsRestAndWaitsAgain) {
    down(centreOf("needle"));
    move(kNowhere);
    const std::size_t dropped = mark();
    up(kNowhere);
    EXPECT_EQ(part("needle")->position().x, 700);
    // One frame beyond the half second that a dropped needle rests before it waits again.
    advance(0.5 + kFrame);
    if (GetParam().wait == ItemWait::Highlight)
        EXPECT_EQ(countSince(dropped, animOf("itemAni0", true)), 1u);
    else
        EXPECT_GT(part("needle")->runningActionCount(), 0u);
    EXPECT_EQ(level().needle.sewnCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pieces, Needle,
                         ::testing::Values(NeedleCase{"InTheTray", ItemWait::Highlight, 0.8888},
                                           NeedleCase{"Pulsing", ItemWait::Pulse, 1.0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
