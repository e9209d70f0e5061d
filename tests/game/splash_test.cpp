#include "game/screens/Splash.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/director/director.h"
#include "tests/game/game_fixture.h"

namespace {

// The game over a resource folder that holds only a loading screen of its
// own; everything else is missing and simply shows nothing.
class LoadingScreen : public gametest::GameFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::string resourceRoot() const override {
        return std::string(POCKET_TEST_DATA_DIR) + "/frontend/" + GetParam();
    }
};

TEST_P(LoadingScreen, ReachesTheMainMenuWhenTheBarIsFull) {
    launch();
    ASSERT_TRUE(advanceUntilEntered("Splash"));
    const auto* splash = dynamic_cast<Splash*>(node("Splash"));
    ASSERT_NE(splash, nullptr);
    const float start = std::string(GetParam()) == "bar_at_10" ? 10 : 0;
    // The steps during the fade in: the first at creation, then one each 0.1 s.
    const double since = director().time() - timeOf({"\"ev\":\"scene\"", "\"name\":\"Splash\""});
    const int done = 1 + static_cast<int>(since / 0.1 + 1e-6);
    EXPECT_FLOAT_EQ(splash->progress(), start + 1.5f * done);

    const int steps = start == 10 ? 60 : 67;
    ASSERT_TRUE(advanceUntilEntered("MainMenu"));
    EXPECT_NEAR(timeOf({"\"ev\":\"scene\"", "\"name\":\"MainMenu\""}) -
                    timeOf({"\"ev\":\"scene\"", "\"name\":\"Splash\""}),
                (steps - 1) * 0.1, 0.034);
    EXPECT_TRUE(store().getBool("touchState"));
}

INSTANTIATE_TEST_SUITE_P(SceneFiles, LoadingScreen, ::testing::Values("no_bar", "bar_at_10"));

}  // namespace
