#pragma once

#include <memory>

#include "engine/scene/layer.h"
#include "tests/support/headless_engine.h"

namespace testsupport {

// A headless engine already running an empty scene at the game's 30 frames
// a second, for tests of what happens to nodes frame by frame.
class RunningScene : public HeadlessEngine {
protected:
    static constexpr double kFrame = 1.0 / 30;

    void SetUp() override {
        HeadlessEngine::SetUp();
        director().setAnimationInterval(kFrame);
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
    }
    void TearDown() override {
        scene_.reset();
        HeadlessEngine::TearDown();
    }

    // Adds the node to the running scene and hands back a plain pointer:
    // the scene owns it, as in the game.
    template <class NodeType>
    NodeType* addToScene(std::shared_ptr<NodeType> node) {
        scene_->addChild(node);
        return node.get();
    }
    engine::Scene& scene() { return *scene_; }
    void frames(int count) { director().advanceFrames(count); }
    long frame() { return director().frameCount(); }

private:
    std::shared_ptr<engine::Scene> scene_;
};

}  // namespace testsupport
