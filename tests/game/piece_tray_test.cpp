#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "tests/game/level_fixture.h"
#include "tests/game/piece_fixture.h"

namespace {

using gametest::PieceFixture;

// One way a tray row can be set, and where the held tool is let go: the
// finger's place beside "dummy1" (points left of its box, the tool's own
// box reaching in) decides a point test and an overlap test differently.
struct TrayCase {
    const char* name;
    ZoneTest test;
    TrailOnHit trail;
    float besideZone;  // the finger's distance left of the zone's box; 0: its centre
    bool hits;
};
void PrintTo(const TrayCase& c, std::ostream* out) {
    *out << c.name;
}

const TrayCase kTrayCases[] = {
    {"PointOnTheZone", ZoneTest::Point, TrailOnHit::Stops, 0, true},
    {"PointBesideTheZone", ZoneTest::Point, TrailOnHit::Stops, 5, false},
    {"OverlapBesideTheZone", ZoneTest::Overlap, TrailOnHit::Stops, 5, true},
    {"OverlapFarFromTheZone", ZoneTest::Overlap, TrailOnHit::Stops, 300, false},
    {"TrailRunsOnAtTheHit", ZoneTest::Point, TrailOnHit::RunsOn, 0, true},
};

class Tray : public PieceFixture, public ::testing::WithParamInterface<TrayCase> {
protected:
    void offer(TrayTool row) {
        row.tool = ToolIndex(0);
        level().toolTray().setTools({std::move(row)});
        level().toolTray().offer(ToolIndex(0));
    }
    TrayTool row() {
        return {.zone = part("dummy1"),
                .test = GetParam().test,
                .trail = GetParam().trail,
                .step = [this] { ++steps; },
                .picked = [this] { ++picks; },
                .returned = [this] { ++returns; }};
    }
    engine::Vec2 dropPoint() {
        const engine::Rect zone = part("dummy1")->boundingBox();
        const float beside = GetParam().besideZone;
        return beside == 0 ? zone.center() : engine::Vec2{zone.minX() - beside, zone.center().y};
    }
    const engine::Vec2 home() { return part("btn0")->position(); }

    int steps = 0;
    int picks = 0;
    int returns = 0;
};

TEST_P(Tray, RunsTheStepOnAHitAndSendsTheToolHomeOtherwise) {
    const TrayCase& c = GetParam();
    const engine::Vec2 start = home();
    offer(row());
    const std::size_t from = mark();
    down(centreOf("btn0"));
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(handShown());
    EXPECT_EQ(countSince(from, sound("sounds/selection.mp3")), 1u);
    EXPECT_EQ(countSince(from, pauseAt(5)), 1u) << "the tool's pose shows while it is held";
    EXPECT_EQ(countSince(from, trailOp("start")), 1u);

    const engine::Vec2 drop = dropPoint();
    move(drop);
    EXPECT_EQ(steps, c.hits ? 1 : 0);
    EXPECT_EQ(handShown(), !c.hits);
    EXPECT_EQ(countSince(from, trailOp("stop")), c.hits && c.trail == TrailOnHit::Stops ? 1u : 0u);
    EXPECT_EQ(level().toolTray().enabled(ToolIndex(0)), !c.hits);

    const std::size_t lifted = mark();
    up(drop);
    EXPECT_EQ(returns, c.hits ? 0 : 1);
    EXPECT_FALSE(handShown());
    const engine::Vec2 after = part("btn0")->position();
    if (c.hits) {
        EXPECT_EQ(after, drop) << "a tool that hit stays where its step put it";
    } else {
        EXPECT_EQ(after, start) << "dropped outside, it is back home at once";
    }
    advance(0.4);
    EXPECT_EQ(countSince(lifted, animOf("btnAni0", true)), 0u);
    advance(0.2);
    EXPECT_EQ(countSince(lifted, animOf("btnAni0", true)), c.hits ? 0u : 1u)
        << "highlighted again 0.5 s later";
}

INSTANTIATE_TEST_SUITE_P(Pieces, Tray, ::testing::ValuesIn(kTrayCases),
                         [](const auto& test) { return std::string(test.param.name); });

class TrayRetry : public Tray {};

// Dropped outside and picked again before the highlight came back: a hit
// runs its step, and the late highlight of the first drop stays away.
TEST_P(TrayRetry, AQuickRetryThatHitsKeepsTheHighlightAway) {
    offer(row());
    down(centreOf("btn0"));
    move({700, 600});
    up({700, 600});
    const std::size_t dropped = mark();
    advance(0.2);
    down(centreOf("btn0"));
    // Still held when the first drop's highlight is due.
    advance(0.4);
    move(dropPoint());
    up(dropPoint());
    advance(0.6);
    EXPECT_EQ(steps, GetParam().hits ? 1 : 0);
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(countSince(dropped, animOf("btnAni0", true)), GetParam().hits ? 0u : 1u)
        << "only the last drop outside brings the highlight back";
}

INSTANTIATE_TEST_SUITE_P(Pieces, TrayRetry, ::testing::Values(kTrayCases[0], kTrayCases[1]),
                         [](const auto& test) { return std::string(test.param.name); });

// A panel tool is not dragged: its pick hides it, opens the panel and lets
// the same touch go on to the level's later tests.
TEST_F(PieceFixture, APanelToolOpensItsPanelAndTheTouchGoesOn) {
    int opened = 0;
    level().toolTray().setTools({{.tool = ToolIndex(0), .openPanel = [&opened] { ++opened; }}});
    level().toolTray().offer(ToolIndex(0));
    RepeatedTap::Values under = RepeatedTap::once(part("btn0"), [] {});
    under.pointsHand = false;
    level().taps = RepeatedTap(level(), std::move(under));
    level().taps.offer();
    const std::size_t from = mark();
    down(centreOf("btn0"));
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(part("btn0")->isVisible());
    EXPECT_FALSE(level().toolTray().enabled(ToolIndex(0)));
    EXPECT_EQ(level().taps.taps(), 1) << "the touch went on to the tap beneath";
    EXPECT_EQ(countSince(from, trailOp("start")), 0u) << "nothing is dragged";
    up(centreOf("btn0"));
    down(centreOf("btn0"));
    EXPECT_EQ(opened, 1) << "it opens once";
}

}  // namespace
