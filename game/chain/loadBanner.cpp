#include "game/chain/loadBanner.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/base/value_objects.h"
#include "engine/director/director.h"
#include "game/app/NDKHelper.h"

float loadBanner::squeezeFor(int bannerPixels, int screenPixels) {
    // A banner that is absent, or as tall as the screen, leaves nothing to
    // squeeze into: keep the layer whole rather than flatten or flip it.
    if (screenPixels <= 0 || bannerPixels <= 0 || bannerPixels >= screenPixels) return 1.0f;
    return 1.0f - static_cast<float>(bannerPixels) / static_cast<float>(screenPixels);
}

int loadBanner::screenHeightPixels() {
    const engine::View* view = engine::Director::get().view();
    if (!view) return 0;
    // The tiny bias keeps a product such as 1.6875 * 640 from truncating to
    // one pixel less than the screen has.
    return static_cast<int>(view->scaleY() * view->designResolution().height + 1e-3f);
}

void loadBanner::loadBannerAd(engine::Node* layer) {
    if (engine::Director::get().store().getBool("scaleY", false)) {
        setSceneScale(layer);
        return;
    }
    bannerLayer = layer;
    setScale();
}

void loadBanner::setSceneScale(engine::Node* layer) {
    engine::KeyValueStore& store = engine::Director::get().store();
    const bool bannerKnown = store.getBool("scaleY", false);
    const bool bannerAllowed = store.getBool("bannerAllowed", false);
    if (!bannerKnown) {
        if (bannerAllowed) {
            bannerLayer = layer;
            setScale();
        }
        return;
    }
    SendMessageWithParams("showAd", nullptr);
    const int banner = store.getInt("adData", 0);
    const int screen = screenHeightPixels();
    const float scale = squeezeFor(banner, screen);
    engine::log("ad size form java %f", static_cast<double>(banner));
    engine::log("device scene height %d", screen);
    engine::log("scale of scene %f", static_cast<double>(scale));
    if (!layer) return;
    layer->setAnchorPoint({0, 0});
    layer->setScaleY(scale);
}

void loadBanner::setScale() {
    auto params = std::make_shared<engine::DictionaryObject>();
    params->set("bundleid", std::make_shared<engine::StringObject>("loadADMob"));
    SendMessageWithParams("loadAdMobBanner", params);
    NDKHelper::RemoveSelectorsInGroup("bannerSel");
}
