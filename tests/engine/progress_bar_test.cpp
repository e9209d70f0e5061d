/*
 * Checks which part of a picture two kinds of bar show at a given percentage. The rectangle is
 * first compared directly, then through the draw commands, whose vertices are reduced to one
 * extent in positions and one in uv. All cases use the same 4 x 2 picture, so the expected numbers
 * can be worked out by hand. Zero percent, values out of range and missing pictures are covered
 * for both bars.
 */
#include "engine/scene/progress_bar.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "tests/support/test_pictures.h"

namespace {

using engine::DrawList;
using engine::LoadingBar;
using engine::ProgressBar;
using engine::Rect;
using engine::Vec2;
using testsupport::kMissing;
using testsupport::kRedOverBlue;

// Extent of what one draw call covers, in positions and in uv.
struct Covered {
    Rect area;
    Rect uv;
};

// The limits start inside out, so the first vertex sets all of them. Corners are turned into
// origin and size at the end: x from 0 to 2 gives x 0 and width 2. The command must have vertices,
// or the sizes come out negative.
Covered coveredBy(const engine::DrawCommand& command) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
    for (const auto& v : command.vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        u0 = std::min(u0, v.u), u1 = std::max(u1, v.u);
        v0 = std::min(v0, v.v), v1 = std::max(v1, v.v);
    }
    return {{x0, y0, x1 - x0, y1 - y0}, {u0, v0, u1 - u0, v1 - v0}};
}

// A template so that both kinds of bar can use it. The identity transform leaves positions in the
// bar's own units, and the commands are returned by value because the list ends with the function.
template <class Bar>
std::vector<engine::DrawCommand> drawnBy(const Bar& bar) {
    DrawList list;
    bar.draw(list, engine::AffineTransform::identity());
    return list.commands();
}

class ProgressBarTest : public testsupport::PictureEngine {};

struct ShownCase {
    Vec2 midpoint;
    // Per axis: 1 lets that side grow with the percentage, 0 keeps it at full length.
    Vec2 rate;
    float percent;
    Rect shown;  // of the 4 x 2 picture
};

TEST_F(ProgressBarTest, ShowsThePartGivenByMidpointRateAndPercentage) {
    // The shown length is the side times the percentage, and the midpoint shares out what is left
    // over. At 25 from the right the width is 4 * 0.25 = 1 and x is 1 * (4 - 1) = 3. At 50 from
    // the middle the part is 2 x 1, at x 0.5 * (4 - 2) = 1 and y 0.5 * (2 - 1) = 0.5. 150 counts
    // as 100, and -5 as 0.
    const ShownCase cases[] = {
        {{0, 0}, {1, 0}, 0, {0, 0, 0, 2}},           {{0, 0}, {1, 0}, 50, {0, 0, 2, 2}},
        {{0, 0}, {1, 0}, 100, {0, 0, 4, 2}},         {{0, 0}, {1, 0}, 150, {0, 0, 4, 2}},
        {{0, 0}, {1, 0}, -5, {0, 0, 0, 2}},          {{1, 0}, {1, 0}, 25, {3, 0, 1, 2}},  // from the right
        {{0.5f, 0.5f}, {1, 1}, 50, {1, 0.5f, 2, 1}},  // from the middle outwards
        {{0, 1}, {0, 1}, 50, {0, 1, 4, 1}},           // from the top down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "midpoint " << c.midpoint.x << "," << c.midpoint.y << " rate "
                                          << c.rate.x << "," << c.rate.y << " at " << c.percent);
        auto bar = ProgressBar::create(kRedOverBlue);
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        EXPECT_EQ(bar->shownRect(), c.shown);
    }
}

