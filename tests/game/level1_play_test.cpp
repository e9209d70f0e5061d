/*
 * Plays level 1 from level selection to its end and checks the trace and the visible nodes along
 * the way. The main test walks the steps table: it marks the trace, performs a gesture, checks
 * what was traced and shown at once, advances to the moment the next gesture is answered, then
 * checks the delayed lines. Trace lines carry the director's clock while the steps count seconds
 * from a gesture, so the fixture's helpers convert one into the other. Two more tests cover the
 * story card at the start and the hand's path while the first tool is held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/game/level1_steps.h"

namespace {

using gametest::FirstLevelFixture;
using gametest::TraceLine;

// Used as slack: a callback runs on the first frame that reaches its due time, so it may come up
// to one frame late.
constexpr double kFrame = 1.0 / 30;

class LevelOnePlay : public FirstLevelFixture {
protected:
    // Serves only the failure messages, where the joined fragments tell which expected line was
    // late or absent.
    std::string describe(const TraceLine& line) const {
        std::string text;
        for (const auto& fragment : line) text += fragment + " ";
        return text;
    }
    // The first line from `from` on, seconds after `since`; -1 without one.
    // With `later`, lines traced at `since` itself are passed over.
    double delayOf(const TraceLine& line, std::size_t from, double since, bool later = false) const {
        for (std::size_t i = from; i < traceLines().size(); ++i) {
            // The injection-site tap traces the same sound at once and again after 2 s. Without
            // this skip the first one would answer for the second, with a delay of 0. The 1e-3
            // absorbs rounding in the traced time.
            if (later && timeOfLine(i) <= since + 1e-3) continue;
            bool all = true;
            for (const auto& fragment : line)
                all = all && traceLines()[i].find(fragment) != std::string::npos;
            if (all) return timeOfLine(i) - since;
        }
        // No real delay can be mistaken for -1: the expected delays are 0 or more and the widest
        // tolerance is kFrame + 1e-3.
        return -1;
    }
    double timeOfLine(std::size_t i) const {
        const std::string& line = traceLines()[i];
        // The 4 is the length of the key with its quotes and colon, which the line must contain;
        // stod then reads the number and stops at the first character that cannot belong to it.
        // Subtracting enteredAt() puts the result on the same scale as sinceEntered().
        return std::stod(line.substr(line.find("\"t\":") + 4)) - enteredAt();
    }
    double enteredAt() const { return engine::Director::get().time() - sinceEntered(); }
};

TEST_F(LevelOnePlay, LevelSelectionOpensTheFirstLevelOnItsStoryCard) {
    openLevel(0, "GamePlaySceneFirst");
    EXPECT_EQ(sceneName(), "GamePlaySceneFirst");
    EXPECT_GE(when({gametest::traceEvent("sound"), gametest::traceFile("sounds/popup1.mp3")}), 0.0);
    EXPECT_TRUE(shown("storyCard"));
    EXPECT_FALSE(shown("storyCard/cross")) << "the close button comes in with callback A";
    // The cast gives null for a missing node as well as for one that is no sprite, so the
    // assertion below covers both.
    const auto* story = dynamic_cast<const engine::Sprite*>(node("storyCard/bg"));
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->pictureFile(), "Story/1.png");
    const auto* tick = dynamic_cast<const engine::Sprite*>(node("completionCard/bg"));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->pictureFile(), "tick/1.png");
    EXPECT_FALSE(shown("completionCard/bg")) << "frame 0 of the completion card shows nothing";
    EXPECT_FALSE(shown("HandPointerBg"));

    // One frame past callback A, which is due 1 s after the level is entered.
    advanceTo(1.0 + kFrame);
    EXPECT_NEAR(when(gametest::animLine("StoryBg.csb", "crossbtnCome", false)), 1.0, kFrame);
    EXPECT_NEAR(when(gametest::animLine(gametest::kSceneFile, "btnAni0", true)), 1.0, kFrame);
    EXPECT_TRUE(shown("indistar"));
    EXPECT_TRUE(shown("storyCard/cross"));
    advanceTo(5.0 + kFrame);
    EXPECT_FALSE(shown("storyCard")) << "callback B closes the card 4 s after A";
}

// Every gesture of the level in order: what it plays at once, what follows
// when, what shows and hides, and that the next gesture is answered in time.
TEST_F(LevelOnePlay, FollowingTheStepsFinishesTheLevelAndOkayReturnsToLevelSelection) {
    openFirstLevel();
    for (const auto& step : gametest::firstLevelSteps()) {
        SCOPED_TRACE(step.what);
        // Mark and time are taken before the gesture, since the lines it traces at once must lie
        // after the mark and measure as delay 0.
        const std::size_t from = mark();
        const double at = sinceEntered();
        perform(step.gesture);
        for (const auto& line : step.atOnce)
            EXPECT_NEAR(delayOf(line, from, at), 0.0, 1e-3) << describe(line);
        for (const auto& name : step.shownNow) EXPECT_TRUE(shown(name)) << name << " shows";
        for (const auto& name : step.hiddenNow) EXPECT_FALSE(shown(name)) << name << " hides";
        // 0.04 s is a little more than one frame (0.0333 s), so a callback due exactly at
        // readyAfter has run before the checks below. The delayed lines can be checked only now,
        // which is why no due time in a step may exceed its readyAfter.
        advance(step.readyAfter + 0.04);
        for (const auto& due : step.later)
            EXPECT_NEAR(delayOf(due.line, from, at, true), due.after, kFrame + 1e-3) << describe(due.line);
        EXPECT_EQ(shown("HandPointerBg"), step.handShownWhenReady) << "the hand before the next gesture";
    }

    EXPECT_TRUE(shown("completionCard/bg"));
    EXPECT_TRUE(shown("btn7")) << "the bandage tool is back in the tray";
    const std::size_t beforeOkay = mark();
    ASSERT_TRUE(tap("completionCard/bg/okbtn"));
    const auto sounds = soundsSince(beforeOkay);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), gametest::kSelectionSound);
    const auto sent = linesSince(beforeOkay, {gametest::traceEvent("toJava"), "loadAdMobInterstitial"});
    ASSERT_EQ(sent.size(), 1u);
    const auto selectionSound = linesSince(beforeOkay, gametest::soundLine(gametest::kSelectionSound));
    // Both lines may bear the same time, so the order is read from their positions in the trace.
    EXPECT_LT(std::find(traceLines().begin(), traceLines().end(), selectionSound.front()),
              std::find(traceLines().begin(), traceLines().end(), sent.front()))
        << "level 1 plays the sound before it asks for the interstitial";
    EXPECT_EQ(
        countSince(beforeOkay, {gametest::traceEvent("store"), "\"key\":\"touchState\"", "\"value\":false"}),
        1u)
        << "the gate closes on the way out";
    EXPECT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
    // Finishing level 1 leaves the flags Unlock2 to Unlock5 unset.
    for (int i = 2; i <= 5; ++i) EXPECT_FALSE(store().getBool("Unlock" + std::to_string(i))) << i;
}

// The looping first path runs from the first tool to its zone, so the hand
// shows the way while the tool is held.
TEST_F(LevelOnePlay, TheHandLeadsFromTheFirstToolToItsZone) {
    openFirstLevel();
    const engine::Vec2 tool = centreOf("btn0");
    input().down(tool);
    EXPECT_TRUE(shown("HandPointerBg")) << "a pick shows the hand";
    const auto distance = [](engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const engine::Vec2 zone = centreOf("dummy0");
    // Start values larger than any distance on the screen, so the first sample replaces them.
    float nearestTool = 1e9f, nearestZone = 1e9f;
    // Samples the hand on each of 30 frames with the touch still held, keeping the closest
    // approach to either end of the path. The limit at the tool is looser (12) than the one at the
    // zone (1).
    for (int frame = 0; frame < 30; ++frame) {
        advanceFrames(1);
        nearestTool = std::min(nearestTool, distance(positionOf("HandPointerBg"), tool));
        nearestZone = std::min(nearestZone, distance(positionOf("HandPointerBg"), zone));
    }
    EXPECT_LT(nearestTool, 12.0f);
    EXPECT_LT(nearestZone, 1.0f);
    input().up(tool);
    EXPECT_FALSE(shown("HandPointerBg"));
}

}  // namespace
