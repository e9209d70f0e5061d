/*
 * Holds the cubic and bounce easing curves to points worked by hand and to properties they must
 * keep. Each row of kCurves runs through the three EasingCurve cases: exact ends, one inner value,
 * and no jumps. Two plain tests add the symmetry of the in-out curves and the bounce's rebounds.
 */
#include "engine/actions/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

using engine::easing::bounceIn;
using engine::easing::bounceInOut;
using engine::easing::bounceOut;
using engine::easing::cubicIn;
using engine::easing::cubicInOut;
using engine::easing::cubicOut;

struct CurveCase {
    std::string name;
    double (*curve)(double);
    double at;
    double expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the row with it when a case fails.
void PrintTo(const CurveCase& c, std::ostream* os) {
    *os << c.name << " at " << c.at;
}

// Worked by hand from the textbook formulas; an in-out built as out-in
// gives 0.3828125 at 0.25 for bounce, 0.4375 for cubic.
const CurveCase kCurves[] = {
    {"cubicIn", cubicIn, 0.5, 0.125},
    {"cubicOut", cubicOut, 0.5, 0.875},
    {"cubicInOut", cubicInOut, 0.25, 0.0625},
    {"cubicInOut_late", cubicInOut, 0.75, 0.9375},
    {"bounceOut", bounceOut, 0.5, 0.765625},
    {"bounceOut_firstArc", bounceOut, 0.2, 0.3025},
    {"bounceIn", bounceIn, 0.5, 0.234375},
    {"bounceInOut", bounceInOut, 0.25, 0.1171875},
    {"bounceInOut_late", bounceInOut, 0.75, 0.8828125},
};

class EasingCurve : public ::testing::TestWithParam<CurveCase> {};

TEST_P(EasingCurve, MeetsItsEndsExactly) {
    EXPECT_EQ(GetParam().curve(0.0), 0.0);
    EXPECT_EQ(GetParam().curve(1.0), 1.0);
}

TEST_P(EasingCurve, FollowsTheFormulaInside) {
    EXPECT_NEAR(GetParam().curve(GetParam().at), GetParam().expected, 1e-12);
}

// A wrong constant in one arc shows as a jump.
TEST_P(EasingCurve, IsContinuous) {
    constexpr int kSamples = 2000;
    for (int i = 0; i < kSamples; ++i) {
        // Steps are 0.0005 wide, so the limit of 0.01 allows a slope of up to 20.
        const double t = double(i) / kSamples;
        const double next = double(i + 1) / kSamples;
        ASSERT_LT(std::abs(GetParam().curve(next) - GetParam().curve(t)), 0.01) << "at t = " << t;
    }
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Curves, EasingCurve, ::testing::ValuesIn(kCurves),
                         [](const auto& testCase) { return testCase.param.name; });

// For example cubicInOut gives 0.0625 at 0.25 and 0.9375 at 0.75, which add up to 1.
TEST(EasingInOut, IsPointSymmetricAboutTheMiddle) {
    for (auto* curve : {cubicInOut, bounceInOut}) {
        EXPECT_EQ(curve(0.5), 0.5);
        for (double t = 0; t <= 0.5; t += 0.01)
            EXPECT_NEAR(curve(1 - t), 1 - curve(t), 1e-12) << "at t = " << t;
    }
}

TEST(EasingBounce, TouchesTheEndAtEachRebound) {
    // These are the points where one arc ends and the next begins; bounceIn is the mirror image,
    // so it touches 0 at one minus the same times.
    for (double s : {1.0, 2.0, 2.5}) EXPECT_NEAR(bounceOut(s / 2.75), 1.0, 1e-12) << "at s = " << s;
    for (double s : {1.0, 2.0, 2.5}) EXPECT_NEAR(bounceIn(1 - s / 2.75), 0.0, 1e-12) << "at s = " << s;
}

}  // namespace
