/*
 * Drives a level as a finger and a clock would, and turns the text trace into answers a test can
 * check. openLevel goes in through level selection and keeps the time of entry in entered_;
 * advanceTo, sinceEntered and when measure from it, so they make sense only afterwards. Gestures
 * look up where nodes are drawn and feed those points to the input. What follows is found by
 * searching the trace from a mark, which is a line index, for lines that hold given JSON
 * fragments. The expect methods join these pieces into checks of a whole behaviour, such as
 * letting go of a tool or leaving the level.
 */
#include "tests/game/level_fixture.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>
#include <jansson.h>

#include "engine/base/json_handle.h"
#include "engine/director/director.h"
#include "engine/scene/node.h"
#include "engine/scene/progress_bar.h"

namespace gametest {

// The fragments are matched as plain text, so they must be spelled as the trace writes them, with
// no space after the colon. The closing quote keeps a name from matching a longer one that starts
// the same.
std::string traceEvent(std::string_view event) {
    return "\"ev\":\"" + std::string(event) + "\"";
}
std::string traceFile(std::string_view file) {
    return "\"file\":\"" + std::string(file) + "\"";
}
std::string traceName(std::string_view name) {
    return "\"name\":\"" + std::string(name) + "\"";
}
std::string traceLoop(bool loop) {
    return loop ? "\"loop\":true" : "\"loop\":false";
}
std::string traceFrame(int frame) {
    // The closing brace makes the number complete, so frame 1 does not match frame 12. It also
    // means that the frame has to be the last member of its line.
    return "\"frame\":" + std::to_string(frame) + "}";
}

void LevelFixture::openLevel(int index, std::string_view layerName, desktop::HostOptions options) {
    launchToSelection(std::move(options));
    // The level buttons answer half a second after level selection entered.
    advance(0.6);
    clearTrace();
    ASSERT_TRUE(tap("level_" + std::to_string(index)));
    ASSERT_TRUE(advanceUntilEntered(layerName));
    const auto entered = linesSince(0, {traceEvent("entered"), traceName(layerName)});
    ASSERT_EQ(entered.size(), 1u);
    const engine::JsonPtr root(json_loads(entered.front().c_str(), 0, nullptr));
    // The time comes from the trace line itself, because when() subtracts entered_ from the `t` of
    // other lines. sinceEntered() subtracts it from the director's time, so both clocks must
    // agree.
    entered_ = json_number_value(json_object_get(root.get(), "t"));
}

void LevelFixture::advanceTo(double seconds) {
    const double ahead = seconds - sinceEntered();
    // A time already passed is no error: 6.5 asked for at 7.0 gives -0.5, and the clock stays
    // where it is.
    if (ahead > 0) advance(ahead);
}

double LevelFixture::sinceEntered() const {
    return engine::Director::get().time() - entered_;
}

double LevelFixture::when(const std::vector<std::string>& fragments, std::size_t mark) const {
    const auto lines = linesSince(mark, fragments);
    if (lines.empty()) return -1;
    const engine::JsonPtr root(json_loads(lines.front().c_str(), 0, nullptr));
    // Lines written during the entry transition give negative times too: with entered_ at 2.0, a
    // line at 1.5 gives -0.5.
    return json_number_value(json_object_get(root.get(), "t")) - entered_;
}

engine::Vec2 LevelFixture::centreOf(std::string_view path) const {
    const auto centre = desktop::nodeCentre(path);
    EXPECT_TRUE(centre.has_value()) << "no node " << path;
    // The test is marked as failed but runs on, so it gets a point far off the screen that no node
    // should answer.
    return centre.value_or(engine::Vec2{-1000, -1000});
}

bool LevelFixture::shown(std::string_view path) const {
    // A missing node skips the loop altogether, which is why the last line asks once more whether
    // it exists.
    for (const engine::Node* at = node(path); at; at = at->parent())
        if (!at->isVisible()) return false;
    return node(path) != nullptr;
}

engine::Vec2 LevelFixture::positionOf(std::string_view path) const {
    const engine::Node* found = node(path);
    EXPECT_NE(found, nullptr) << "no node " << path;
    // This is the position set on the node, within its parent; centreOf gives the drawn point that
    // touches need.
    return found ? found->position() : engine::Vec2{-1000, -1000};
}

void LevelFixture::drag(engine::Vec2 from, engine::Vec2 to, int moves, bool lift) {
    input().down(from);
    // Counting from 1 puts the last move exactly on `to`: eight moves from x 0 to 80 go 10, 20, up
    // to 80. The cast keeps the division from being done in whole numbers.
    for (int i = 1; i <= moves; ++i) input().move(from + (to - from) * (static_cast<float>(i) / moves));
    if (lift) input().up(to);
}

void LevelFixture::dragNode(std::string_view from, std::string_view to, int moves, bool lift) {
    // Both centres are read before the finger goes down, so a target that moves during the drag is
    // not followed.
    drag(centreOf(from), centreOf(to), moves, lift);
}

void LevelFixture::rubOver(const std::string& tool, const std::string& zone, int moves) {
    const engine::Vec2 over = centreOf(zone);
    input().down(centreOf(tool));
    // x goes +0, +2, +0 and so on, so no two moves in a row share a point. The zone's centre was
    // read before the touch and stays fixed.
    for (int i = 0; i < moves; ++i) input().move({over.x + static_cast<float>(i % 2) * 2, over.y});
}

void LevelFixture::perform(const StepGesture& gesture) {
    switch (gesture.kind) {
        case StepGesture::Kind::Tap:
            ASSERT_TRUE(tap(gesture.node)) << gesture.node;
            return;
        case StepGesture::Kind::Drag:
            dragNode(gesture.node, gesture.onto);
            return;
        case StepGesture::Kind::Rub:
            rubOver(gesture.node, gesture.onto, gesture.moves);
            // rubOver leaves the finger down, so the lift belongs here; the two drags lift by
            // default.
            input().up(centreOf(gesture.onto));
            return;
        case StepGesture::Kind::Slide:
            drag(centreOf(gesture.node), gesture.point);
            return;
    }
}

std::size_t LevelFixture::expectReturnOnLift(std::string_view path, engine::Vec2 at, engine::Vec2 home,
                                             const std::function<bool(std::size_t lifted)>& waitsAgain) {
    constexpr double kFrame = 1.0 / 30;
    const std::size_t lifted = mark();
    input().up(at);
    // No time has passed since the lift, so the return has to happen within the touch itself.
    EXPECT_EQ(positionOf(path), home);
    EXPECT_FALSE(shown("HandPointerBg"));
    // The two looks lie one frame either side of the half second, at about 0.467 and 0.533 s.
    advance(0.5 - kFrame);
    EXPECT_FALSE(waitsAgain(lifted)) << "not yet";
    advance(2 * kFrame);
    EXPECT_TRUE(waitsAgain(lifted)) << "it waits to be picked again";
    return lifted;
}

void LevelFixture::expectOkayAsksForTheInterstitialAndLeaves() {
    const std::size_t beforeOkay = mark();
    ASSERT_TRUE(tap("completionCard/bg/okbtn"));
    const auto sent = linesSince(beforeOkay, {traceEvent("toJava"), "loadAdMobInterstitial"});
    const auto sound = linesSince(beforeOkay, {traceEvent("sound"), traceFile("sounds/selection.mp3")});
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sound.size(), 1u);
    const auto& lines = traceLines();
    // The order is read from the places in the trace, since both lines can carry the same time.
    EXPECT_LT(std::find(lines.begin(), lines.end(), sent.front()),
              std::find(lines.begin(), lines.end(), sound.front()))
        << "the interstitial is asked for before the sound";
    EXPECT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
}

