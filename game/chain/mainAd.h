#pragma once

#include <memory>

#include "game/chain/loadAd.h"

// The cross-promotion overlay of the main menu. This build carries no
// promotion, so the overlay never covers the menu.
class mainAd : public loadAd {
public:
    static std::shared_ptr<mainAd> createmainAd(engine::Node* menu, engine::Node* layer);

    engine::Node* menu() const { return menu_; }
    engine::Node* sceneLayer() const { return sceneLayer_; }

private:
    engine::Node* menu_ = nullptr;
    engine::Node* sceneLayer_ = nullptr;
};
