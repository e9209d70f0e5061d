/*
 * Checks how a view maps device pixels to design points under ExactFit, in both directions, and
 * how that mapping reacts when the frame or the design changes afterwards. Most cases share a
 * fixture holding a 1280x720 view with a 960x640 design; it is built anew for each test, so a
 * changed frame does not reach the next one. The last case goes through the director, whose
 * visible area is empty until a view is set.
 */
#include "engine/director/view.h"

#include <gtest/gtest.h>

#include "tests/support/headless_engine.h"

namespace {

using engine::Vec2;

// One point in both systems. For {128, 72}: x is 128 / (4/3) = 96, and y is 640 - 72 / (9/8) = 640
// - 64 = 576, since y also flips.
struct PixelToGL {
    Vec2 pixel;
    Vec2 gl;
};

// A 1280x720 phone stretches 960x640 by 4/3 across and 9/8 down, with the
// pixel origin top-left and the GL origin bottom-left.
constexpr PixelToGL kWidePhone[] = {
    {{0, 0}, {0, 640}},     {{1280, 720}, {960, 0}}, {{640, 360}, {480, 320}},
    {{128, 72}, {96, 576}}, {{1280, 0}, {960, 640}}, {{0, 720}, {0, 0}},
};

class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit); }
    std::shared_ptr<engine::View> view = engine::View::create("thisGame", {1280, 720});
};

TEST_F(ViewTest, ExactFitScalesEachAxisOnItsOwn) {
    EXPECT_FLOAT_EQ(view->scaleX(), 1280.0f / 960);
    EXPECT_FLOAT_EQ(view->scaleY(), 720.0f / 640);
    EXPECT_EQ(view->visibleSize(), engine::Size(960, 640));
    EXPECT_EQ(view->visibleOrigin(), Vec2(0, 0));
}

TEST_F(ViewTest, ConvertsPixelsToDesignPointsAndBack) {
    for (const auto& [pixel, gl] : kWidePhone) {
        const Vec2 converted = view->convertToGL(pixel);
        EXPECT_NEAR(converted.x, gl.x, 1e-3) << pixel.x << "," << pixel.y;
        EXPECT_NEAR(converted.y, gl.y, 1e-3) << pixel.x << "," << pixel.y;
        const Vec2 back = view->convertToPixels(gl);
        EXPECT_NEAR(back.x, pixel.x, 1e-3) << gl.x << "," << gl.y;
        EXPECT_NEAR(back.y, pixel.y, 1e-3) << gl.x << "," << gl.y;
    }
}

TEST_F(ViewTest, FollowsAFrameThatChangesAfterTheDesignIsSet) {
    view->setFrameSize({480, 320});
    EXPECT_FLOAT_EQ(view->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(view->scaleY(), 0.5f);
    // The bottom-right pixel: x is 480 / 0.5 = 960, and 320 pixels down is the full 640 design
    // points, which leaves y at 0.
    const Vec2 gl = view->convertToGL({480, 320});
    EXPECT_FLOAT_EQ(gl.x, 960);
    EXPECT_FLOAT_EQ(gl.y, 0);
}

TEST_F(ViewTest, KeepsTheLastDesignWhenGivenAnEmptyOne) {
    // A zero side would give no usable scale, so the whole call is ignored and the fixture's
    // 960x640 stays.
    view->setDesignResolution({0, 640}, engine::ResolutionPolicy::ExactFit);
    EXPECT_EQ(view->designResolution(), engine::Size(960, 640));
    EXPECT_FLOAT_EQ(view->scaleX(), 1280.0f / 960);
}

using DirectorViewTest = testsupport::HeadlessEngine;

TEST_F(DirectorViewTest, VisibleAreaIsTheViewsDesignAndEmptyWithoutOne) {
    EXPECT_EQ(director().visibleSize(), engine::Size());
    auto view = engine::View::create("thisGame", {1280, 720});
    view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
    director().setView(view);
    EXPECT_EQ(director().visibleSize(), engine::Size(960, 640));
    EXPECT_EQ(director().visibleOrigin(), Vec2(0, 0));
}

}  // namespace
