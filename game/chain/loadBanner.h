#pragma once

#include "engine/scene/layer.h"

// Base of every scene layer: makes room for a banner ad by squeezing a
// layer vertically once Java has told the banner's height.
class loadBanner : public engine::Layer {
public:
    // The banner request below takes the name setScale; the node's scale
    // setters stay reachable.
    using engine::Layer::setScale;

    void loadBannerAd(engine::Node* layer);
    void setSceneScale(engine::Node* layer);
    void setScale();

    // Vertical scale that leaves `bannerPixels` free at the top of a screen
    // `screenPixels` high; 1 when the numbers cannot make a sensible squeeze.
    static float squeezeFor(int bannerPixels, int screenPixels);
    // The screen height in device pixels, as the squeeze sees it.
    static int screenHeightPixels();

protected:
    engine::Node* bannerLayer = nullptr;
};
