#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/editor/timeline.h"
#include "engine/scene/node.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"

// Null-tolerant access to what a scene file provides: a missing file, child
// or timeline shows nothing and must never stop the scene. Screens, levels
// and the pieces of levels all use these.
namespace sceneparts {

// A child by name, of the class asked for; null when there is none.
template <class NodeClass = engine::Node>
NodeClass* child(const engine::Node* parent, std::string_view name) {
    return parent ? dynamic_cast<NodeClass*>(parent->childByName(name)) : nullptr;
}

// `prefix` followed by `number` in decimal digits: "btn" + 3 is "btn3".
std::string numbered(std::string_view prefix, int number, std::string_view suffix = {});

// A new timeline of `file`, run on `node` when there is one.
std::shared_ptr<engine::Timeline> runTimeline(engine::Node* node, std::string_view file);
// A new timeline of `file` run on `node` (none without a node), paused at frame 0.
std::shared_ptr<engine::Timeline> pausedTimeline(engine::Node* node, std::string_view file);
void runOn(engine::Node* node, const std::shared_ptr<engine::Timeline>& timeline);
void play(const std::shared_ptr<engine::Timeline>& timeline, std::string_view animation, bool loop);
// Stops the timeline where it is and shows `frame`.
void stopAndPause(const std::shared_ptr<engine::Timeline>& timeline, int frame);
void stopPlayback(const std::shared_ptr<engine::Timeline>& timeline);

void setVisible(engine::Node* node, bool visible);
void show(engine::Node* node);
void hide(engine::Node* node);
bool isShown(const engine::Node* node);
void place(engine::Node* node, engine::Vec2 position);
engine::Vec2 positionOf(const engine::Node* node);
void setPicture(engine::Node* sprite, const std::string& file);
void restart(engine::ParticleSystem* particles);
void quiet(engine::ParticleSystem* particles);

// The black band above the design area that a banner squeeze can uncover.
engine::Sprite* addBannerBand(engine::Node* layer);
// A particle system at the screen's centre, added at `z` and idle until restarted.
void addIdleAtCentre(engine::Node* layer, const std::shared_ptr<engine::ParticleSystem>& particles, int z);

bool contains(const engine::Node* node, engine::Vec2 pointInParent);

// How a dragged node meets its target zone.
enum class ZoneTest {
    Point,    // the zone's box contains the finger
    Overlap,  // the dragged node's box meets the zone's box
};
bool zoneHit(const engine::Node* dragged, const engine::Node* zone, ZoneTest test, engine::Vec2 finger);

}  // namespace sceneparts

using sceneparts::ZoneTest;
