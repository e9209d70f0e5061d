/*
 * Checks how touches on a scene become lines of a script that can be replayed, and how the options
 * line at its head is written and read. nodeTouchAt() turns a point into a node path and an offset
 * from that node's centre; the recorder turns touches, passed frames and app changes into lines,
 * which recorded() reads back from a temporary file. The ArgsLine tests need no scene: they take
 * options through quoting, word splitting and command line parsing.
 */
#include "desktop/script_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "desktop/args_line.h"
#include "desktop/player_input.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "tests/support/headless_engine.h"

namespace {

using desktop::ScriptRecorder;
using engine::TouchPhase;

// A scene of boxes: a full-screen layer holding a panel with a button, a
// second panel holding a button of the same name, and a particle effect
// over the first button.
class ScriptRecorderTest : public testsupport::HeadlessEngine {
protected:
    // The expected paths and offsets below rest on these positions. The first button spans x 110
    // to 210 and y 110 to 160 in the view, with its centre at (160, 135); the second lies 400 to
    // the right, its centre at (560, 135).
    void SetUp() override {
        HeadlessEngine::SetUp();
        director().setView(engine::View::create("test", {960, 640}));
        director().setAnimationInterval(1.0 / 30);  // as the game runs
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        layer->setName("screen");
        auto left = box(*layer, "left", {100, 100}, {300, 300});
        box(*left, "button", {10, 10}, {100, 50});
        auto right = box(*layer, "right", {500, 100}, {300, 300});
        box(*right, "button", {10, 10}, {100, 50});
        box(*layer, "spark", {100, 100}, {20, 20});
        scene->addChild(layer);
        director().runWithScene(scene);
    }

    // With the anchor at (0, 0) a box spans from its position to position plus size within the
    // parent. The parent keeps the node alive, so the plain pointer is good only while the node
    // stays in the scene.
    static engine::Node* box(engine::Node& parent, const char* name, engine::Vec2 at, engine::Size size) {
        auto node = engine::Node::create();
        node->setName(name);
        node->setAnchorPoint({0, 0});
        node->setPosition(at);
        node->setContentSize(size);
        parent.addChild(node);
        return node.get();
    }

