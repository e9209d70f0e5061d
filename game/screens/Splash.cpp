/*
 * Advances a counter in timed steps and opens the main menu when it reaches 100. init() resets the
 * promotion keys, starts the menu's picture preload, builds the screen and takes the first step;
 * from there makeLoad() schedules itself until the end. The counter runs on time alone and does
 * not check whether the preload has finished.
 */
#include "game/screens/Splash.h"

#include <algorithm>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/progress_bar.h"
#include "game/chain/SceneFactory.h"
#include "game/chain/SceneParts.h"
#include "game/screens/MainMenu.h"

namespace {

// From 0 the bar takes 67 steps: 66 of them reach 99, and the last is capped at 100 instead of
// 100.5. The first runs inside init() without a wait, which leaves 66 waits of 0.1 s, about 6.6 s.
constexpr float kStepPercent = 1.5f;
constexpr double kStepSeconds = 0.1;

void resetPromotionKeys(engine::KeyValueStore& store) {
    for (const char* key :
         {"rulesMetaResponce", "rulesExitMetaResponce", "exitImagePath", "adImagePath", "newImagePath"}) {
        // The word itself is stored as text; it is neither a null pointer nor an empty string.
        store.setString(key, "NULL");
    }
    store.setBool("laodingImages", true);
    for (const char* key :
         {"downloadAdImageComplete", "downloadExitImageComplete", "downloadThumbImageComplete"}) {
        store.setBool(key, false);
    }
}

}  // namespace

std::shared_ptr<Splash> Splash::create() {
    return createLayer<Splash>();
}

std::shared_ptr<engine::Scene> Splash::createScene() {
    return createSceneWith<Splash>();
}

bool Splash::init() {
    if (!loadAd::init()) return false;
    setName("Splash");
    engine::Director::get().textures().removeAll();
    resetPromotionKeys(engine::Director::get().store());

    disableSceneTouch();
    setSceneScale(this);

    // The bar fills for seconds: time enough for the menu's background, the
    // slowest picture of all to decode, to be ready when the menu opens, if
    // it begins before this screen's own. Not before this screen: the first
    // shows sooner without it.
    MainMenu::preloadPictures();
    if (auto file = engine::loadSceneFile("loadingSc.csb")) {
        loadingFile = file.get();
        addChild(file, 20);
    }
    loadingTimeline = sceneparts::runTimeline(loadingFile, "loadingSc.csb");
    progressBar = sceneparts::child<engine::LoadingBar>(loadingFile, "LoadingBar_0");
    secondBar = sceneparts::child<engine::LoadingBar>(loadingFile, "LoadingBar");
    // A bar that the scene file has partly filled starts from there and reaches the menu sooner.
    if (progressBar) loadProgress = progressBar->percent();

    if (loadingFile) {
        auto particle = engine::ParticleSystem::create("Adloading/title.plist");
        titleParticle = particle.get();
        particle->setPosition(480, 426);
        loadingFile->addChild(particle, 2);
        particle->resetSystem();
    }

    makeLoad();
    return true;
}

void Splash::makeLoad() {
    loadProgress = std::min(loadProgress + kStepPercent, 100.0f);
    if (progressBar) progressBar->setPercent(loadProgress);
    if (loadProgress >= 100.0f) {
        // Undoes the disableSceneTouch() of init(); the menu's onTouchBegan() ignores taps while
        // scene touch is off.
        enableSceneTouch();
        engine::Director::get().events().removeAllListeners();
        runScene(MainMenu::createScene());
        return;
    }
    runAction(engine::Sequence::create(
        {engine::Delay::create(kStepSeconds), engine::CallFunc::create([this] { makeLoad(); })}));
}
