/*
 * Plays the main menu with taps and simulated time, then judges it by the event trace, the stored
 * flags and the messages sent to Java. Each test starts on a menu that has just been entered, and
 * `entered` is the zero point for its times. Tests that count reactions to a tap clear the trace
 * first, because counts run over everything recorded since the last clearing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/director/director.h"
#include "tests/game/game_fixture.h"

namespace {

using gametest::GameFixture;

class MainMenuScreen : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        launchToMainMenu();
        // Read only after the launch has reached the menu, so the time spent getting there drops
        // out of the measurements.
        entered = director().time();
    }
    // Seconds after the menu finished entering at which `file` began `animation`.
    double animAt(const std::string& file, const std::string& animation) const {
        const double at =
            timeOf({"\"ev\":\"anim\"", "\"file\":\"" + file + "\"", "\"name\":\"" + animation + "\""});
        // A negative time is handed back unshifted; otherwise an animation at 5.4 with `entered`
        // at 4.0 gives 1.4.
        return at < 0 ? at : at - entered;
    }
    // Takes a point on the menu's own clock and advances only by what is left: with 1.5 seconds
    // gone, advanceTo(3.2) moves on by 1.7.
    void advanceTo(double sinceEntered) { advance(sinceEntered - (director().time() - entered)); }
    std::size_t tapBursts() const {
        return traceWith({"\"ev\":\"particle\"", "particles/click_1.plist", "\"op\":\"start\""}).size();
    }
    std::size_t titleClicks() const {
        return traceWith({"\"ev\":\"anim\"", "title.csb", "\"click\""}).size();
    }

    // Must be set again when a test comes back to the menu, or later times count from the first
    // entry.
    double entered = 0;
};

TEST_F(MainMenuScreen, EntryStartsMusicHidesTheBannerAndMarksTheMenu) {
    EXPECT_EQ(traceWith({"\"ev\":\"music\"", "\"file\":\"bg.mp3\"", "\"loop\":true"}).size(), 1u);
    EXPECT_TRUE(store().getBool("bannerAllowed"));
    EXPECT_FALSE(store().getBool("isAdShowing", true));
    EXPECT_TRUE(store().getBool("isOnMain"));
    const auto sent = sentToJava();
    // Stops the test before size() - 2 can wrap below zero; only the last two messages matter,
    // whatever came before them.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], "hideAd");
    EXPECT_EQ(sent.back(), "loadAdMobBanner") << "banners are allowed now, none is known yet";
    EXPECT_NE(node("soundButton"), nullptr);
    EXPECT_GE(animAt("mainChar_0.csb", "ani"), -1.0) << "the heroes move from creation on";
    EXPECT_EQ(traceWith({"\"ev\":\"anim\"", "mainChar_1.csb", "\"loop\":true"}).size(), 1u);
}

TEST_F(MainMenuScreen, WelcomeSequenceBringsInTheButtonsThenLoopsThem) {
    advance(4);
    // The tolerance of 0.034 is just over a thirtieth of a second, so an event may land one such
    // frame off.
    EXPECT_NEAR(timeOf({"\"ev\":\"sound\"", "sounds/welcome.mp3"}) - entered, 1.0, 0.034);
    for (const char* file : {"moreFun.csb", "title.csb", "playBtn.csb"}) {
        EXPECT_NEAR(animAt(file, "inComing"), 1.4, 0.034) << file;
        EXPECT_NEAR(animAt(file, "ani"), 3.06, 0.034) << file;
    }
    std::vector<std::string> order;
    // Cuts out the text between the eight characters of "file":" and .csb, which leaves the bare
    // names in the order the trace lists them.
    for (const auto& line : traceWith({"\"ev\":\"anim\"", "\"name\":\"inComing\""}))
        order.push_back(
            line.substr(line.find("\"file\":\"") + 8, line.find(".csb") - line.find("\"file\":\"") - 8));
    EXPECT_EQ(order, (std::vector<std::string>{"moreFun", "title", "playBtn"}));
    EXPECT_EQ(traceWith({"\"ev\":\"anim\"", "playBtn.csb", "\"name\":\"ani\"", "\"loop\":true"}).size(), 1u);
}

TEST_F(MainMenuScreen, MenuAnimationRepeatsEvery3Point66Seconds) {
    advance(9);
    const auto lines =
        traceWith({"\"ev\":\"anim\"", "mainMenu.csb", "\"name\":\"mainAni\"", "\"loop\":false"});
    // Starts at 1.0, 4.66 and 8.32 fit into nine seconds; the next would come at 11.98.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(animAt("mainMenu.csb", "mainAni"), 1.0, 0.034);
}

TEST_F(MainMenuScreen, TitleTapBeforeTheWelcomeEndsOnlyBursts) {
    // At 1.5 the title has begun its entry at 1.4 but not yet its loop at 3.06, so a tap gives the
    // burst without the click animation.
    advance(1.5);
    ASSERT_TRUE(tap("title"));
    EXPECT_EQ(tapBursts(), 1u);
    EXPECT_EQ(titleClicks(), 0u);
}

TEST_F(MainMenuScreen, TitleTapReplaysTheWelcomeOnceASecond) {
    advanceTo(3.2);
    // Drops the welcome sound of the entry itself, so that the one found below can only come from
    // the tap.
    clearTrace();
    ASSERT_TRUE(tap("title"));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"welcome.mp3"});
    ASSERT_FALSE(recorder().playingEffects().empty());
    EXPECT_EQ(recorder().playingEffects().back().path,
              std::string(POCKET_SOURCE_DIR) + "/resources/sounds/welcome.mp3")
        << "found through the sounds search path";
    advance(0.1);
    EXPECT_EQ(titleClicks(), 1u);

    advance(0.5);
    ASSERT_TRUE(tap("title"));
    advance(0.1);
    EXPECT_EQ(titleClicks(), 1u) << "a second tap within the second is ignored";
    EXPECT_EQ(tapBursts(), 2u);

    // The taps fall at 0, 0.6 and 1.2 seconds: the second is inside the one-second pause, the
    // third is past it and counts again.
    advance(0.5);
    ASSERT_TRUE(tap("title"));
    advance(0.1);
    EXPECT_EQ(titleClicks(), 2u);
}

TEST_F(MainMenuScreen, MoreFunOpensTheStoreAndStays) {
    advance(3.2);
    clearTrace();
    ASSERT_TRUE(tap("moreFun"));
    EXPECT_EQ(traceWith({"\"ev\":\"url\"", "market://search?q=pub:Zindrel"}).size(), 1u);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sounds/selection.mp3"});
    advance(1);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(MainMenuScreen, PlayButtonLeavesForLevelSelection) {
    advance(3.2);
    clearTrace();
    ASSERT_TRUE(tap("playBtn"));
    EXPECT_EQ(sentToJava(),
              (std::vector<std::string>{"loadAdMobBanner", "showAd", "requestAdMobInterstitial"}));
    EXPECT_FALSE(store().getBool("firstLoad", true));
    EXPECT_FALSE(store().getBool("isOnMain", true));
    EXPECT_EQ(traceWith({"\"ev\":\"anim\"", "playBtn.csb", "\"name\":\"outGoing\""}).size(), 1u);
    EXPECT_EQ(traceWith({"\"ev\":\"particle\"", "playSparkle.plist", "\"op\":\"start\""}).size(), 1u);
    // One tap is expected to play the selection sound twice, so the list holds it two times.
    EXPECT_EQ(effectsPlayed(), (std::vector<std::string>{"sounds/selection.mp3", "sounds/selection.mp3"}));
    // Only level selection's own two (touch, acceleration) are left.
    EXPECT_EQ(director().events().listenerCount(), 2u);

    ASSERT_TRUE(advanceUntilEntered("GamePlaySceneSelection", 1));
}

TEST_F(MainMenuScreen, TapOnBothButtonsOpensTheStoreAndStartsTheGame) {
    advance(3.2);
    // Puts both buttons on one spot, so a single tap reaches the two of them and neither may
    // swallow it.
    node("moreFun")->setPosition(node("playBtn")->position());
    clearTrace();
    ASSERT_TRUE(tap("playBtn"));
    EXPECT_EQ(traceWith({"\"ev\":\"url\""}).size(), 1u);
    ASSERT_TRUE(advanceUntilEntered("GamePlaySceneSelection", 1));
}

TEST_F(MainMenuScreen, NothingAnswersWhileTheOverlayShows) {
    advance(3.2);
    store().setBool("isAdShowing", true);
    clearTrace();
    // The tap helper still reports true here, so its result does not show that the menu reacted;
    // the checks below do that.
    for (const char* target : {"title", "moreFun", "playBtn"}) ASSERT_TRUE(tap(target));
    advance(1);
    EXPECT_EQ(tapBursts(), 0u);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(traceWith({"\"ev\":\"url\""}).empty());
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(MainMenuScreen, ClosedGateIgnoresTaps) {
    advance(3.2);
    store().setBool("touchState", false);
    clearTrace();
    ASSERT_TRUE(tap("playBtn"));
    // The same second in which an accepted tap on play reaches level selection, so staying on the
    // menu means the tap was refused.
    advance(1);
    EXPECT_EQ(tapBursts(), 0u);
    EXPECT_EQ(sceneName(), "MainMenu");
}

TEST_F(MainMenuScreen, ReturningWithSoundOffStartsNoMusicButWelcomesAgain) {
    advance(3.2);
    ASSERT_TRUE(tap("soundButton"));
    ASSERT_TRUE(tap("playBtn"));
    ASSERT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
    // Cleared after level selection is entered, so music started by the first visit to the menu
    // cannot count against the second.
    clearTrace();
    ASSERT_TRUE(tap("homeButton"));
    ASSERT_TRUE(advanceUntilEntered("MainMenu"));
    entered = director().time();
    advance(1.1);
    EXPECT_TRUE(traceWith({"\"ev\":\"music\""}).empty());
    EXPECT_FLOAT_EQ(director().audio().backgroundMusicVolume(), 0.0f);
    EXPECT_NEAR(timeOf({"\"ev\":\"sound\"", "sounds/welcome.mp3"}) - entered, 1.0, 0.034);
}

}  // namespace