    // What the recorder wrote, line by line.
    std::vector<std::string> recorded(const std::function<void(ScriptRecorder&)>& session) {
        std::FILE* file = std::tmpfile();
        {
            // The inner scope ends the recorder before the file is read; the helper itself closes
            // the file afterwards.
            desktop::ScriptRecorder recorder{desktop::LineOutput(file)};
            session(recorder);
            recorder.finish();
        }
        std::rewind(file);
        std::vector<std::string> lines;
        // fgets takes at most 511 characters here, so a longer line would come back as two
        // entries.
        char line[512];
        while (std::fgets(line, sizeof line, file)) lines.emplace_back(line, std::strcspn(line, "\n"));
        std::fclose(file);
        return lines;
    }
};

// The name button alone finds the first button, so the second needs its panel in the path. (300,
// 300) is 50 up and right of left's centre at (250, 250). (20, 20) meets only the layer, which is
// no target although it has a name.
TEST_F(ScriptRecorderTest, ATouchIsOnTheFrontMostNamedNodeByAPathThatFindsThatVeryNode) {
    struct Case {
        engine::Vec2 point;
        std::optional<std::string> path;
    };
    for (const Case& c :
         {Case{{160, 135}, "button"}, Case{{560, 135}, "right/button"}, Case{{300, 300}, "left"},
          Case{{700, 380}, "right"}, Case{{20, 20}, std::nullopt}}) {
        const auto touch = desktop::nodeTouchAt(c.point);
        ASSERT_EQ(touch.has_value(), c.path.has_value()) << c.point.x << "," << c.point.y;
        if (!touch) continue;
        EXPECT_EQ(touch->path, *c.path);
        // Centre plus offset must give the point back; a path that led to the other button would
        // be 400 off.
        EXPECT_EQ(*desktop::nodeCentre(touch->path) + touch->offset, c.point) << touch->path;
    }
}

TEST_F(ScriptRecorderTest, EffectsAreNoTargets) {
    auto effect = engine::ParticleSystem::create(engine::ParticleConfig{});
    effect->setName("Particle_1");
    effect->setContentSize({960, 640});
    engine::Director::get().runningScene()->children().front()->addChild(effect);
    ASSERT_TRUE(desktop::nodeTouchAt({160, 135}));
    EXPECT_EQ(desktop::nodeTouchAt({160, 135})->path, "button");
}

// The lifted box covers the point throughout. Local z -1 puts it before its siblings, the button's
// panel among them, while global z outranks local z, so 1 brings it to the front again.
TEST_F(ScriptRecorderTest, TheFrontMostIsByGlobalZThenDrawingOrder) {
    auto* layer = engine::Director::get().runningScene()->children().front().get();
    auto* lifted = box(*layer, "lifted", {150, 120}, {40, 40});
    ASSERT_EQ(desktop::nodeTouchAt({160, 135})->path, "lifted") << "drawn after the button";
    lifted->setLocalZOrder(-1);
    EXPECT_EQ(desktop::nodeTouchAt({160, 135})->path, "button") << "now drawn before it";
    lifted->setGlobalZOrder(1);
    EXPECT_EQ(desktop::nodeTouchAt({160, 135})->path, "lifted") << "drawn above all that has global z 0";
}

// These boxes all cover the point and are drawn after the button, so one wrongly taken as a target
// would change the answer. The last is passed over for its opacity, the others for their names.
TEST_F(ScriptRecorderTest, TheHintHandMarkersEffectsAndWhatShowsNothingAreNoTargets) {
    auto* layer = engine::Director::get().runningScene()->children().front().get();
    for (const char* name :
         {"HandPointerBg", "HandPointer", "roundstar", "roundstar1", "indistar", "syringeFx"})
        box(*layer, name, {150, 120}, {40, 40});
    box(*layer, "faded", {150, 120}, {40, 40})->setOpacity(0);
    ASSERT_TRUE(desktop::nodeTouchAt({160, 135}));
    EXPECT_EQ(desktop::nodeTouchAt({160, 135})->path, "button");
}

// At (530, 430) the moved tool, the arm and the hidden zone share one centre, and the held tool
// makes the recorder name the zone. The later tap at (530, 390) is below the zone, which starts at
// y 400, and 40 under the arm's centre, hence 0 -40.
TEST_F(ScriptRecorderTest, ADragIsWrittenFromTheToolToTheZoneItIsBroughtTo) {
    auto* layer = engine::Director::get().runningScene()->children().front().get();
    auto* zone = box(*layer, "dummy0", {500, 400}, {60, 60});
    zone->setVisible(false);  // as the game keeps its drop areas
    box(*layer, "arm", {480, 380}, {100, 100});
    auto* tool = box(*layer, "tool", {100, 400}, {40, 40});
    const auto lines = recorded([&](ScriptRecorder& recorder) {
        recorder.touched(TouchPhase::Began, {120, 420});
        tool->setPosition(engine::Vec2{510, 410});  // the tool follows the finger
        recorder.touched(TouchPhase::Moved, {530, 430});
        recorder.touched(TouchPhase::Ended, {530, 430});
        recorder.touched(TouchPhase::Began, {530, 390});
        recorder.touched(TouchPhase::Ended, {530, 390});
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"downnode tool", "movenode dummy0", "upnode dummy0",
                                               "downnode arm 0 -40", "upnode arm 0 -40"}))
        << "a tap in the same place is on what is drawn there";
}

// Frames add up to one wait, written before the next event: 37 frames at 1/30 s are 1.233 s,
// written as 1.23. A point on no target keeps its plain coordinates, and frames after the last
// event still come out as a wait.
TEST_F(ScriptRecorderTest, WritesTouchesWaitsAndMovesAsAScript) {
    const auto lines = recorded([](ScriptRecorder& recorder) {
        recorder.touched(TouchPhase::Began, {160, 135});
        recorder.touched(TouchPhase::Moved, {161.25f, 140});
        for (int i = 0; i < 37; ++i) recorder.framePassed();
        recorder.touched(TouchPhase::Ended, {20, 20.5f});
        recorder.background();
        recorder.framePassed();
        recorder.touched(TouchPhase::Cancelled, {560, 135});
        recorder.foreground();
        for (int i = 0; i < 30; ++i) recorder.framePassed();
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"downnode button", "movenode button 1.25 5", "wait 1.23",
                                               "up 20 20.5", "background", "wait 0.03",
                                               "cancelnode right/button", "foreground", "wait 1"}));
}

