/*
 * Sends the interstitial request and registers input listeners for the screens built on it.
 * Listeners are bound to this layer, and the layer and menu given with a request are kept as plain
 * pointers that this class does not own.
 */
#include "game/chain/loadAd.h"

#include <memory>

#include "engine/base/value_objects.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "game/app/NDKHelper.h"

void loadAd::loadInterAd(engine::Node* layer, engine::Node* menu) {
    adLayer = layer;
    adMenu = menu;
    // The group is cleared before the message goes out, so the clearing cannot remove anything
    // registered in answer to this request.
    NDKHelper::RemoveSelectorsInGroup("AdSelectors");
    auto params = std::make_shared<engine::DictionaryObject>();
    params->set("bundleid", std::make_shared<engine::StringObject>("loadADMob"));
    SendMessageWithParams("loadAdMobInterstitial", params);
}

void loadAd::listenToTouches(TouchBegan began, TouchOther moved, TouchOther ended, TouchOther cancelled) {
    // Calling an empty std::function throws, so a missing handler is replaced with one that does
    // nothing.
    const auto orIgnore = [](TouchOther handler) { return handler ? handler : [](engine::Touch&) {}; };
    auto listener = std::make_shared<engine::TouchListener>();
    listener->swallowTouches = true;
    // A screen without a began handler answers false, which means it does not claim the touch.
    listener->onBegan = began ? std::move(began) : [](engine::Touch&) { return false; };
    listener->onMoved = orIgnore(std::move(moved));
    listener->onEnded = orIgnore(std::move(ended));
    listener->onCancelled = orIgnore(std::move(cancelled));
    engine::Director::get().events().addTouchListener(listener, this);
}

void loadAd::ignoreAcceleration() {
    engine::Director::get().setAccelerometerEnabled(true);
    auto listener = std::make_shared<engine::AccelerationListener>();
    listener->onAcceleration = [](const engine::Acceleration&) {};
    engine::Director::get().events().addAccelerationListener(listener, this);
}
