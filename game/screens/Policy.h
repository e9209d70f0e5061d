#pragma once

#include <memory>

#include "game/chain/loadAd.h"

namespace engine {
class Scene;
}

// The first scene: shows nothing, puts the settings into their start-up
// state, asks for a banner and hands over to the loading screen.
class Policy : public loadAd {
public:
    static std::shared_ptr<Policy> create();
    static std::shared_ptr<engine::Scene> createScene();

    bool init() override;
    void onEnterTransitionDidFinish() override;
};