// Rounding must neither lose nor add a frame: one frame is written as 0.03, which is only 0.9 of a
// frame and must still read back as 1. The longest wait tried is 100 s.
TEST_F(ScriptRecorderTest, EveryWaitReadsBackAsExactlyTheFramesThatPassed) {
    for (long frames = 1; frames <= 3000; ++frames) {
        const auto lines = recorded([frames](ScriptRecorder& recorder) {
            for (long i = 0; i < frames; ++i) recorder.framePassed();
        });
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_EQ(lines[0].rfind("wait ", 0), 0u);
        ASSERT_EQ(director().framesCovering(std::strtod(lines[0].c_str() + 5, nullptr)), frames) << lines[0];
    }
}

TEST_F(ScriptRecorderTest, TheHeaderGivesTheOptionsAReplayNeeds) {
    desktop::ProgramOptions options;
    options.frameSize = {1920, 1280};
    options.settings = {{"Unlock5", true}, {"cLevel", -3}, {"note", std::string("a=b")}};
    options.bannerPixels = 90;
    const auto lines = recorded([&](ScriptRecorder& recorder) { recorder.writeHeader(options); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "# args: --size 1920x1280 --set Unlock5=bool:true --set cLevel=int:-3 --set note=string:a=b");
    EXPECT_NE(lines[1].find("--banner 90"), std::string::npos) << lines[1];
}

}  // namespace

// Any --set string, however odd, goes into the header and comes back out
// of it, as the shell and the replay read the line.
TEST(ArgsLine, AnySettingStringRoundTripsThroughTheHeaderQuoting) {
    // All of these go in under the same key, so the way back must also keep repeated settings
    // apart and in order.
    const std::vector<std::string> texts = {
        "",      "plain", "two words", "it's",         "'",    "''",    "a\"b",        "back\\slash",
        "$HOME", "`x`",   "tab\there", "# not a note", "*?[]", "~user", "caf\xC3\xA9", "semi;colon",
        "a=b:c", " lead", "trail "};
    desktop::ProgramOptions options;
    for (const auto& text : texts) options.settings.push_back({"note", text});
    const std::string line = desktop::argsLineFor(options);
    ASSERT_EQ(line.rfind("# args: ", 0), 0u);
    const auto words = desktop::shellWords(line.substr(std::string("# args:").size()));
    ASSERT_TRUE(words) << line;
    const auto parsed = desktop::parseCommandLine(*words, desktop::ProgramOptions{});
    ASSERT_TRUE(std::holds_alternative<desktop::ProgramOptions>(parsed)) << line;
    const auto& back = std::get<desktop::ProgramOptions>(parsed).settings;
    ASSERT_EQ(back.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(back[i].value, engine::KeyValueStore::Value(texts[i])) << line;
}

// Quoted and bare pieces that touch make one word. A pair of quotes with nothing inside is an
// empty word, whereas an empty line has no words.
TEST(ArgsLine, ShellWordsReadsTheShellsQuotingAndRefusesAnOpenQuote) {
    struct Case {
        const char* line;
        std::optional<std::vector<std::string>> words;
    };
    for (const auto& c :
         std::vector<Case>{{"", std::vector<std::string>{}},
                           {"  a  b\t", std::vector<std::string>{"a", "b"}},
                           {"'a b'c \"d \\\" e\" f\\ g", std::vector<std::string>{"a bc", "d \" e", "f g"}},
                           {"''", std::vector<std::string>{""}},
                           {"'open", std::nullopt},
                           {"\"open", std::nullopt}}) {
        EXPECT_EQ(desktop::shellWords(c.line), c.words) << c.line;
    }
}

// An empty result means nothing is missing. A setting the run has with another value is reported
// too: Unlock3 is true in the run, so the line's false counts as lacking.
TEST(ArgsLine, MissingArgsNamesWhatTheFirstLineAsksForAndTheRunLacks) {
    desktop::ProgramOptions run;
    run.settings = {{"Unlock3", true}};
    EXPECT_EQ(desktop::missingArgs("# args: --set Unlock3=bool:true\nwait 1\n", run), "");
    EXPECT_EQ(desktop::missingArgs(
                  "# args: --size 480x320 --set Unlock3=bool:false --set Unlock2=bool:true\n", run),
              "--size 480x320 --set Unlock3=bool:false --set Unlock2=bool:true");
    EXPECT_EQ(desktop::missingArgs("wait 1\n# args: --set Unlock2=bool:true\n", run), "")
        << "only the first line";
    EXPECT_EQ(desktop::missingArgs("# args: --set 'open\n", run), "");
}
