/*
 * Launches the whole game headless and checks its start: engine settings, the defaults written to
 * the store, and the road from Policy through the Splash loading screen to MainMenu. Timing is
 * read from the engine's own clock and from the times of scene events in the trace, so the tests
 * advance frames instead of waiting. The relaunch tests separate what each start rewrites, such as
 * sound, touch and banner height, from what the store keeps, such as unlocked levels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/progress_bar.h"
#include "game/app/AppDelegate.h"
#include "tests/game/game_fixture.h"

namespace {

using gametest::GameFixture;

class StartUp : public GameFixture {};

TEST_F(StartUp, SetsUpTheEngineAsTheGameNeedsIt) {
    launch(onScreen(1280, 800));
    auto& d = director();
    ASSERT_NE(d.view(), nullptr);
    EXPECT_EQ(d.view()->name(), "pocket-clinic") << "a view the platform made is kept";
    EXPECT_DOUBLE_EQ(d.animationInterval(), 1.0 / 30);
    EXPECT_FALSE(d.isDisplayingStats());
    EXPECT_EQ(d.view()->designResolution(), (engine::Size{960, 640}));
    // A 1280x800 screen has another shape than the 960x640 design, so the two scales differ: 1.333
    // across and 1.25 up.
    EXPECT_FLOAT_EQ(d.view()->scaleX(), 1280.0f / 960);
    EXPECT_FLOAT_EQ(d.view()->scaleY(), 800.0f / 640);
    const std::vector<std::string> paths{"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};
    EXPECT_EQ(d.files().searchPaths(), paths);
    EXPECT_FALSE(store().getBool("isAdLoaded", true));
    EXPECT_EQ(sceneName(), "Policy");
}

TEST_F(StartUp, CreatesItsOwnViewWhenThePlatformHasNone) {
    // Starts the delegate directly, without the host's launch, so there is no view yet and the
    // game has to make one.
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director().view(), nullptr);
    EXPECT_EQ(director().view()->name(), "thisGame");

    const engine::GLContextAttributes gl = app.glContextAttributes();
    EXPECT_EQ((std::array{gl.red, gl.green, gl.blue, gl.alpha, gl.depth, gl.stencil, gl.multisamplingCount}),
              (std::array{8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(StartUp, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    launch();
    host().enterBackground();
    const double before = director().time();
    advanceFrames(10);
    // Exact equality is right: in the background the ten frames must not move the clock at all.
    EXPECT_EQ(director().time(), before);
    host().enterForeground();
    advanceFrames(10);
    EXPECT_GT(director().time(), before);
}

TEST_F(StartUp, FreshInstallOpensOnlyTheFirstTwoLevelsAndSwitchesSoundAndTouchOn) {
    launch();
    for (const char* key : {"Unlock2", "Unlock3", "Unlock4", "Unlock5"})
        EXPECT_FALSE(store().getBool(key)) << key;
    EXPECT_EQ(store().getInt("cLevel"), 0);
    EXPECT_TRUE(store().getBool("soundState"));
    EXPECT_TRUE(store().getBool("touchState"));
    EXPECT_TRUE(store().getBool("effectState"));
}

TEST_F(StartUp, PolicyWritesItsDefaultsInOrderThenAsksForABanner) {
    launch();
    std::vector<std::string> keys;
    for (const auto& line : traceWith({"\"ev\":\"store\""})) {
        // 7 is the length of the searched text, so the key name starts right after its opening
        // quote.
        const auto at = line.find("\"key\":\"") + 7;
        keys.push_back(line.substr(at, line.find('"', at) - at));
    }
    const std::vector<std::string> defaults{"scaleY",     "adData",     "soundState",    "effectState",
                                            "firstStart", "touchState", "bannerAllowed", "useCase",
                                            "load",       "show"};
    // search finds the ten keys only as one unbroken run, so a changed order or another write in
    // between fails.
    const auto first = std::search(keys.begin(), keys.end(), defaults.begin(), defaults.end());
    EXPECT_NE(first, keys.end()) << "the ten defaults, one after another";
    const auto adLoaded = std::find(keys.begin(), keys.end(), "isAdLoaded");
    EXPECT_TRUE(first != keys.end() && adLoaded > first) << "written once the first scene exists";
    EXPECT_EQ(store().getInt("useCase"), 2);
    EXPECT_EQ(store().getInt("load"), 5);
    EXPECT_EQ(store().getInt("show"), 1);
    EXPECT_EQ(sentToJava(), std::vector<std::string>{"loadAdMobBanner"});
}

TEST_F(StartUp, RoadRunsPolicyThenLoadingStepsThenMainMenu) {
    launch();
    auto& d = director();
    struct Reading {
        double time;
        float percent;
    };
    // The bar can be seen once the fade to it is over; each rise is a step.
    std::vector<Reading> rises;
    // The 12 s limit ends the loop if the menu never comes; loading should be over at about 0.4 +
    // 6.6 = 7 s.
    while (sceneName() != "MainMenu" && d.time() < 12) {
        advanceFrames(1);
        const auto* bar = dynamic_cast<engine::LoadingBar*>(node("LoadingBar_0"));
        // The bar keeps its value over several frames, so only a changed percentage counts as a
        // new step.
        if (bar && (rises.empty() || bar->percent() != rises.back().percent))
            rises.push_back({d.time(), bar->percent()});
    }
    const double created = timeOf({"\"ev\":\"scene\"", "\"name\":\"Splash\""});
    EXPECT_NEAR(created, 0.4, 1e-3);
    ASSERT_GT(rises.size(), 50u);
    // The first step happens at creation, so step k comes (k - 1) * 0.1 s later.
    const Reading& first = rises.front();
    // The percentage tells which step is seen first: 6 percent would be step 6 / 1.5 = 4, due 0.3
    // s after creation. The tolerance of 0.034 s is just over one frame of 1/30 s.
    EXPECT_NEAR(first.time - created, (first.percent / 1.5 - 1) * 0.1, 0.034);
    // The last rise is left out because it is shorter: 66 steps make 99 percent, and step 67 is
    // capped at 100 instead of reaching 100.5.
    for (std::size_t k = 1; k + 1 < rises.size(); ++k) {
        EXPECT_FLOAT_EQ(rises[k].percent - rises[k - 1].percent, 1.5f);
        EXPECT_NEAR(rises[k].time - rises[k - 1].time, 0.1, 0.034);
    }
    EXPECT_FLOAT_EQ(rises.back().percent, 100.0f) << "step 67 stops at the top";
    EXPECT_NEAR(timeOf({"\"ev\":\"scene\"", "\"name\":\"MainMenu\""}) - created, 66 * 0.1, 0.034);
    EXPECT_TRUE(store().getBool("touchState")) << "the loading screen reopens the gate";
}

TEST_F(StartUp, LoadingScreenKeepsTheTouchGateClosedUntilTheBarIsFull) {
    launch();
    // Two seconds in is well inside loading, which starts at about 0.4 s and takes 6.6 s.
    advance(2);
    ASSERT_EQ(sceneName(), "Splash");
    EXPECT_FALSE(store().getBool("touchState", true));
    EXPECT_EQ(store().getString("adImagePath"), "NULL");
    EXPECT_TRUE(store().getBool("laodingImages"));
    EXPECT_FALSE(store().getBool("downloadThumbImageComplete", true));
}

TEST_F(StartUp, RelaunchAfterSwitchingSoundOffStartsWithSoundOn) {
    launchToMainMenu();
    advance(1);
    ASSERT_TRUE(tap("soundButton"));
    ASSERT_FALSE(store().getBool("soundState", true));
    // Closes the gate by hand, so the relaunch has both switches to turn back on.
    store().setBool("touchState", false);

    relaunch();
    EXPECT_TRUE(store().getBool("soundState"));
    EXPECT_TRUE(store().getBool("touchState"));
    ASSERT_TRUE(advanceUntilEntered("MainMenu"));
    EXPECT_FLOAT_EQ(director().audio().backgroundMusicVolume(), 1.0f);
    // Compares the file name without its folder. With no slash, rfind gives npos, and adding 1
    // wraps to 0, which keeps the whole name.
    EXPECT_EQ(recorder().music().substr(recorder().music().rfind('/') + 1), "bg.mp3");
}

// Unlock3 and cLevel are not among the defaults written at start, so they survive; adData is, so
// 77 goes back to 0. Its default of -1 tells a written 0 from a missing key.
TEST_F(StartUp, ProgressAndLastLevelOutliveARelaunch) {
    launch();
    store().setBool("Unlock3", true);
    store().setInt("cLevel", 4);
    store().setInt("adData", 77);
    relaunch();
    EXPECT_TRUE(store().getBool("Unlock3"));
    EXPECT_EQ(store().getInt("cLevel"), 4);
    EXPECT_EQ(store().getInt("adData", -1), 0) << "rewritten at every start";
}

}  // namespace
