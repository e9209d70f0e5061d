/*
 * Shows the level buttons and opens the tapped level if it is unlocked and built. init() loads the
 * nodes and timelines, onEnter() hangs them in the tree, and once the transition ends a short
 * sequence plays the intro and sets buttonsReady, before which level taps are ignored. A tap goes
 * from onTouchBegan() to chooseLevel(), which saves the choice, and on to openLevel(). The
 * key-value store carries the locks and the last choice between visits.
 */
#include "game/screens/GamePlaySceneSelection.h"

#include <string>
#include <vector>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file.h"
#include "engine/events/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/chain/SceneFactory.h"
#include "game/chain/SceneParts.h"
#include "game/chain/exitMenu.h"
#include "game/levels/LevelCatalog.h"
#include "game/screens/MainMenu.h"

namespace {

constexpr double kClickGap = 0.33;
constexpr int kClicks = 5;

}  // namespace

std::shared_ptr<GamePlaySceneSelection> GamePlaySceneSelection::create() {
    return createLayer<GamePlaySceneSelection>();
}

std::shared_ptr<engine::Scene> GamePlaySceneSelection::createScene() {
    return createSceneWith<GamePlaySceneSelection>();
}

bool GamePlaySceneSelection::init() {
    if (!loadAd::init()) return false;
    setName("GamePlaySceneSelection");
    // Emptied before the loads below, so that what they bring in is not thrown out with the old
    // pictures.
    engine::Director::get().textures().removeAll();

    ignoreAcceleration();
    listenToTouches([this](engine::Touch& touch) { return onTouchBegan(touch); });
    sceneparts::addBannerBand(this);

    buttonsReady = false;
    tapBurst = engine::ParticleSystem::create("particles/click_1.plist");

    sceneFile = engine::loadSceneFile("selection.csb");
    selectionTimeline = engine::Timeline::createFromFile("selection.csb");
    secondTimeline = engine::Timeline::createFromFile("selection.csb");

    homeButton = engine::Sprite::create("home.png");
    homeButton->setName("homeButton");

    clouds = sceneparts::child(sceneFile.get(), "clouds");
    cloudsTimeline = sceneparts::runTimeline(clouds, "clouds.csb");
    sceneparts::play(cloudsTimeline, "moving", true);

    engine::KeyValueStore& settings = engine::Director::get().store();
    for (int i = 0; i < LevelCatalog::kLevelCount; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        levelButtons[slot] = sceneparts::child(sceneFile.get(), "level_" + std::to_string(i));
        if (i == 0) continue;
        lockIcons[slot] = sceneparts::child(sceneFile.get(), "lock" + std::to_string(i));
        // Level 1 is left out of this check because its lock is hidden below whatever the store
        // says.
        if (i >= 2 && settings.getBool("Unlock" + std::to_string(i), false))
            sceneparts::setVisible(lockIcons[slot], false);
    }
    // Level index 1 is always open.
    sceneparts::setVisible(lockIcons[1], false);
    return true;
}

void GamePlaySceneSelection::onEnter() {
    homeButton->setPosition(60, 540);
    addChild(homeButton, 1);
    sceneparts::addIdleAtCentre(this, tapBurst, 6);

    if (sceneFile) addChild(sceneFile, 0);
    sceneparts::runOn(sceneFile.get(), selectionTimeline);
    sceneparts::runOn(sceneFile.get(), secondTimeline);

    if (auto dialog = exitMenu::createExitMenu(nullptr, this)) {
        exitDialog = dialog.get();
        dialog->setGlobalZOrder(10);
        addChild(dialog, 30);
    }
    loadAd::onEnter();
}

void GamePlaySceneSelection::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();

    // The clicks start 2 s after the transition and follow 0.33 s apart, at 2.00, 2.33, 2.66, 2.99
    // and 3.32 s. They run beside the intro sequence below, not after it.
    std::vector<std::shared_ptr<engine::TimedAction>> clicks{engine::Delay::create(2.0)};
    for (int k = 0; k < kClicks; ++k) {
        if (k > 0) clicks.push_back(engine::Delay::create(kClickGap));
        clicks.push_back(engine::CallFunc::create([this] { playEffect("pick.mp3", false); }));
    }
    runAction(engine::Sequence::create(std::move(clicks)));

    runAction(engine::Sequence::create({
        engine::Delay::create(0.5),
        engine::CallFunc::create([this] { sceneparts::play(selectionTimeline, "inComing", false); }),
        engine::Delay::create(0),
        engine::CallFunc::create([this] {
            buttonsReady = true;
            // Widened: a corrupt store may hold the largest int here.
            const long long last = engine::Director::get().store().getInt("cLevel", 0);
            // The names count from one: a saved level 3 plays "point4", and a store without the
            // key gives "point1".
            sceneparts::play(selectionTimeline, "point" + std::to_string(last + 1), true);
            addSoundButton(150, 540, this);
        }),
    }));
}

bool GamePlaySceneSelection::onTouchBegan(engine::Touch& touch) {
    if (!isSceneTouchEnable()) return false;
    const engine::Vec2 point = convertToNodeSpace(touch.location());
    tapBurst->setPosition(point);
    tapBurst->resetSystem();

    if (homeButton->boundingBox().containsPoint(point)) {
        // Has to come before createScene(), since MainMenu::init() registers the menu's own touch
        // listener, which a later sweep would remove.
        engine::Director::get().events().removeAllListeners();
        stopAllActions();
        stopAllEffect();
        playEffect("sounds/selection.mp3", false);
        runScene(MainMenu::createScene());
        return false;
    }
    for (int i = 0; i < LevelCatalog::kLevelCount; ++i) {
        const engine::Node* button = levelButtons[static_cast<std::size_t>(i)];
        if (!button || !button->parent() || !buttonsReady) continue;
        // The button hangs inside the scene file, so the touch is converted to its parent's space;
        // point is in the layer's space and suits only the layer's own children, such as the home
        // button.
        if (sceneparts::contains(button, button->parent()->convertToNodeSpace(touch.location())))
            chooseLevel(i);
    }
    return true;
}

void GamePlaySceneSelection::chooseLevel(int index) {
    chosenLevel = index;
    engine::log("selected  = %d", index);
    // Cuts off what is left of the click sequence: a tap 2.5 s after the transition drops the last
    // three clicks.
    stopAllActions();
    stopAllEffect();
    playEffect("sounds/selection.mp3", false);
    engine::KeyValueStore& settings = engine::Director::get().store();
    // Saved before the lock is checked, so a tap on a locked level also moves the pointer for the
    // next visit.
    settings.setInt("cLevel", index);
    levelOpen = settings.getBool("Unlock" + std::to_string(index), false);
    // Levels 0 and 1 need no stored flag; from 2 on it decides, and a locked level leaves the
    // player on this screen.
    if (index < 2 || levelOpen) openLevel(index);
}

void GamePlaySceneSelection::openLevel(int index) {
    // Returning ahead of the listener sweep keeps this screen's touch listener in place.
    if (!LevelCatalog::isBuilt(index)) {
        engine::log("level %d is not built yet", index);
        return;
    }
    // Before the level exists: its creation registers listeners of its own.
    engine::Director::get().events().removeAllListeners();
    runScene(LevelCatalog::createScene(index));
}