void LevelFixture::expectHomeLeaves(std::string_view key, bool stored, std::string_view lock) {
    const std::size_t from = mark();
    ASSERT_TRUE(tap("homeButton"));
    // Read before any time passes: level selection later plays sounds of its own, which would
    // spoil the count of one.
    const auto sounds = soundsSince(from);
    EXPECT_EQ(countSince(from, {traceEvent("stopEffects")}), 1u);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.front(), "sounds/selection.mp3");
    EXPECT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
    // Long enough for something the level had still scheduled to show itself after it was left.
    advance(6);
    EXPECT_EQ(countSince(from, {traceEvent("toJava"), "loadAdMobInterstitial"}), 0u);
    EXPECT_EQ(countSince(from, {traceEvent("anim"), traceName("CompletionComing")}), 0u);
    EXPECT_EQ(store().getBool(std::string(key)), stored);
    ASSERT_NE(node(lock), nullptr);
    EXPECT_EQ(node(lock)->isVisible(), !stored);
}

void LevelFixture::expectOpenNowAndAfterARelaunch(std::string_view lock) {
    ASSERT_NE(node(lock), nullptr);
    EXPECT_FALSE(node(lock)->isVisible()) << "the next level shows open";
    // The second look comes after a new start, so the open lock must come from what was stored and
    // not from the running game.
    relaunch();
    launchToSelection();
    ASSERT_NE(node(lock), nullptr);
    EXPECT_FALSE(node(lock)->isVisible()) << "and stays open on the next launch";
}

