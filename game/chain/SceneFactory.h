#pragma once

#include <memory>

#include "engine/scene/layer.h"

// The two-step birth every screen shares: construct the chain, then run the
// creation callback; a layer whose creation fails is not handed out.
template <class LayerClass>
std::shared_ptr<LayerClass> createLayer() {
    auto layer = std::make_shared<LayerClass>();
    if (!layer->init()) return nullptr;
    return layer;
}

// A new engine scene whose only child is a new layer of the class.
template <class LayerClass>
std::shared_ptr<engine::Scene> createSceneWith() {
    auto scene = engine::Scene::create();
    if (auto layer = LayerClass::create()) scene->addChild(layer);
    return scene;
}
