#pragma once

#include "game/Animations.h"
#include "game/Music.h"

// Base of every screen: the scene chain plus the sound mix-in that scene
// code uses, and the interstitial request.
class loadAd : public Animations, public Music {
public:
    void loadInterAd(engine::Node* layer, engine::Node* menu);

protected:
    engine::Node* adLayer = nullptr;
    engine::Node* adMenu = nullptr;
};
