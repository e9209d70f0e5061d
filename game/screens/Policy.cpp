/*
 * Writes the start-up settings in init(), so they are in place before Splash is created, 0.4 s
 * after this scene's transition ends.
 */
#include "game/screens/Policy.h"

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/director/director.h"
#include "game/chain/SceneFactory.h"
#include "game/screens/Splash.h"

std::shared_ptr<Policy> Policy::create() {
    return createLayer<Policy>();
}

std::shared_ptr<engine::Scene> Policy::createScene() {
    return createSceneWith<Policy>();
}

bool Policy::init() {
    if (!loadAd::init()) return false;
    setName("Policy");
    engine::Director::get().textures().removeAll();

    engine::KeyValueStore& settings = engine::Director::get().store();
    // Written without looking at what the store holds, so a sound or effect choice from an earlier
    // run is replaced. bannerAllowed is off at this point, and MainMenu::init() turns it on.
    settings.setBool("scaleY", false);
    settings.setInt("adData", 0);
    settings.setBool("soundState", true);
    settings.setBool("effectState", true);
    settings.setBool("firstStart", true);
    settings.setBool("touchState", true);
    settings.setBool("bannerAllowed", false);
    settings.setInt("useCase", 2);
    settings.setInt("load", 5);
    settings.setInt("show", 1);

    loadBannerAd(this);
    return true;
}

void Policy::onEnterTransitionDidFinish() {
    loadAd::onEnterTransitionDidFinish();
    runAction(engine::Sequence::create(
        {engine::Delay::create(0.4), engine::CallFunc::create([this] { runScene(Splash::createScene()); })}));
}
