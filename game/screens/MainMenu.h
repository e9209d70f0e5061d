#pragma once

#include <memory>

#include "game/chain/loadAd.h"

namespace engine {
class ParticleSystem;
class Scene;
class Sprite;
class Timeline;
class Touch;
}  // namespace engine

// The home screen: title, two heroes, the play and more-fun buttons.
class MainMenu : public loadAd {
public:
    static std::shared_ptr<MainMenu> create();
    static std::shared_ptr<engine::Scene> createScene();
    // Starts decoding the menu's pictures on worker threads, so that a
    // screen shown before it can hide the wait for them.
    static void preloadPictures();

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;

private:
    bool onTouchBegan(engine::Touch& touch);
    void openStore();
    void play();
    void replayWelcome();
    void runWelcomeSequence();
    void runMenuLoop();

    std::shared_ptr<engine::Node> menuFile;
    std::shared_ptr<engine::Timeline> menuTimeline;
    engine::Node* playButton = nullptr;
    std::shared_ptr<engine::Timeline> playTimeline;
    engine::Node* moreButton = nullptr;
    std::shared_ptr<engine::Timeline> moreTimeline;
    engine::Node* title = nullptr;
    std::shared_ptr<engine::Timeline> titleTimeline;
    engine::ParticleSystem* playSparkle = nullptr;
    engine::Node* hero0 = nullptr;
    engine::Node* hero1 = nullptr;
    std::shared_ptr<engine::Timeline> hero0Timeline;
    std::shared_ptr<engine::Timeline> hero1Timeline;
    std::shared_ptr<engine::ParticleSystem> heartParticle;
    std::shared_ptr<engine::ParticleSystem> tapBurst;
    engine::Sprite* blackBand = nullptr;
    engine::Node* overlay = nullptr;
    bool adShowing = false;
    bool titleReady = false;
};
