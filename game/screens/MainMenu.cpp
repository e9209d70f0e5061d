/*
 * Runs the home screen: plays a welcome and a looping background animation, and sends taps to the
 * store page, the level selection or a replay of the title. init() loads the nodes and timelines,
 * onEnter() attaches them and updates the settings and ad state, and two independent action
 * sequences start once the transition is over. The isAdShowing key in the store makes
 * onTouchBegan() ignore taps, while titleReady holds back only the title.
 */
#include "game/screens/MainMenu.h"

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file.h"
#include "engine/events/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/app/NDKHelper.h"
#include "game/chain/SceneFactory.h"
#include "game/chain/SceneParts.h"
#include "game/chain/mainAd.h"
#include "game/screens/GamePlaySceneSelection.h"

namespace {

constexpr const char* kStoreAddress = "market://search?q=pub:Zindrel";
constexpr const char* kMenuFile = "mainMenu.csb";

}  // namespace

std::shared_ptr<MainMenu> MainMenu::create() {
    return createLayer<MainMenu>();
}

std::shared_ptr<engine::Scene> MainMenu::createScene() {
    return createSceneWith<MainMenu>();
}

void MainMenu::preloadPictures() {
    // The list is read from the same file that init() loads, so a picture added to the menu is
    // picked up here without a change.
    engine::Director::get().textures().preload(engine::picturesOfSceneFile(kMenuFile));
}

bool MainMenu::init() {
    if (!loadAd::init()) return false;
    setName("MainMenu");
    engine::Director& director = engine::Director::get();
    director.textures().removeAll();
    director.store().setBool("bannerAllowed", true);

    ignoreAcceleration();
    listenToTouches([this](engine::Touch& touch) { return onTouchBegan(touch); });

    adShowing = false;
    titleReady = false;

    heartParticle = engine::ParticleSystem::create("particles/playHeart.plist");
    tapBurst = engine::ParticleSystem::create("particles/click_1.plist");

    menuFile = engine::loadSceneFile(kMenuFile);
    menuTimeline = engine::Timeline::createFromFile(kMenuFile);

    playButton = sceneparts::child(menuFile.get(), "playBtn");
    // The buttons and the title have timelines of their own, apart from the menu's, so that play()
    // can send one button out without touching the rest. onEnter() attaches them to their nodes.
    playTimeline = engine::Timeline::createFromFile("playBtn.csb");
    moreButton = sceneparts::child(menuFile.get(), "moreFun");
    moreTimeline = engine::Timeline::createFromFile("moreFun.csb");
    title = sceneparts::child(menuFile.get(), "title");
    titleTimeline = engine::Timeline::createFromFile("title.csb");

    playSparkle = sceneparts::child<engine::ParticleSystem>(playButton, "Particle_1");
    // Kept quiet until play() restarts it as the button leaves.
    if (playSparkle) playSparkle->stopSystem();

    hero0 = sceneparts::child(menuFile.get(), "vardo0");
    hero1 = sceneparts::child(menuFile.get(), "vardo1");
    hero0Timeline = sceneparts::runTimeline(hero0, "mainChar_0.csb");
    sceneparts::play(hero0Timeline, "ani", true);
    hero1Timeline = sceneparts::runTimeline(hero1, "mainChar_1.csb");
    sceneparts::play(hero1Timeline, "ani", true);
    return true;
}

void MainMenu::onEnter() {
    playbackGroundMusic("bg.mp3");
    addSoundButton(60, 580, this);
    sceneparts::addIdleAtCentre(this, heartParticle, 6);
    sceneparts::addIdleAtCentre(this, tapBurst, 6);

    if (menuFile) addChild(menuFile, 0);
    sceneparts::runOn(menuFile.get(), menuTimeline);
    sceneparts::runOn(playButton, playTimeline);
    sceneparts::runOn(moreButton, moreTimeline);
    sceneparts::runOn(title, titleTimeline);

    blackBand = sceneparts::addBannerBand(this);

    engine::KeyValueStore& settings = engine::Director::get().store();
    settings.setBool("bannerAllowed", true);
    auto promotion = mainAd::createmainAd(nullptr, this);
    // onTouchBegan() reads this key again on each tap, and a value left at true would keep it from
    // acting on any.
    settings.setBool("isAdShowing", false);
    settings.setBool("isOnMain", true);
    SendMessageWithParams("hideAd", nullptr);

    setScaleY(1.0f);
    if (promotion) {
        overlay = promotion.get();
        addChild(promotion, 30);
    }
    setSceneScale(this);

    loadAd::onEnter();
}

