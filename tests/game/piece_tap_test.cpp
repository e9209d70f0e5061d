/*
 * Takes a repeated tap target through its whole run and checks what each tap plays and when the
 * next is accepted. SetUp builds the piece from the case and offers it once; after that each
 * answer offers the next tap, until the last one ends the run. The callbacks append to one list,
 * so their order across all taps is compared at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "tests/game/piece_fixture.h"

namespace {

using gametest::PieceFixture;

// The pumps of a cuff (one animation, no selection sound, 2 s each), the
// bone taps of level 1 (numbered from 1) and the closings of a bandage.
struct TapCase {
    const char* name;
    int times;
    // The number of the first animation: from 1, three taps play "tapAni1" to "tapAni3". Empty
    // plays plain "tapAni" each time.
    std::optional<int> numberedFrom;
    const char* tapSound;
    double answerAfter;
    bool marker;
    // Needs one entry for each of `times`, since the test indexes it by tap.
    std::vector<std::string> animations;
};
void PrintTo(const TapCase& c, std::ostream* out) {
    *out << c.name;
}

const TapCase kTapCases[] = {
    {"Pumps", 3, std::nullopt, nullptr, 2.0, false, {"tapAni", "tapAni", "tapAni"}},
    {"BoneTaps", 3, 1, "pick.mp3", 1.0, false, {"tapAni1", "tapAni2", "tapAni3"}},
    {"Rinses", 3, 0, nullptr, 1.0, true, {"tapAni0", "tapAni1", "tapAni2"}},
    {"TwoClosings", 2, 0, "pick.mp3", 1.0, false, {"tapAni0", "tapAni1"}},
};

class Taps : public PieceFixture, public ::testing::WithParamInterface<TapCase> {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        const TapCase& c = GetParam();
        RepeatedTap::Values values{
            .target = part("item1"),
            .times = c.times,
            .tapSound = c.tapSound,
            .marker = c.marker ? part("faded") : nullptr,
            .timeline = level().timeline(),
            .animation = "tapAni",
            .numberedFrom = c.numberedFrom,
            .sound = "tap.mp3",
            .answerAfter = c.answerAfter,
            .tapped = [this](int k) { events.push_back("tapped" + std::to_string(k)); },
            .answered = [this](int k) { events.push_back("answered" + std::to_string(k)); },
            .allDone = [this] { events.emplace_back("done"); },
        };
        level().taps = RepeatedTap(level(), std::move(values));
        level().taps.offer();
    }
    void tapTarget() { tap(centreOf("item1")); }

    std::vector<std::string> events;
};

TEST_P(Taps, EachTapPlaysItsOwnAnimationAndTheAnswerOffersTheNext) {
    const TapCase& c = GetParam();
    std::vector<std::string> expected;
    for (int k = 0; k < c.times; ++k) {
        // The hand points at the target only while a tap is awaited, so it must be back before
        // each round and gone right after the tap.
        EXPECT_TRUE(handShown()) << k;
        if (c.marker) {
            EXPECT_TRUE(part("faded")->isVisible()) << k;
        }
        const std::size_t from = mark();
        tapTarget();
        EXPECT_EQ(countSince(from, animOf(c.animations[static_cast<std::size_t>(k)], false)), 1u) << k;
        EXPECT_EQ(countSince(from, sound("tap.mp3")), 1u) << k;
        EXPECT_EQ(countSince(from, sound("pick.mp3")), c.tapSound ? 1u : 0u) << k;
        EXPECT_FALSE(handShown()) << k;
        if (c.marker) {
            EXPECT_FALSE(part("faded")->isVisible()) << k;
        }
        // A second tap while the answer is due does nothing.
        advance(c.answerAfter - kFrame);
        // One frame before the answer is due. With 2.0 s that is frame 59, and the two frames
        // added below reach frame 61.
        const std::size_t early = mark();
        tapTarget();
        EXPECT_EQ(countSince(early, sound("tap.mp3")), 0u) << k;
        advance(2 * kFrame);
        expected.push_back("tapped" + std::to_string(k));
        expected.push_back("answered" + std::to_string(k));
    }
    // Two closings give tapped0, answered0, tapped1, answered1, done.
    expected.emplace_back("done");
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(level().taps.armed) << "the last answer offers nothing";
    EXPECT_FALSE(handShown());
    // The early taps in each round must not have been counted.
    EXPECT_EQ(level().taps.taps(), c.times);
}

TEST_P(Taps, ATapBesideTheTargetDoesNothing) {
    const std::size_t from = mark();
    // Relies on the target's box reaching less than 100 points right of its centre. The miss must
    // also leave the piece armed.
    tap({centreOf("item1").x + 100, centreOf("item1").y});
    EXPECT_EQ(countSince(from, sound("tap.mp3")), 0u);
    EXPECT_TRUE(level().taps.armed);
}

INSTANTIATE_TEST_SUITE_P(Pieces, Taps, ::testing::ValuesIn(kTapCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
