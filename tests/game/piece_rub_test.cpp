#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "tests/game/piece_fixture.h"

namespace {

using gametest::PieceFixture;

// One way a rub can be set: which opacity moves, by how much, which side of
// the mark ends it and whether the mark is tested before the move's change.
struct RubCase {
    const char* name;
    ZoneTest test;
    int start;
    int step;
    OpacityRub::Mark mark;
    int threshold;
    OpacityRub::Check check;
    int doneOnMove;  // the move in the zone that ends the rub
};

// Ice pack: 235 moves fade 255 to 20, the next ends the rub. Blood stain:
// 117 steps of -2 reach 21, the 118th 19, the 119th ends it. Drill: 240
// moves lift 0 to 240, the next ends it. Tested after the change, the move
// that reaches the mark ends the rub itself.
const RubCase kRubCases[] = {
    {"FadeByOneTestedBefore", ZoneTest::Point, 255, -1, OpacityRub::Mark::Below, 21,
     OpacityRub::Check::BeforeChange, 236},
    {"FadeByTwoOverlapping", ZoneTest::Overlap, 255, -2, OpacityRub::Mark::Below, 21,
     OpacityRub::Check::BeforeChange, 119},
    {"RiseByOneTestedBefore", ZoneTest::Point, 0, 1, OpacityRub::Mark::Above, 239,
     OpacityRub::Check::BeforeChange, 241},
    {"FadeByOneTestedAfter", ZoneTest::Point, 255, -1, OpacityRub::Mark::Below, 21,
     OpacityRub::Check::AfterChange, 235},
    {"RiseByOneTestedAfter", ZoneTest::Point, 0, 1, OpacityRub::Mark::Above, 239,
     OpacityRub::Check::AfterChange, 240},
};

class Rub : public PieceFixture, public ::testing::WithParamInterface<RubCase> {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        const RubCase& c = GetParam();
        surface = part("dummy0");
        surface->setOpacity(static_cast<std::uint8_t>(c.start));
        other = part("faded");
        other->setOpacity(static_cast<std::uint8_t>(255 - c.start));
        OpacityRub::Values values{
            .zone = surface,
            .test = c.test,
            .changes = {{surface, c.step}, {other, -c.step}},
            .watched = surface,
            .mark = c.mark,
            .threshold = c.threshold,
            .check = c.check,
            .sound = "rub.mp3",
            .done =
                [this] {
                    doneOn = moves;
                    level().finishToolDrag(0, TrailOnHit::Stops);
                },
        };
        level().rub = OpacityRub(level(), std::move(values));
        level().offerTool(0);
    }

    // The tool held, then moves inside the zone, alternating between two
    // points so that each is a move.
    void pickTool() { down(centreOf("btn0")); }
    void rubMoves(int count) {
        const engine::Vec2 centre = centreOf("dummy0");
        for (int k = 0; k < count; ++k) {
            ++moves;
            move({centre.x + static_cast<float>(moves % 2) * 2, centre.y});
        }
    }

    engine::Node* surface = nullptr;
    engine::Node* other = nullptr;
    int moves = 0;
    int doneOn = 0;
};

TEST_P(Rub, EndsOnTheMoveItsMarkAndCheckName) {
    const std::size_t from = mark();
    pickTool();
    rubMoves(GetParam().doneOnMove + 3);
    EXPECT_EQ(doneOn, GetParam().doneOnMove);
    // Done, each changed node sits at its end.
    EXPECT_EQ(surface->opacity(), GetParam().step < 0 ? 0 : 255);
    EXPECT_EQ(other->opacity(), GetParam().step < 0 ? 255 : 0);
    const int counted = level().rub.moveCount();
    EXPECT_EQ(counted, GetParam().check == OpacityRub::Check::BeforeChange ? doneOn - 1 : doneOn);
    EXPECT_EQ(countSince(from, sound("rub.mp3")), static_cast<std::size_t>(counted / 40));
}

TEST_P(Rub, CountsOnAcrossDragsAndIgnoresMovesOutsideTheZone) {
    const std::size_t from = mark();
    pickTool();
    rubMoves(50);
    // Moves outside the zone follow the finger but count nothing.
    move({700, 600});
    move({702, 600});
    up({702, 600});
    EXPECT_EQ(level().rub.moveCount(), 50);
    EXPECT_EQ(countSince(from, sound("rub.mp3")), 1u);
    advance(0.6);

    pickTool();
    rubMoves(GetParam().doneOnMove - 50 + 3);
    EXPECT_EQ(doneOn, GetParam().doneOnMove);
    EXPECT_EQ(countSince(from, sound("rub.mp3")), static_cast<std::size_t>(level().rub.moveCount() / 40));
}

void PrintTo(const RubCase& c, std::ostream* out) {
    *out << c.name;
}

INSTANTIATE_TEST_SUITE_P(Pieces, Rub, ::testing::ValuesIn(kRubCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