void MainMenu::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    runWelcomeSequence();
    runMenuLoop();
}

void MainMenu::runWelcomeSequence() {
    // Measured from the end of the transition, the sound comes at 1.0 s, the entrances at 1.4 s,
    // and the idle loops together with titleReady at 3.06 s. The loops play on the same timelines
    // as the entrances, so they have to wait their turn.
    runAction(engine::Sequence::create({
        engine::Delay::create(1.0),
        engine::CallFunc::create([this] { playEffect("sounds/welcome.mp3", false); }),
        engine::Delay::create(0.4),
        engine::CallFunc::create([this] {
            sceneparts::play(moreTimeline, "inComing", false);
            sceneparts::play(titleTimeline, "inComing", false);
            sceneparts::play(playTimeline, "inComing", false);
        }),
        engine::Delay::create(1.66),
        engine::CallFunc::create([this] {
            sceneparts::play(playTimeline, "ani", true);
            sceneparts::play(moreTimeline, "ani", true);
            sceneparts::play(titleTimeline, "ani", true);
            titleReady = true;
        }),
    }));
}

void MainMenu::runMenuLoop() {
    // The one-second wait is inside the repeat, so mainAni starts at 1.0 s and then every 3.66 s:
    // 4.66, 8.32 and so on.
    runAction(engine::RepeatForever::create(engine::Sequence::create({
        engine::Delay::create(1.0),
        engine::CallFunc::create([this] { sceneparts::play(menuTimeline, "mainAni", false); }),
        engine::Delay::create(2.66),
    })));
}

bool MainMenu::onTouchBegan(engine::Touch& touch) {
    const engine::Vec2 point = convertToNodeSpace(touch.location());
    adShowing = engine::Director::get().store().getBool("isAdShowing", false);
    if (!isSceneTouchEnable() || adShowing) return false;

    tapBurst->setPosition(point);
    tapBurst->resetSystem();

    // There is no return here: opening the store does not change the scene, and the checks below
    // still see the same tap.
    if (sceneparts::contains(moreButton, point)) openStore();
    if (sceneparts::contains(playButton, point)) {
        play();
        return false;
    }
    // titleReady is false until the welcome has played and for a second after a replay starts, so
    // quick taps cannot stack replays.
    if (sceneparts::contains(title, point) && titleReady) {
        replayWelcome();
        return true;
    }
    return false;
}

void MainMenu::openStore() {
    stopAllEffect();
    playEffect("sounds/selection.mp3", false);
    engine::Director::get().openUrl(kStoreAddress);
}

void MainMenu::play() {
    stopAllEffect();
    playEffect("sounds/selection.mp3", false);
    adShowing = true;
    sceneparts::play(playTimeline, "outGoing", false);
    if (playSparkle) playSparkle->resetSystem();
    engine::KeyValueStore& settings = engine::Director::get().store();
    settings.setBool("firstLoad", false);

    // Comes before createScene() below, because the selection screen's init() registers a touch
    // listener that must survive.
    engine::Director::get().events().removeAllListeners();
    stopAllActions();
    // This also silences the selection sound started at the top, which is why it is played once
    // more before the scene changes.
    stopAllEffect();

    loadBannerAd(this);
    settings.setBool("isOnMain", false);
    SendMessageWithParams("showAd", nullptr);
    SendMessageWithParams("requestAdMobInterstitial", nullptr);

    playEffect("sounds/selection.mp3", false);
    runScene(GamePlaySceneSelection::createScene());
}

void MainMenu::replayWelcome() {
    titleReady = false;
    playEffect("welcome.mp3", false);
    // Runs on the title rather than on this layer, so it is separate from the welcome and loop
    // sequences.
    title->runAction(engine::Sequence::create({
        engine::CallFunc::create([this] { sceneparts::play(titleTimeline, "click", false); }),
        engine::Delay::create(1.0),
        engine::CallFunc::create([this] { titleReady = true; }),
    }));
}
