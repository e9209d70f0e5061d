/*
 * Plays levels up to chosen moments and checks what they say of themselves: which targets they
 * would accept right then, and what is remarked when a touch does nothing. Both suites are driven
 * by tables and share a fixture that opens a level and reads those two accounts. The first replays
 * a row's gestures at their times and compares the armed list as text. The second brings level 2
 * to one known state, makes a touch and looks just at the remarks added since.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "game/framework/LevelScene.h"
#include "tests/game/level_fixture.h"

namespace {

using gametest::LevelFixture;
using gametest::StepGesture;

// A gesture made at a time, in seconds after the level entered.
struct Done {
    double at;
    StepGesture gesture;
};

// A moment of a level: what the player has done by then, and what the
// level must accept then, in the order a touch down tests it.
struct Moment {
    const char* name;
    int level;  // 1..6
    std::vector<Done> done;
    double at;
    const char* armed;
};
// GoogleTest finds this overload by the argument's type and prints the row's name instead of the
// bytes of the struct.
void PrintTo(const Moment& m, std::ostream* out) {
    *out << m.name;
}

// Indexed by level minus one, so the row order must follow the level numbers 1 to 6.
const char* const kLayers[] = {"GamePlaySceneFirst",  "GamePlaySceneScond", "GamePlaySceneThird",
                               "GamePlaySceneFourth", "GamePlaySceneFive",  "GamePlayScenelast"};

class LevelMoments : public LevelFixture {
protected:
    void open(int level) {
        desktop::HostOptions options;
        // Later levels are opened with the setting of the level before them: level 6 starts with
        // "Unlock5" true. Levels 1 and 2 start with no such setting.
        if (level > 2) options.settings = {{"Unlock" + std::to_string(level - 1), true}};
        openLevel(level - 1, kLayers[level - 1], std::move(options));
    }
    // Looks among the running scene's direct children and takes the first that is a LevelScene.
    // With none there the placeholder text comes back, so the comparison fails with a readable
    // message.
    std::string armedNow() const {
        for (const auto& child : director().runningScene()->children())
            if (const auto* level = dynamic_cast<const LevelScene*>(child.get()))
                return ::describe(level->armedTargets());
        return "(no level)";
    }
    engine::Director& director() const { return engine::Director::get(); }
    // The JSON-escaped text of every remark so far.
    std::vector<std::string> remarks() const {
        std::vector<std::string> texts;
        for (const std::string& line : remarkLines()) {
            // The marker is 8 characters long, and the length leaves out the last 2, the closing
            // quote and brace. For {"text":"hi"} the marker is at 1 and the size is 13, so 2
            // characters are taken from index 9. This relies on the text being the last member. A
            // line without the marker is kept whole, so there is one entry for each remark line.
            const auto from = line.find("\"text\":\"");
            texts.push_back(from == std::string::npos ? line
                                                      : line.substr(from + 8, line.size() - from - 10));
        }
        return texts;
    }
};

class AcceptedNow : public LevelMoments, public ::testing::WithParamInterface<Moment> {};

TEST_P(AcceptedNow, NamesTheArmedTargetsOfThatMoment) {
    const Moment& m = GetParam();
    open(m.level);
    // The times count from the level's entry and are not gaps between gestures: a gesture at 11.3
    // after one at 5.1 comes 6.2 seconds later. Rows list them in rising order, with the moment
    // itself last.
    for (const Done& done : m.done) {
        advanceTo(done.at);
        perform(done.gesture);
    }
    advanceTo(m.at);
    // Compared as whole text, so the order of the targets counts as well as which ones are armed.
    EXPECT_EQ(armedNow(), m.armed);
}

// Level 6's page buttons answer by their own visibility, so they are
// armed from the start although the grid they belong to is hidden.
const char* const kStonesAndPages =
    "choose stone1, choose stone2, choose stone3, choose stone4, choose stone5, choose stone6, "
    "tap gridbtn1, tap gridbtn2";

// Wait times show in the expected text: the cuff's pump is tapped at 7.2, and at 8.7 it still has
// 0.5 s to wait, so it answers again at about 9.2.
const Moment kMoments[] = {
    {"StoryCardAndFirstTool", 1, {}, 1.1, "tap cross, drag btn0 to dummy0"},
    {"FirstToolOnceTheCardHasGone", 1, {}, 5.1, "drag btn0 to dummy0"},
    {"NothingWhileTheShockPlays", 1, {{5.1, StepGesture::drag("btn0", "dummy0")}}, 6, "nothing"},
    {"TheStethoscopeAfterTheShock",
     1,
     {{5.1, StepGesture::drag("btn0", "dummy0")}},
     11.3,
     "drag btn1 to dummy1"},
    {"TheInjectionSiteOnceTheSyringeIsOn",
     1,
     {{5.1, StepGesture::drag("btn0", "dummy0")},
      {11.3, StepGesture::drag("btn1", "dummy1")},
      {17.5, StepGesture::drag("btn2", "dummy2")}},
     18.7,
     "tap item2"},
    {"TheIcePackRubs", 2, {}, 8.1, "rub btn0 on dummy0"},
    {"TheCuffsPumpWaitsBetweenTaps",
     3,
     {{6.1, StepGesture::drag("btn0", "dummy0")}, {7.2, StepGesture::tap("item0")}},
     8.7,
     "tap item0 in 0.5 s"},
    {"TheSpongeRubs", 4, {}, 4.1, "rub btn0 on dummy0"},
    {"TheFirstCleaningRubs", 5, {}, 6.1, "rub btn0 on dummy0"},
    {"TheSixStones", 6, {}, 9.1, kStonesAndPages},
    {"TheDrillOnceAStoneIsChosen",
     6,
     {{9.1, StepGesture::tap("stone1")}},
     11.2,
     "rub btn0 on dummy0, tap gridbtn1, tap gridbtn2"},
};

// The row's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Levels, AcceptedNow, ::testing::ValuesIn(kMoments),
                         [](const auto& test) { return std::string(test.param.name); });

// --- the readable log's account of a touch that did nothing

struct Touch {
    const char* name;
    std::vector<StepGesture> touches;  // none: a tap at `at`
    engine::Vec2 at;
    const char* remark;  // empty: none; "{}" stands for where the touch ended
};
void PrintTo(const Touch& t, std::ostream* out) {
    *out << t.name;
}

class DidNothing : public LevelMoments, public ::testing::WithParamInterface<Touch> {};

// Level 2 past its story card, the ice pack rubbed away and the x-ray
// offered.
TEST_P(DidNothing, IsSaidOnceWithWhatWasArmed) {
    open(2);
    advanceTo(8.1);
    perform(StepGesture::rub("btn0", "dummy0", 240));
    input().up(centreOf("dummy0"));
    advanceTo(11.5);
    // The rows' remarks name this target, so a set-up that ended in another state stops here
    // instead of failing on the wording.
    ASSERT_EQ(armedNow(), "drag btn1 to dummy1");
    // Both counts are taken after the set-up, so what the rub logged is not put down to the touch
    // under test.
    const std::size_t before = remarkLines().size();
    const std::size_t traced = traceLines().size();
    if (GetParam().touches.empty()) tapAt(GetParam().at);
    for (const StepGesture& touch : GetParam().touches) perform(touch);
    const std::vector<std::string> all = remarks();
    const std::vector<std::string> said(all.begin() + static_cast<long>(before), all.end());
    if (*GetParam().remark) {
        const StepGesture* last = GetParam().touches.empty() ? nullptr : &GetParam().touches.back();
        // Where the finger left the screen: the row's point for a bare tap, the free point for a
        // slide, and otherwise the centre of the gesture's last node.
        const engine::Vec2 end = !last                                    ? GetParam().at
                                 : last->kind == StepGesture::Kind::Slide ? last->point
                                                                          : centreOf(last->node);
        char where[64];
        std::snprintf(where, sizeof where, "(%.0f, %.0f)", static_cast<double>(end.x),
                      static_cast<double>(end.y));
        std::string expected = GetParam().remark;
        // A remark in the table must hold "{}"; without it find returns npos and replace throws
        // std::out_of_range.
        expected.replace(expected.find("{}"), 2, where);
        // Fatal, because front() below must not be called on an empty vector.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said.front(), expected);
    } else {
        // The streamed front() is evaluated just when the check fails, and then there is an
        // element to print.
        EXPECT_TRUE(said.empty()) << said.front();
    }
    // The trace is searched from the touch onwards, whether or not the row expects a remark.
    for (std::size_t i = traced; i < traceLines().size(); ++i)
        EXPECT_EQ(traceLines()[i].find("did nothing"), std::string::npos)
            << "the JSON trace keeps to what the game does";
}

const Touch kTouches[] = {
    {"OnNothing", {}, {20, 20}, "touch at {} did nothing; armed: drag btn1 to dummy1"},
    {"AnEarlyTapOnTheInjectionSite",
     {StepGesture::tap("item0")},
     {},
     "touch at {} did nothing; armed: drag btn1 to dummy1"},
    {"ADropOutside",
     {StepGesture::slide("btn1", {900, 600})},
     {},
     "touch at {} did nothing; armed: drag btn1 to dummy1"},
    {"TheDropOnItsZone", {StepGesture::drag("btn1", "dummy1")}, {}, ""},
};

INSTANTIATE_TEST_SUITE_P(SecondLevel, DidNothing, ::testing::ValuesIn(kTouches),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
