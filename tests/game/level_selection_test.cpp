/*
 * Checks the level selection screen: which locks show, which taps open a level, what is stored,
 * and when the clicks and the pointer come. open has to be called first: it starts the game with
 * the given settings, goes on to level selection, notes the time in `entered` and clears the
 * trace, so that a test reads only what happened afterwards. A level button that answers logs its
 * index and stores it in cLevel whether or not the level then opens, and the pointer is placed
 * from that stored value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "game/levels/LevelCatalog.h"
#include "tests/game/game_fixture.h"

namespace {

using gametest::GameFixture;

class LevelSelection : public GameFixture {
protected:
    // Settings as an earlier launch left them, then on to level selection.
    void open(std::vector<desktop::StoreSetting> settings = {}, desktop::HostOptions options = {}) {
        // Replaces any settings already in `options`, so pass them through the first parameter.
        options.settings = std::move(settings);
        launchToSelection(std::move(options));
        entered = director().time();
        clearTrace();
    }
    // The target must lie ahead, as the difference is handed on unchecked.
    void advanceTo(double sinceEntered) { advance(sinceEntered - (director().time() - entered)); }
    double since(std::initializer_list<std::string> fragments) const {
        const double at = timeOf(fragments);
        // A negative time means that no such line exists and is passed on as it is, so it cannot
        // pass for a time after entry.
        return at < 0 ? at : at - entered;
    }
    bool visible(const std::string& path) const {
        const engine::Node* found = node(path);
        // Looks at the node's own flag and not at its parents; a missing node counts as not
        // visible.
        return found && found->isVisible();
    }
    std::size_t selections() const { return traceWith({"\"ev\":\"log\"", "selected  = "}).size(); }

    double entered = 0;
};

TEST_F(LevelSelection, FreshInstallShowsEveryLockButTheSecondLevels) {
    open();
    EXPECT_FALSE(visible("lock1"));
    for (int i = 2; i <= 5; ++i) EXPECT_TRUE(visible("lock" + std::to_string(i))) << i;
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(visible("level_" + std::to_string(i))) << i;
    EXPECT_TRUE(visible("homeButton"));
}

TEST_F(LevelSelection, EachLockReadsOnlyItsOwnKey) {
    // Keys 3 and 5 are set and their neighbours are not, so a lock reading the key next to its own
    // would show up.
    open({{"Unlock3", true}, {"Unlock5", true}});
    EXPECT_TRUE(visible("lock2"));
    EXPECT_FALSE(visible("lock3"));
    EXPECT_TRUE(visible("lock4"));
    EXPECT_FALSE(visible("lock5"));
}

TEST_F(LevelSelection, LevelButtonsWaitHalfASecondThenTheSoundButtonAppears) {
    open();
    advanceTo(0.3);
    EXPECT_EQ(node("soundButton"), nullptr);
    ASSERT_TRUE(tap("level_2"));
    EXPECT_EQ(selections(), 0u);
    // The touch itself is noticed, as its particle starts, yet nothing is selected or stored so
    // early.
    EXPECT_EQ(traceWith({"\"ev\":\"particle\"", "click_1.plist", "\"op\":\"start\""}).size(), 1u);
    EXPECT_EQ(store().getInt("cLevel"), 0);

    // A little more than a frame past the half second, when the sound button and the answering
    // level buttons are both due.
    advanceTo(0.55);
    ASSERT_NE(node("soundButton"), nullptr);
    ASSERT_TRUE(tap("level_2"));
    EXPECT_EQ(selections(), 1u);
}

TEST_F(LevelSelection, LockedLevelIsRememberedAndTheScreenStays) {
    open();
    advanceTo(1);
    ASSERT_TRUE(tap("level_2"));
    EXPECT_EQ(logTexts().back(), "selected  = 2");
    // The choice is stored although the level is locked; the pointer of the next visit relies on
    // it.
    EXPECT_EQ(store().getInt("cLevel"), 2);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sounds/selection.mp3"});
    EXPECT_EQ(traceWith({"\"ev\":\"stopEffects\""}).size(), 1u);
    // The clicks would run from 2.0 to about 3.32 s. The tap came at 1 s and this goes on to 4 s,
    // so the whole run would have been heard.
    advance(3);
    EXPECT_EQ(sceneName(), "GamePlaySceneSelection");
    EXPECT_TRUE(visible("lock2"));
    EXPECT_TRUE(traceWith({"\"ev\":\"sound\"", "pick.mp3"}).empty()) << "the tap ended the clicks";
}

TEST_F(LevelSelection, UnlockedLevelOpensOnlyWithItsOwnKey) {
    open({{"Unlock3", true}});
    advanceTo(1);
    ASSERT_TRUE(tap("level_2"));
    advance(1);
    EXPECT_EQ(sceneName(), "GamePlaySceneSelection");
    ASSERT_TRUE(tap("level_3"));
    EXPECT_EQ(store().getInt("cLevel"), 3);
    advance(1);
    // Both sides are booleans: the screen stays exactly when level 3 is not built, so the test
    // holds either way.
    EXPECT_EQ(sceneName() == "GamePlaySceneSelection", !LevelCatalog::isBuilt(3));
}

TEST_F(LevelSelection, FirstTwoLevelsAlwaysOpenOnceBuilt) {
    for (const int level : {0, 1}) {
        open();
        advanceTo(1);
        ASSERT_TRUE(tap("level_" + std::to_string(level)));
        EXPECT_EQ(store().getInt("cLevel"), level);
        if (LevelCatalog::isBuilt(level)) {
            advance(1);
            EXPECT_NE(sceneName(), "GamePlaySceneSelection") << level;
        } else {
            EXPECT_EQ(logTexts().back(), "level " + std::to_string(level) + " is not built yet");
            advance(1);
            EXPECT_EQ(sceneName(), "GamePlaySceneSelection");
        }
        // Each round needs a new start, since a level that is built has left level selection.
        relaunch();
    }
}

TEST_F(LevelSelection, FiveClicksThenThePointerAtTheLastChosenLevel) {
    open({{"cLevel", 4}});
    // The last of the five clicks is due at 2.0 + 4 * 0.33 = 3.32 s, so a sixth at 3.65 s would be
    // caught as well.
    advanceTo(4);
    std::vector<double> clicks;
    for (const auto& line : traceWith({"\"ev\":\"sound\"", "pick.mp3"})) {
        // The four characters skipped are the key, its quotes and the colon; stod then stops at
        // the first character that is not part of the number.
        clicks.push_back(std::stod(line.substr(line.find("\"t\":") + 4)) - entered);
    }
    ASSERT_EQ(clicks.size(), 5u);
    // The tolerance is just over one frame of 1/30 s.
    for (std::size_t k = 0; k < clicks.size(); ++k) EXPECT_NEAR(clicks[k], 2.0 + 0.33 * k, 0.034) << k;

    EXPECT_NEAR(since({"\"ev\":\"anim\"", "selection.csb", "\"name\":\"inComing\""}), 0.5, 0.034);
    // Pointers count from 1 and levels from 0, so a stored 4 plays point5.
    EXPECT_NEAR(since({"\"ev\":\"anim\"", "selection.csb", "\"name\":\"point5\"", "\"loop\":true"}), 0.5,
                0.034);
    // The name is left open on purpose, to match a pointer of any number and prove that there is
    // just one.
    EXPECT_EQ(traceWith({"\"ev\":\"anim\"", "\"name\":\"point"}).size(), 1u);
}

TEST_F(LevelSelection, CorruptLastLevelPointsAtNothingAndTheButtonsStillAnswer) {
    open({{"cLevel", INT_MAX}});
    advanceTo(1);
    EXPECT_TRUE(traceWith({"\"ev\":\"anim\"", "\"name\":\"point"}).empty());
    const auto logs = logTexts();
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [](const std::string& text) {
                                // INT_MAX is 2147483647, and one more does not fit an int of 32
                                // bits: a wrapped sum would read -2147483648.
                                return text.find("\"point2147483648\"") != std::string::npos;
                            }),
              1)
        << "the level after the largest index, not a wrapped one";
    ASSERT_TRUE(tap("level_1"));
    EXPECT_EQ(store().getInt("cLevel"), 1);
}

TEST_F(LevelSelection, PointerFollowsALockedChoiceOnTheNextVisit) {
    open();
    advanceTo(1);
    // Level 4 is locked on a fresh install, so the tap stores it and the screen stays, leaving the
    // home button to be tapped.
    ASSERT_TRUE(tap("level_4"));
    ASSERT_TRUE(tap("homeButton"));
    ASSERT_TRUE(advanceUntilEntered("MainMenu"));
    advance(3.2);
    ASSERT_TRUE(tap("playBtn"));
    ASSERT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
    // Drops the first visit's pointer, so that the one found below belongs to the second visit.
    clearTrace();
    advance(1);
    EXPECT_EQ(traceWith({"\"ev\":\"anim\"", "selection.csb", "\"name\":\"point5\""}).size(), 1u);
}

TEST_F(LevelSelection, HomeButtonAnswersAtOnce) {
    open();
    // Tapped right at entry, inside the half second in which the level buttons are still silent.
    ASSERT_TRUE(tap("homeButton"));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sounds/selection.mp3"});
    ASSERT_TRUE(advanceUntilEntered("MainMenu", 1));
}

TEST_F(LevelSelection, ClosedGateIgnoresEveryTap) {
    open();
    advanceTo(1);
    // Closed only after the first second, so the silence cannot come from the opening delay. Level
    // 0 and the home button would both answer here otherwise.
    store().setBool("touchState", false);
    ASSERT_TRUE(tap("level_0"));
    ASSERT_TRUE(tap("homeButton"));
    EXPECT_TRUE(traceWith({"\"ev\":\"particle\""}).empty());
    EXPECT_EQ(selections(), 0u);
    advance(1);
    EXPECT_EQ(sceneName(), "GamePlaySceneSelection");
}

TEST_F(LevelSelection, SqueezedForABannerTheButtonsStillAnswerWhereTheyAreSeen) {
    open({}, onScreen(1080, 720, 90));
    const engine::Node* layer = node("GamePlaySceneSelection");
    ASSERT_NE(layer, nullptr);
    // 720 less the 90 leaves 630, and 630 / 720 = 0.875.
    EXPECT_FLOAT_EQ(layer->scaleY(), 0.875f);
    advanceTo(1);
    // tap touches the button where the squeezed layer draws it, so the log line shows that touches
    // are scaled along with the picture. Level 5 may be locked, as a locked choice is logged too.
    ASSERT_TRUE(tap("level_5"));
    EXPECT_EQ(logTexts().back(), "selected  = 5");
}

}  // namespace
