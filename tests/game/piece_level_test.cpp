/*
 * Checks four behaviours of the level beyond dragging items: changing the face, unlocking levels,
 * ending a tray tool's trail and running the heart monitor. Each has its own parameterized suite
 * on the shared fixture, so each case starts from a newly built level. The face and trail tests
 * compare trace lines after a mark, the unlock test reads the stored flags, and the monitor test
 * samples its bar as time is advanced.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/key_value_store.h"
#include "engine/scene/node.h"
#include "engine/scene/progress_bar.h"
#include "tests/game/level_fixture.h"
#include "tests/game/piece_fixture.h"

namespace {

using gametest::PieceFixture;

// --- the face

struct FaceCase {
    const char* name;
    Repeat repeat;
    // Empty means the face changes without any pause, and the test then expects no pause line for
    // "Girl".
    std::optional<int> pauseFrame;
};
void PrintTo(const FaceCase& c, std::ostream* out) {
    *out << c.name;
}

class Face : public PieceFixture, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(Face, StopsPausesWhereAskedAndPlaysOnceOrLooped) {
    const FaceCase& c = GetParam();
    const std::size_t from = mark();
    level().changeExpression("Expe2", c.repeat, c.pauseFrame);
    // Counts pauses at whatever frame, so a second one at a wrong frame would show; the check
    // below then pins the frame, such as 16.
    EXPECT_EQ(countSince(from, {gametest::traceEvent("pause"), "\"node\":\"Girl\""}), c.pauseFrame ? 1u : 0u);
    if (c.pauseFrame) {
        EXPECT_EQ(countSince(from, pauseAt(*c.pauseFrame, "Girl")), 1u);
    }
    EXPECT_EQ(countSince(from, animOf("Expe2", c.repeat == Repeat::Loop, "Girl")), 1u);
    const auto lines = traceLines();
    ASSERT_FALSE(lines.empty());
    // The animation must be the last thing traced, which proves the order that the counts alone
    // cannot.
    EXPECT_NE(lines.back().find("\"name\":\"Expe2\""), std::string::npos) << "the pause comes first";
}

INSTANTIATE_TEST_SUITE_P(Pieces, Face,
                         ::testing::Values(FaceCase{"Looped", Repeat::Loop, std::nullopt},
                                           FaceCase{"Once", Repeat::Once, std::nullopt},
                                           FaceCase{"LoopedFromFrame", Repeat::Loop, 16}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- the unlock

class Unlock : public PieceFixture, public ::testing::WithParamInterface<int> {};

TEST_P(Unlock, WritesTrueUnderTheLevelsKeyOnly) {
    const int next = GetParam();
    LevelScene::unlockLevel(next);
    // For next = 3 only "Unlock3" may read true. The loop runs from 1 to 6 to cover a neighbour on
    // each side of the tested levels, and relies on those flags reading false beforehand.
    for (int other = 1; other <= 6; ++other)
        EXPECT_EQ(director().store().getBool("Unlock" + std::to_string(other)), other == next) << other;
}

// Range leaves out its end, so this runs levels 2, 3, 4 and 5.
INSTANTIATE_TEST_SUITE_P(Pieces, Unlock, ::testing::Range(2, 6));

// --- the drag trail on a tray tool's hit

class TrayHit : public PieceFixture, public ::testing::WithParamInterface<TrailOnHit> {};

TEST_P(TrayHit, StopsTheTrailOnlyWhenTheStepSaysSo) {
    // Must precede offerTool, which would otherwise set the tool up as a rub.
    level().trayHit = GetParam();
    level().offerTool(0);
    down(centreOf("btn0"));
    // Marked after the pick, so the counts hold only what the move and the release do to the
    // trail.
    const std::size_t from = mark();
    move(centreOf("dummy1"));
    EXPECT_FALSE(handShown());
    EXPECT_EQ(countSince(from, trailOp("stop")), GetParam() == TrailOnHit::Stops ? 1u : 0u);
    // The tool is done either way; its release sends nothing home.
    const float x = part("btn0")->position().x;
    up(centreOf("dummy1"));
    EXPECT_EQ(part("btn0")->position().x, x);
    // The release adds one stop to whatever the hit did: 1 + 1 for Stops, 0 + 1 for RunsOn.
    EXPECT_EQ(countSince(from, trailOp("stop")), GetParam() == TrailOnHit::Stops ? 2u : 1u)
        << "the touch up stops it in any case";
}

INSTANTIATE_TEST_SUITE_P(Pieces, TrayHit, ::testing::Values(TrailOnHit::Stops, TrailOnHit::RunsOn),
                         [](const auto& test) {
                             return std::string(test.param == TrailOnHit::Stops ? "Stops" : "RunsOn");
                         });

// --- the heart monitor

struct MonitorCase {
    const char* name;
    HeartMonitor::Values values;
};
void PrintTo(const MonitorCase& c, std::ostream* out) {
    *out << c.name;
}

class Monitor : public PieceFixture, public ::testing::WithParamInterface<MonitorCase> {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        level().monitor.addTo(level(), GetParam().values);
        bar = level().monitor.bar();
        ASSERT_NE(bar, nullptr);
    }
    // Not owned here: the bar is a child of the level.
    engine::ProgressBar* bar = nullptr;
};

TEST_P(Monitor, StandsEmptyFillsOnceASecondAndStopsHidden) {
    const HeartMonitor::Values& v = GetParam().values;
    EXPECT_EQ(bar->name(), v.name);
    EXPECT_EQ(bar->position().x, v.position.x);
    EXPECT_EQ(bar->position().y, v.position.y);
    EXPECT_FLOAT_EQ(bar->scaleX(), v.scale);
    EXPECT_EQ(bar->localZOrder(), v.z);
    EXPECT_EQ(bar->parent(), &level());
    EXPECT_FLOAT_EQ(bar->percentage(), 0);

    level().monitor.start();
    advance(0.5);
    // One frame at 30 a second fills about 3.3 percent, so a tolerance of 4 allows for a single
    // frame either way.
    EXPECT_NEAR(bar->percentage(), 50, 4);
    // 1.5 s in all: a fill that did not start again would stand at 100 by now.
    advance(1.0);
    EXPECT_NEAR(bar->percentage(), 50, 4) << "the fill starts again each second";
    level().monitor.stopAndHide();
    EXPECT_FALSE(bar->isVisible());
    const float stopped = bar->percentage();
    // A fill still running would move on by about 30 percent in this time.
    advance(0.3);
    EXPECT_FLOAT_EQ(bar->percentage(), stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, Monitor,
    ::testing::Values(MonitorCase{"FirstLevel", {"heartBar", {753.36f, 261.87f}, 0.4f, 10}},
                      MonitorCase{"ThirdLevel", {"heartbeatBar", {103.14f, 199.61f}, 0.38f, 10}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
