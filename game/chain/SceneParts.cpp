#include "game/chain/SceneParts.h"

namespace sceneparts {

std::shared_ptr<engine::Timeline> runTimeline(engine::Node* node, std::string_view file) {
    auto timeline = engine::Timeline::createFromFile(file);
    runOn(node, timeline);
    return timeline;
}

void runOn(engine::Node* node, const std::shared_ptr<engine::Timeline>& timeline) {
    if (node && timeline) node->runAction(timeline);
}

void play(const std::shared_ptr<engine::Timeline>& timeline, std::string_view animation, bool loop) {
    if (timeline) timeline->play(animation, loop);
}

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

engine::Sprite* addBannerBand(engine::Node* layer) {
    auto band = engine::Sprite::create("black.png");
    band->setAnchorPoint({0, 0});
    band->setScale(9.8f, 10.0f);
    band->setPosition(0, 640);
    if (layer) layer->addChild(band, 20);
    return band.get();
}

void addIdleAtCentre(engine::Node* layer, const std::shared_ptr<engine::ParticleSystem>& particles, int z) {
    if (!layer || !particles) return;
    particles->setPosition(480, 320);
    layer->addChild(particles, z);
    particles->stopSystem();
}

bool contains(const engine::Node* node, engine::Vec2 pointInParent) {
    return node && node->boundingBox().containsPoint(pointInParent);
}

}  // namespace sceneparts