TEST_F(ProgressBarTest, TakesTheSpritesSizeAndKeepsItsPercentageInRange) {
    auto bar = ProgressBar::create(kRedOverBlue);
    EXPECT_EQ(bar->contentSize(), (engine::Size{4, 2}));
    EXPECT_EQ(bar->anchorPoint(), (Vec2{0.5f, 0.5f}));
    bar->setPercentage(10);
    // 10 + 60 * 1.5 is exactly 100, and every step is a multiple of a half, which a float holds
    // exactly, so the comparison needs no tolerance. The step after the loop would reach 101.5 and
    // is held at 100.
    for (int step = 0; step < 60; ++step) bar->setPercentage(bar->percentage() + 1.5f);
    EXPECT_EQ(bar->percentage(), 100);
    bar->setPercentage(bar->percentage() + 1.5f);
    EXPECT_EQ(bar->percentage(), 100);
    bar->setPercentage(-1);
    EXPECT_EQ(bar->percentage(), 0);
}

TEST_F(ProgressBarTest, DrawsTheShownPartOfItsPicture) {
    auto bar = ProgressBar::create(kRedOverBlue);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(50);
    const auto commands = drawnBy(*bar);
    ASSERT_EQ(commands.size(), 1u);
    const Covered covered = coveredBy(commands.front());
    EXPECT_EQ(covered.area, (Rect{0, 0, 2, 2}));
    // Texture coordinates are fractions of the picture: 2 of its 4 columns end at u 0.5, while v
    // spans the full height.
    EXPECT_EQ(covered.uv, (Rect{0, 0, 0.5f, 1}));
}

TEST_F(ProgressBarTest, AtZeroPercentNothingIsDrawn) {
    // The last rate is the telling one: with 0 on both axes neither side shrinks, so zero percent
    // has to stop the drawing by itself. The percentage is never set, since a new bar starts at 0.
    for (const Vec2 rate : {Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 0}}) {
        auto bar = ProgressBar::create(kRedOverBlue);
        bar->setBarChangeRate(rate);
        EXPECT_TRUE(drawnBy(*bar).empty());
    }
}

TEST_F(ProgressBarTest, MissingPictureGivesAnEmptyBar) {
    auto bar = ProgressBar::create(kMissing);
    // Above zero, so that an empty result can only come from the missing picture.
    bar->setPercentage(50);
    EXPECT_EQ(bar->contentSize(), (engine::Size{0, 0}));
    EXPECT_TRUE(drawnBy(*bar).empty());
    // The typed null pointer chooses the `create` that takes a sprite rather than a picture's
    // name.
    auto withoutSprite = ProgressBar::create(std::shared_ptr<engine::Sprite>());
    withoutSprite->setPercentage(50);
    EXPECT_TRUE(drawnBy(*withoutSprite).empty());
}

TEST_F(ProgressBarTest, LoadingBarKeepsItsPercentInRange) {
    const struct { float set, kept; } cases[] = {{-10, 0}, {0, 0}, {37.5f, 37.5f}, {100, 100}, {130, 100}};
    // One bar goes through all the cases, so each value must replace the last, also after one that
    // was out of range. 37.5 shows that fractions are not rounded away.
    auto bar = LoadingBar::create(kRedOverBlue);
    for (const auto& c : cases) {
        bar->setPercent(c.set);
        EXPECT_EQ(bar->percent(), c.kept) << c.set;
    }
}

TEST_F(ProgressBarTest, LoadingBarShowsTheLeftPartOfItsPicture) {
    auto bar = LoadingBar::create(kRedOverBlue);
    EXPECT_EQ(bar->contentSize(), (engine::Size{4, 2}));
    EXPECT_TRUE(drawnBy(*bar).empty());  // starts empty

    // A quarter of the 4 x 2 picture is 1 wide at full height, and so ends at u 0.25.
    bar->setPercent(25);
    const auto commands = drawnBy(*bar);
    ASSERT_EQ(commands.size(), 1u);
    const Covered covered = coveredBy(commands.front());
    EXPECT_EQ(covered.area, (Rect{0, 0, 1, 2}));
    EXPECT_EQ(covered.uv, (Rect{0, 0, 0.25f, 1}));

    auto empty = LoadingBar::create(kMissing);
    empty->setPercent(100);
    EXPECT_TRUE(drawnBy(*empty).empty());
}

}  // namespace
