/*
 * Builds an overlay that remembers its menu and layer but, unlike exitMenu, leaves the layer's
 * scale alone.
 */
#include "game/chain/mainAd.h"

std::shared_ptr<mainAd> mainAd::createmainAd(engine::Node* menu, engine::Node* layer) {
    auto overlay = std::make_shared<mainAd>();
    if (!overlay->init()) return nullptr;
    overlay->setName("mainAd");
    overlay->menu_ = menu;
    overlay->sceneLayer_ = layer;
    return overlay;
}
