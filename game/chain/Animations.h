/*
 * Adds input gating, scene switching and node effects to the banner-squeezing layer for the
 * classes below it in the chain. The private Music member is a separate object from the Music base
 * that loadAd adds.
 */
#pragma once

#include <memory>

#include "game/chain/Music.h"
#include "game/chain/loadBanner.h"

namespace engine {
class Scene;
}

// The touch gate, scene changes and the small effect helpers.
class Animations : public loadBanner {
public:
    Animations();

    void enableSceneTouch();
    void disableSceneTouch();
    // LevelScene asks this only when a touch begins, so closing the gate mid-touch does not cut
    // that touch short.
    bool isSceneTouchEnable();

    void runScene(std::shared_ptr<engine::Scene> scene);
    void runWithInterScene(std::shared_ptr<engine::Scene> scene);

    void scaleUpDown(engine::Node* node, float t, float s1, float s2);
    void reSetNode(engine::Node* node);
    void playAnimation(engine::Node* node, int count, const char* prefix, float delay, unsigned repeats,
                       bool reverse);

private:
    Music music;
};
