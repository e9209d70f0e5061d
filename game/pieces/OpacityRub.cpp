/*
 * Counts the moves of a tool inside a zone, shifts the opacities of some nodes at each and ends
 * when the watched opacity passes the threshold. rub() tests the mark either before or after the
 * change, and finish() then brings the nodes to their end values and calls done.
 */
#include "game/pieces/OpacityRub.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/scene/node.h"

using namespace sceneparts;

OpacityRub::OpacityRub(LevelServices& level, Values values) : level_(&level), values_(std::move(values)) {}

bool OpacityRub::markPassed() const {
    if (!values_.watched) return false;
    const int opacity = values_.watched->opacity();
    return values_.mark == Mark::Above ? opacity > values_.threshold : opacity < values_.threshold;
}

bool OpacityRub::rub(const engine::Node* tool, engine::Vec2 finger) {
    if (!zoneHit(tool, values_.zone, values_.test, finger)) return false;
    const bool before = values_.check == Check::BeforeChange;
    if (before && markPassed()) {
        finish();
        return true;
    }
    // With soundEvery 40 the sound plays on moves 40, 80 and so on; the max keeps a value of 0
    // from dividing by zero.
    if (++moves_ % std::max(values_.soundEvery, 1) == 0 && values_.sound) level_->playSound(values_.sound);
    for (const Change& change : values_.changes) {
        if (!change.node) continue;
        // Clamped before the cast, since 250 + 10 would otherwise wrap round to 4.
        change.node->setOpacity(
            static_cast<std::uint8_t>(std::clamp(change.node->opacity() + change.step, 0, 255)));
    }
    if (before || !markPassed()) return false;
    finish();
    return true;
}

void OpacityRub::finish() {
    for (const Change& change : values_.changes)
        if (change.node) change.node->setOpacity(change.step > 0 ? 255 : 0);
    if (values_.done) values_.done();
}