void LevelFixture::expectHeartBarBeatsFor(std::string_view name, double seconds) {
    constexpr double kFrame = 1.0 / 30;
    const auto* bar = dynamic_cast<const engine::ProgressBar*>(node(name));
    ASSERT_NE(bar, nullptr) << name;
    // The fill starts with the first frame after the step began: n frames
    // in, it stands at the part of a second that n frames make.
    long frames = 0;
    // None of the samples falls on a whole second, where the fill jumps from full to empty. 45
    // frames are 1.5 s and read 50; 97 are about 3.23 s and read 23.3.
    for (long at : {7L, 15L, 22L, 45L, 97L, 135L}) {
        advanceFrames(at - frames);
        frames = at;
        EXPECT_NEAR(bar->percentage(), 100.0 * std::fmod(at * kFrame, 1.0), 1.0) << at << " frames";
    }
    EXPECT_TRUE(shown(name));
    // The samples have used up 135 / 30 = 4.5 s, so `seconds` must be more than that. For 5 s this
    // goes on by about 0.53 s, one frame past the end.
    advance(seconds - static_cast<double>(frames) * kFrame + kFrame);
    EXPECT_FALSE(shown(name));
    const float left = bar->percentage();
    advance(1);
    EXPECT_EQ(bar->percentage(), left) << "the fill stopped with the step";
}

std::string LevelFixture::describe(const std::vector<std::string>& fragments) {
    std::string text;
    for (const auto& fragment : fragments) text += fragment + " ";
    return text;
}

std::vector<std::string> LevelFixture::linesSince(std::size_t mark,
                                                  const std::vector<std::string>& fragments) const {
    std::vector<std::string> found;
    const auto& lines = traceLines();
    // With no fragments every line matches, and a mark at the end of the trace finds nothing. The
    // result holds copies, but a mark is only an index and loses its meaning once the trace is
    // cleared.
    for (std::size_t i = mark; i < lines.size(); ++i) {
        bool all = true;
        for (const auto& fragment : fragments) all = all && lines[i].find(fragment) != std::string::npos;
        if (all) found.push_back(lines[i]);
    }
    return found;
}

std::vector<std::string> LevelFixture::soundsSince(std::size_t mark) const {
    std::vector<std::string> files;
    for (const auto& line : linesSince(mark, {traceEvent("sound")})) {
        const engine::JsonPtr root(json_loads(line.c_str(), 0, nullptr));
        const char* file = json_string_value(json_object_get(root.get(), "file"));
        // A line without a file still adds an empty entry, so the size always equals the number of
        // sound lines.
        files.emplace_back(file ? file : "");
    }
    return files;
}

}  // namespace gametest
