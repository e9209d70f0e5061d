#pragma once

#include <array>
#include <memory>

#include "game/chain/loadAd.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
class Timeline;
class Touch;
}  // namespace engine

// Level selection: six level buttons, locks over the closed ones, and a
// pointer at the level chosen last.
class GamePlaySceneSelection : public loadAd {
public:
    static std::shared_ptr<GamePlaySceneSelection> create();
    static std::shared_ptr<engine::Scene> createScene();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

private:
    bool onTouchBegan(engine::Touch& touch);
    void chooseLevel(int index);
    void openLevel(int index);

    std::shared_ptr<engine::Node> sceneFile;
    std::shared_ptr<engine::Timeline> selectionTimeline;
    std::shared_ptr<engine::Timeline> secondTimeline;
    std::array<engine::Node*, 6> levelButtons{};
    std::array<engine::Node*, 6> lockIcons{};  // lock i over level index i; index 0 has none
    engine::Node* clouds = nullptr;
    std::shared_ptr<engine::Timeline> cloudsTimeline;
    std::shared_ptr<engine::Sprite> homeButton;
    std::shared_ptr<engine::ParticleSystem> tapBurst;
    int chosenLevel = 0;
    bool buttonsReady = false;
    bool levelOpen = false;
    engine::Node* exitDialog = nullptr;
};
