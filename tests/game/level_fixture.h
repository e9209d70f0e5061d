#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/geometry.h"
#include "tests/game/game_fixture.h"

namespace gametest {

// What the player does for one gesture of a level played by its steps: a
// drag from a node onto a node, a tap on a node, a rub: the tool held over
// its zone for `moves` moves that sway two points to and fro, or a slide:
// a drag from a node to a point.
struct StepGesture {
    enum class Kind { Drag, Tap, Rub, Slide };
    Kind kind;
    std::string node;
    std::string onto;
    int moves = 0;
    engine::Vec2 point{};

    static StepGesture drag(std::string node, std::string onto) {
        return {Kind::Drag, std::move(node), std::move(onto)};
    }
    static StepGesture tap(std::string node) { return {Kind::Tap, std::move(node), {}}; }
    static StepGesture rub(std::string tool, std::string zone, int moves) {
        return {Kind::Rub, std::move(tool), std::move(zone), moves};
    }
    static StepGesture slide(std::string node, engine::Vec2 to) {
        return {Kind::Slide, std::move(node), {}, 0, to};
    }
};

// The level scenes driven as a player does: opened from level selection,
// timed from the end of their entry transition, touched where their nodes
// are drawn.
class LevelFixture : public GameFixture {
protected:
    // Level selection, a tap on the level's button, until the level has
    // entered; the trace starts at the tap, the clock of advanceTo when the
    // entry transition finished.
    void openLevel(int index, std::string_view layerName, desktop::HostOptions options = {});
    // On to `seconds` after the level entered.
    void advanceTo(double seconds);
    double sinceEntered() const;
    // Seconds after the level entered of the first trace line from `mark`
    // on that holds every fragment; -1 when there is none.
    double when(const std::vector<std::string>& fragments, std::size_t mark = 0) const;

    // Where the node is drawn (GL design points); fails the test without it.
    engine::Vec2 centreOf(std::string_view path) const;
    // The node and all its ancestors are visible.
    bool shown(std::string_view path) const;
    engine::Vec2 positionOf(std::string_view path) const;

    // A finger down at `from`, `moves` even steps to `to`, and up there
    // unless `lift` is false.
    void drag(engine::Vec2 from, engine::Vec2 to, int moves = 8, bool lift = true);
    void dragNode(std::string_view from, std::string_view to, int moves = 8, bool lift = true);
    // A finger down on `tool`, then `moves` swaying moves over `zone`,
    // still held.
    void rubOver(const std::string& tool, const std::string& zone, int moves);
    void perform(const StepGesture& gesture);
    // Lets go at `at` of a node held away from its zone: it is back at
    // `home` at once with the hand hidden, and `waitsAgain`, asked with the
    // trace mark of the lift, turns true half a second later and not
    // before. Returns that mark.
    std::size_t expectReturnOnLift(std::string_view path, engine::Vec2 at, engine::Vec2 home,
                                   const std::function<bool(std::size_t lifted)>& waitsAgain);
    // The first `count` of the steps, each made once it is answered.
    template <class Step>
    void playSteps(const std::vector<Step>& steps, std::size_t count) {
        for (std::size_t i = 0; i < count && i < steps.size(); ++i) {
            perform(steps[i].gesture);
            // One frame more: a callback due at a whole number of frames
            // runs on the frame that reaches it.
            advance(steps[i].readyAfter + 0.04);
        }
    }

    // Each step in order, checked as the player meets it: what its gesture
    // plays at once, what follows and when (to within a frame), what shows
    // and hides, and whether the hand points at the next gesture.
    template <class Step>
    void expectStepsPlayOut(const std::vector<Step>& steps) {
        constexpr double kFrame = 1.0 / 30;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            const std::size_t from = mark();
            const double at = sinceEntered();
            perform(step.gesture);
            for (const auto& line : step.atOnce) EXPECT_NEAR(when(line, from) - at, 0.0, 1e-3) << describe(line);
            for (const auto& name : step.shownNow) EXPECT_TRUE(shown(name)) << name << " shows";
            for (const auto& name : step.hiddenNow) EXPECT_FALSE(shown(name)) << name << " hides";
            advance(step.readyAfter + 0.04);
            for (const auto& due : step.later)
                EXPECT_NEAR(when(due.line, from) - at, due.after, kFrame + 1e-3) << describe(due.line);
            EXPECT_EQ(shown("HandPointerBg"), step.handShownWhenReady) << "the hand before the next gesture";
        }
    }
    // The okay button of the completion card, once it answers: the
    // interstitial is asked for before its sound, and level selection follows.
    void expectOkayAsksForTheInterstitialAndLeaves();
    // The home button, tapped now: the effects stop, the selection sound
    // plays and level selection follows with no interstitial and no
    // completion card; `key` is then `stored`, and the next level's `lock`
    // shows unless it is.
    void expectHomeLeaves(std::string_view key, bool stored, std::string_view lock);
    // Level selection shows `lock` gone, and still does after a new launch.
    void expectOpenNowAndAfterARelaunch(std::string_view lock);
    // A heart monitor's bar whose step has just begun: it fills from empty
    // to full once a second until, `seconds` after the step began, the
    // step's end hides it and stops the fill.
    void expectHeartBarBeatsFor(std::string_view bar, double seconds);
    // The fragments of a trace line, for a failure message.
    static std::string describe(const std::vector<std::string>& fragments);

    // A mark in the trace, and what came after it.
    std::size_t mark() const { return traceLines().size(); }
    std::vector<std::string> linesSince(std::size_t mark, const std::vector<std::string>& fragments) const;
    std::size_t countSince(std::size_t mark, const std::vector<std::string>& fragments) const {
        return linesSince(mark, fragments).size();
    }
    // Effects asked for from `mark` on, oldest first.
    std::vector<std::string> soundsSince(std::size_t mark) const;

private:
    double entered_ = 0;
};

// Trace fragments, composed.
std::string traceEvent(std::string_view event);
std::string traceFile(std::string_view file);
std::string traceName(std::string_view name);
std::string traceLoop(bool loop);
std::string traceFrame(int frame);

}  // namespace gametest
