#pragma once

#include <memory>

#include "game/chain/loadAd.h"

namespace engine {
class LoadingBar;
class ParticleSystem;
class Scene;
class Timeline;
}  // namespace engine

// The loading screen: a bar fills in steps, then the main menu follows.
class Splash : public loadAd {
public:
    static std::shared_ptr<Splash> create();
    static std::shared_ptr<engine::Scene> createScene();

    bool init() override;
    // One step of the bar.
    void makeLoad();

    float progress() const { return loadProgress; }

private:
    engine::Node* loadingFile = nullptr;
    std::shared_ptr<engine::Timeline> loadingTimeline;
    engine::LoadingBar* progressBar = nullptr;
    engine::LoadingBar* secondBar = nullptr;
    engine::ParticleSystem* titleParticle = nullptr;
    // The bar only shows this, so a scene file without the bar still loads.
    float loadProgress = 0;
};
