#pragma once

#include <memory>
#include <string_view>

#include "engine/editor/timeline.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

// Null-tolerant access to what a scene file provides: a missing file, child
// or timeline shows nothing and must never stop the scene.
namespace sceneparts {

template <class NodeClass = engine::Node>
NodeClass* child(const engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<NodeClass*>(parent->childByName(name)) : nullptr;
}

// A new timeline of `file`, run on `node` when there is one.
std::shared_ptr<engine::Timeline> runTimeline(engine::Node* node, std::string_view file);
void runOn(engine::Node* node, const std::shared_ptr<engine::Timeline>& timeline);
void play(const std::shared_ptr<engine::Timeline>& timeline, std::string_view animation, bool loop);

void setVisible(engine::Node* node, bool visible);
// The black band above the design area that a banner squeeze can uncover.
engine::Sprite* addBannerBand(engine::Node* layer);
// A particle system at the screen's centre, added at `z` and idle until restarted.
void addIdleAtCentre(engine::Node* layer, const std::shared_ptr<engine::ParticleSystem>& particles, int z);
bool contains(const engine::Node* node, engine::Vec2 pointInParent);

}  // namespace sceneparts
