/*
 * Tests two building blocks of a level, the choice grid and the wrap roll, each built on the
 * fixture's level from named nodes. Touches are sent at screen positions, and the outcome is read
 * from callbacks, node state and the events traced since a mark. The parameter tables supply the
 * choices, window ends and finger positions, so a new edge case is a new row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "tests/game/level_fixture.h"
#include "tests/game/piece_fixture.h"

namespace {

using gametest::PieceFixture;

// --- the choice grid

struct ChoiceCase {
    const char* name;
    int choice;
    // Null means that choosing makes no sound, and the test then expects none.
    const char* chooseSound;
};
void PrintTo(const ChoiceCase& c, std::ostream* out) {
    *out << c.name;
}

class Choices : public PieceFixture, public ::testing::WithParamInterface<ChoiceCase> {
protected:
    void SetUp() override {
        PieceFixture::SetUp();
        ChoiceGrid::Values values{
            .grid = part("grid"),
            .choices = 3,
            .pictures = {{part("badge"), "bandage/"}},
            .chooseSound = GetParam().chooseSound,
            .chosen = [this](int j) { chosen.push_back(j); },
        };
        level().choices = ChoiceGrid(level(), std::move(values));
    }
    // The choice's centre on the screen: the grid's own space differs.
    engine::Vec2 choiceOnScreen(int j) const {
        // The bounding box is in the grid's space, so its centre is converted through the grid and
        // not through the button.
        const engine::Node* button = part("grid")->childByName("btn" + std::to_string(j));
        return part("grid")->convertToWorldSpace(button->boundingBox().center());
    }

    std::vector<int> chosen;
};

TEST_P(Choices, AnswerOnlyOnceOpenedAndSetThePictureOfTheChoice) {
    const int j = GetParam().choice;
    tap(choiceOnScreen(j));
    EXPECT_TRUE(chosen.empty()) << "closed, the grid answers nothing";

    level().choices.open();
    EXPECT_TRUE(part("grid")->isVisible());
    // Marked after opening, so only what the tap itself causes is counted.
    const std::size_t from = mark();
    tap(choiceOnScreen(j));
    ASSERT_EQ(chosen, std::vector<int>{j});
    EXPECT_FALSE(part("grid")->isVisible());
    const auto* badge = dynamic_cast<const engine::Sprite*>(part("badge"));
    ASSERT_NE(badge, nullptr);
    // Choices count from zero but picture files from one: choice 2 shows bandage/3.png.
    EXPECT_EQ(badge->pictureFile(), "bandage/" + std::to_string(j + 1) + ".png");
    EXPECT_EQ(countSince(from, sound("pick.mp3")), GetParam().chooseSound ? 1u : 0u);
    for (int other = 0; other < 3; ++other) EXPECT_FALSE(level().choices.answers(other)) << other;
    // Tries a different button than the chosen one, wrapping from 2 to 0, to show that the whole
    // grid has closed.
    tap(choiceOnScreen((j + 1) % 3));
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_P(Choices, ArmingAnswersWithoutShowingTheGrid) {
    level().choices.arm();
    EXPECT_FALSE(part("grid")->isVisible()) << "the grid's own timeline brings it in";
    tap(choiceOnScreen(GetParam().choice));
    EXPECT_EQ(chosen, std::vector<int>{GetParam().choice});
}

INSTANTIATE_TEST_SUITE_P(Pieces, Choices,
                         ::testing::Values(ChoiceCase{"FirstWithSound", 0, "pick.mp3"},
                                           ChoiceCase{"LastInSilence", 2, nullptr}),
                         [](const auto& test) { return std::string(test.param.name); });

// --- the wrap roll

// One finger position on a wrap with the follow window (300, 600) and the
// finish window (300, 320), their ends inside or not.
struct WrapCase {
    const char* name;
    // True leaves the ends out of both windows, so 300 does not follow; false lets them in.
    bool strict;
    float x;
    bool follows;
    bool finishes;
};
void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

// The windows share the low end 300, so an open window both follows and finishes there, and a
// strict one does neither. At 320 only the finish window ends, so the roll follows whether or not
// the wrap finishes.
const WrapCase kWrapCases[] = {
    {"InsideTheWindow", true, 450, true, false},
    {"OnTheStrictWindowsLowEnd", true, 300, false, false},
    {"OnTheStrictWindowsHighEnd", true, 600, false, false},
    {"OnTheOpenWindowsLowEnd", false, 300, true, true},
    {"OnTheOpenWindowsHighEnd", false, 600, true, false},
    {"PastTheWindow", false, 601, false, false},
    {"InTheFinish", true, 310, true, true},
    {"OnTheStrictFinishsEnd", true, 320, true, false},
    {"OnTheOpenFinishsEnd", false, 320, true, true},
};

class Wrap : public PieceFixture, public ::testing::WithParamInterface<WrapCase> {
protected:
    void build(bool releaseEndsDrag) {
        const bool strict = GetParam().strict;
        WrapRoll::Values values{
            .roll = part("roll"),
            .wraps = {{{300, 600, strict}, {300, 320, strict}, [this] { ++wrapped; }}},
            .releaseEndsDrag = releaseEndsDrag,
            .wrapSound = "wrap.mp3",
        };
        // A new roll replaces the old one, and with it any drag still under way; wrap 0 then has
        // to be offered before a touch can take it up.
        level().roll = WrapRoll(level(), std::move(values));
        level().roll.offer(0);
    }
    float rollX() const { return part("roll")->position().x; }

    // Not reset by build(), so it counts over the whole test.
    int wrapped = 0;
};

TEST_P(Wrap, FollowsAndFinishesInsideItsWindowsOnly) {
    build(true);
    const WrapCase& c = GetParam();
    const float startX = rollX();
    const std::size_t from = mark();
    down(centreOf("roll"));
    EXPECT_TRUE(level().roll.dragging(0));
    move({c.x, 200});
    // The roll takes the finger's x exactly, without keeping the distance from where it was
    // grabbed; outside the window it stays put.
    EXPECT_EQ(rollX(), c.follows ? c.x : startX);
    // std::to_string writes six decimals, so a finger at 450 is logged as "position X =
    // 450.000000".
    EXPECT_EQ(countSince(from, {gametest::traceEvent("log"), "position X = " + std::to_string(c.x)}),
              c.follows ? 1u : 0u);
    EXPECT_EQ(wrapped, c.finishes ? 1 : 0);
    EXPECT_EQ(countSince(from, sound("wrap.mp3")), c.finishes ? 1u : 0u);
    // Finishing ends the drag and withdraws the offer while the finger is still down; otherwise
    // both stay on.
    EXPECT_EQ(level().roll.dragging(0), !c.finishes);
    EXPECT_EQ(level().roll.offered(0), !c.finishes);
}

TEST_P(Wrap, ATouchUpEndsTheDragOnlyWhereTheLevelSaysSo) {
    for (const bool releaseEnds : {true, false}) {
        build(releaseEnds);
        down(centreOf("roll"));
        up(centreOf("roll"));
        EXPECT_EQ(level().roll.dragging(0), !releaseEnds);
        EXPECT_EQ(handShown(), releaseEnds) << "the hand shows the wrap again";
        // A later touch elsewhere moves the roll only while the drag is on.
        const float before = rollX();
        // This touch begins away from the roll, and 455 is inside the follow window but outside
        // the finish, so only a drag left on from before can move the roll there.
        down({450, 600});
        move({455, 600});
        up({455, 600});
        EXPECT_EQ(rollX(), releaseEnds ? before : 455.0f);
        // Puts the roll back for the second round, since the position is kept by the node and not
        // by the WrapRoll that build() replaces.
        part("roll")->setPosition(500, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(Pieces, Wrap, ::testing::ValuesIn(kWrapCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
