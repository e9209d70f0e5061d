/*
 * Wraps node, timeline and particle calls so that callers can pass on a failed lookup without
 * testing it first. A null argument turns an action into a no-op, a question into false and a
 * timeline request into null or an unattached timeline. The helpers keep no state; they work only
 * on the objects passed in.
 */
#include "game/chain/SceneParts.h"

namespace sceneparts {

std::string numbered(std::string_view prefix, int number, std::string_view suffix) {
    std::string name(prefix);
    name += std::to_string(number);
    name += suffix;
    return name;
}

std::shared_ptr<engine::Timeline> runTimeline(engine::Node* node, std::string_view file) {
    auto timeline = engine::Timeline::createFromFile(file);
    runOn(node, timeline);
    return timeline;
}

std::shared_ptr<engine::Timeline> pausedTimeline(engine::Node* node, std::string_view file) {
    // Without a node the file is not even loaded, unlike runTimeline, which still returns a
    // timeline that runs on nothing.
    if (!node) return nullptr;
    auto timeline = engine::Timeline::createFromFile(file);
    if (!timeline) return nullptr;
    // The timeline is attached first and then held at frame 0, so it shows its opening pose and
    // waits for play().
    node->runAction(timeline);
    timeline->gotoFrameAndPause(0);
    return timeline;
}

void runOn(engine::Node* node, const std::shared_ptr<engine::Timeline>& timeline) {
    if (node && timeline) node->runAction(timeline);
}

void play(const std::shared_ptr<engine::Timeline>& timeline, std::string_view animation, bool loop) {
    if (timeline) timeline->play(animation, loop);
}

void stopAndPause(const std::shared_ptr<engine::Timeline>& timeline, int frame) {
    if (!timeline) return;
    timeline->stopPlayback();
    timeline->gotoFrameAndPause(frame);
}

void stopPlayback(const std::shared_ptr<engine::Timeline>& timeline) {
    if (timeline) timeline->stopPlayback();
}

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void show(engine::Node* node) {
    setVisible(node, true);
}

void hide(engine::Node* node) {
    setVisible(node, false);
}

bool isShown(const engine::Node* node) {
    return node && node->isVisible();
}

void place(engine::Node* node, engine::Vec2 position) {
    if (node) node->setPosition(position);
}

engine::Vec2 positionOf(const engine::Node* node) {
    // A null node answers with a default Vec2, so a caller that must tell "no node" from a real
    // position has to test the pointer itself.
    return node ? node->position() : engine::Vec2{};
}

void setPicture(engine::Node* sprite, const std::string& file) {
    // The cast gives null both for a null node and for a node that is not a sprite, so either
    // leaves the picture unchanged.
    if (auto* picture = dynamic_cast<engine::Sprite*>(sprite)) picture->setPicture(file);
}

void restart(engine::ParticleSystem* particles) {
    if (particles) particles->resetSystem();
}

void quiet(engine::ParticleSystem* particles) {
    if (particles) particles->stopSystem();
}

engine::Sprite* addBannerBand(engine::Node* layer) {
    auto band = engine::Sprite::create("black.png");
    // With its lower left corner as anchor, the band starts at y = 640, exactly where the 640-high
    // design area ends.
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

// The box is in the coordinates of the node's parent, so the point must be converted to that space
// first, as LevelScene::testOkayButton does.
bool contains(const engine::Node* node, engine::Vec2 pointInParent) {
    return node && node->boundingBox().containsPoint(pointInParent);
}

// Point ignores `dragged` and Overlap ignores `finger`, so a null dragged node can still hit in
// Point mode. Overlap compares two parent-space boxes, which only makes sense when both parents
// share one coordinate space.
bool zoneHit(const engine::Node* dragged, const engine::Node* zone, ZoneTest test, engine::Vec2 finger) {
    if (!zone) return false;
    if (test == ZoneTest::Point) return zone->boundingBox().containsPoint(finger);
    return dragged && dragged->boundingBox().intersectsRect(zone->boundingBox());
}

}  // namespace sceneparts
