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
            desktop::ScriptRecorder recorder{desktop::LineOutput(file)};
            session(recorder);
            recorder.finish();
        }
        std::rewind(file);
        std::vector<std::string> lines;
        char line[512];
        while (std::fgets(line, sizeof line, file)) lines.emplace_back(line, std::strcspn(line, "\n"));
        std::fclose(file);
        return lines;
    }
};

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
