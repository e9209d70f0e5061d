#include "desktop/game_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "desktop/stand_in_java_side.h"
#include "tests/support/headless_engine.h"

namespace {

class GameHostTest : public testsupport::HeadlessEngine {};

TEST_F(GameHostTest, TheBannerAnswerArrivesOnTheNextFrameAndSqueezesNothingBeforeIt) {
    desktop::HostOptions options;
    options.bannerReplyPixels = 90;
    desktop::GameHost host(options);
    ASSERT_TRUE(host.start());
    // The request goes out while the game starts, but its answer waits for the next `step()`.
    EXPECT_EQ(traceWith({"\"ev\":\"toJava\"", "loadAdMobBanner"}).size(), 1u);
    EXPECT_TRUE(traceWith({"\"ev\":\"fromJava\""}).empty()) << "never inside the send";

    host.step();
    // The message is a string inside a JSON line, so its own quotes appear there with backslashes.
    ASSERT_EQ(traceWith({"\"ev\":\"fromJava\"", "returnFromBanner", "\\\"90\\\""}).size(), 1u);
    EXPECT_EQ(director().store().getInt("adData"), 90);
    EXPECT_TRUE(director().store().getBool("scaleY"));
}

TEST_F(GameHostTest, SettingsAreInTheStoreBeforeTheGameLaunches) {
    desktop::HostOptions options;
    options.settings = {{"Unlock5", true}, {"cLevel", 4}, {"exitImagePath", std::string("x")}};
    desktop::GameHost host(options);
    ASSERT_TRUE(host.start());
    EXPECT_TRUE(director().store().getBool("Unlock5"));
    EXPECT_EQ(director().store().getInt("cLevel"), 4);
    const auto unlock = traceWith({"\"key\":\"Unlock5\""});
    const auto firstScene = traceWith({"\"ev\":\"scene\""});
    ASSERT_EQ(unlock.size(), 1u);
    ASSERT_FALSE(firstScene.empty());
    const auto& lines = traceLines();
    // Position in the trace stands for time: the store line must come before the first scene.
    EXPECT_LT(std::find(lines.begin(), lines.end(), unlock[0]),
              std::find(lines.begin(), lines.end(), firstScene[0]));
}

TEST_F(GameHostTest, TheScreenSizeIsTheViewsFrame) {
    desktop::HostOptions options;
    options.frameSize = {1920, 1280};
    desktop::GameHost host(options);
    ASSERT_TRUE(host.start());
    ASSERT_NE(director().view(), nullptr);
    EXPECT_EQ(director().view()->frameSize(), (engine::Size{1920, 1280}));
    EXPECT_FLOAT_EQ(director().view()->scaleX(), 2);
    EXPECT_FLOAT_EQ(director().view()->scaleY(), 2);
}

TEST_F(GameHostTest, SecondsBecomeWholeFramesAtTheGamesInterval) {
    desktop::GameHost host;
    ASSERT_TRUE(host.start());
    // At 30 frames a second, 0.01 s is 0.3 of a frame and still runs one; only zero runs none.
    EXPECT_EQ(desktop::GameHost::framesFor(1), 30);
    EXPECT_EQ(desktop::GameHost::framesFor(0.01), 1);
    EXPECT_EQ(desktop::GameHost::framesFor(0), 0);
    host.stepSeconds(2);
    // Two seconds are 60 steps, whose summed length may be off by a rounding error.
    EXPECT_NEAR(director().time(), 2, 1e-9);
}

}  // namespace
