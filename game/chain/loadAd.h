#pragma once

#include <functional>

#include "game/chain/Animations.h"
#include "game/chain/Music.h"

namespace engine {
class Touch;
}

// Base of every screen: the scene chain plus the sound mix-in that scene
// code uses, and the interstitial request.
class loadAd : public Animations, public Music {
public:
    void loadInterAd(engine::Node* layer, engine::Node* menu);

    engine::Node* interAdLayer() const { return adLayer; }
    engine::Node* interAdMenu() const { return adMenu; }

protected:
    using TouchBegan = std::function<bool(engine::Touch&)>;
    using TouchOther = std::function<void(engine::Touch&)>;

    // A one-by-one listener that swallows touches, bound to this layer's
    // scene-graph priority. Handlers left empty ignore their phase.
    void listenToTouches(TouchBegan began, TouchOther moved = {}, TouchOther ended = {},
                         TouchOther cancelled = {});
    // The accelerometer on, with a listener that ignores what it reports.
    void ignoreAcceleration();

    engine::Node* adLayer = nullptr;
    engine::Node* adMenu = nullptr;
};
