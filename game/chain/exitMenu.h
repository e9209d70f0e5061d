#pragma once

#include <memory>

#include "game/chain/loadAd.h"

// The exit-dialog layer of level selection and the levels. It shows nothing
// and takes no input; creating it is what squeezes its scene for a banner.
class exitMenu : public loadAd {
public:
    static std::shared_ptr<exitMenu> createExitMenu(engine::Node* menu, engine::Node* layer);

    engine::Node* menu() const { return menu_; }
    engine::Node* sceneLayer() const { return sceneLayer_; }

private:
    engine::Node* menu_ = nullptr;
    engine::Node* sceneLayer_ = nullptr;
};
