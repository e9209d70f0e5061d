/*
 * Sets layers and scenes up to cover the visible area, which is read once from the director. A
 * layer takes its size in init, which create calls; a scene takes it in its constructor.
 */
#include "engine/scene/layer.h"

#include "engine/base/lookups.h"
#include "engine/director/director.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

// Layers and scenes cover the screen and turn and scale about its middle.
void makeFullScreen(Node& node) {
    node.setIgnoresAnchorForPosition(true);
    node.setAnchorPoint({0.5f, 0.5f});
}

}  // namespace

std::shared_ptr<Layer> Layer::create() {
    auto layer = std::make_shared<Layer>();
    layer->init();
    return layer;
}

Layer::Layer() {
    makeFullScreen(*this);
}

bool Layer::init() {
    // create drops this result, so without a view the caller still gets a layer, with its size
    // unset.
    if (!Director::get().view()) return false;
    setContentSize(Director::get().visibleSize());
    return true;
}

std::shared_ptr<Scene> Scene::create() {
    lookups::screen();
    return std::make_shared<Scene>();
}

std::shared_ptr<Scene> Scene::createWithPhysics() {
    auto scene = create();
    scene->physicsWorld_ = std::make_unique<PhysicsWorld>();
    return scene;
}

Scene::Scene() {
    makeFullScreen(*this);
    if (Director::get().view()) setContentSize(Director::get().visibleSize());
}

// PhysicsWorld is complete here but only declared in the header, and unique_ptr needs the full
// type to delete it.
Scene::~Scene() = default;

}  // namespace engine
