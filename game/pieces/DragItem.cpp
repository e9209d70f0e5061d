/*
 * Takes one item through a cycle: offered, held, then either hit on a zone or dropped back home.
 * offer() sets enabled, without which pick() refuses; pick() sets dragging, without which drag()
 * and release() return at once. A hit clears both flags, so the touch up after it does not move
 * the item, and another offer() is needed before the next pick. A drop clears only dragging, so
 * the item can be picked again before its highlight or pulse is back.
 */
#include "game/pieces/DragItem.h"

#include <utility>

#include "engine/scene/node.h"

using namespace sceneparts;

DragItem::Values DragItem::inCloseUp(engine::Node* node, const CloseUpItem& item,
                                     std::shared_ptr<engine::Timeline> closeUp, engine::Node* zone,
                                     std::function<void()> hit) {
    return {
        .node = node,
        .home = item.home,
        .timeline = std::move(closeUp),
        .poseFrame = item.poseFrame,
        .highlight = item.highlight,
        .zones = {zone},
        .trailOnHit = item.trailOnHit,
        .hit =
            [hit = std::move(hit)](int) {
                if (hit) hit();
            },
    };
}

DragItem::DragItem(LevelServices& level, Values values) : level_(&level), values_(std::move(values)) {}

void DragItem::offer() {
    wait();
    enabled = true;
}

void DragItem::wait() {
    if (values_.wait == ItemWait::Highlight)
        play(values_.timeline, values_.highlight, true);
    else if (values_.node)
        level_->startPulse(values_.node);
}

bool DragItem::pick(engine::Vec2 finger) {
    if (!enabled || !contains(values_.node, finger)) return false;
    if (values_.pickSound) level_->playSound(values_.pickSound);
    if (values_.wait == ItemWait::Highlight) {
        stopAndPause(values_.timeline, values_.poseFrame);
    } else {
        values_.node->stopAllActions();
        level_->endPulse(values_.node);
    }
    if (values_.showsHand) level_->showHand();
    if (values_.carriesTrail) level_->startDragTrail(positionOf(values_.node));
    dragging = true;
    // Numbers this pick, so that the delayed step of an earlier release() can tell that it is out
    // of date.
    ++picks_;
    return true;
}

bool DragItem::drag(engine::Vec2 finger) {
    if (!dragging) return false;
    if (values_.carriesTrail)
        level_->followFinger(values_.node, finger);
    else
        place(values_.node, finger);
    for (std::size_t zone = 0; zone < values_.zones.size(); ++zone) {
        if (!zoneHit(values_.node, values_.zones[zone], values_.test, finger)) continue;
        // Set to null rather than erased, so the other zones keep the index that hit receives:
        // with three zones, a hit on zone 1 still leaves the last one reported as 2.
        if (values_.zonesAnswerOnce) values_.zones[zone] = nullptr;
        if (values_.carriesTrail && values_.trailOnHit == TrailOnHit::Stops) level_->stopDragTrail();
        // Both flags are cleared before hit runs, so a callback that calls offer() again leaves
        // the item enabled.
        enabled = false;
        dragging = false;
        level_->hideHand();
        if (values_.hit) values_.hit(static_cast<int>(zone));
        return true;
    }
    return false;
}

void DragItem::release() {
    if (!dragging) return;
    dragging = false;
    level_->hideHand();
    place(values_.node, values_.home);
    // Only the last drop brings it back to wait: the wait of an earlier one,
    // overtaken by a quick retry, would start a second pulse over the first.
    level_->runSteps({{LevelServices::kReturnHighlightDelay, [this, picks = picks_] {
                           // A retry that hit a zone has cleared enabled. A retry still held or
                           // dropped again has raised the count: dropped at pick 1 and picked
                           // again within the half second, picks is 1 and picks_ is 2, so nothing
                           // starts here.
                           if (enabled && picks == picks_) wait();
                       }}});
}

void DragItem::listArmed(ArmedTargets& out) const {
    if (enabled) listDrags(out, 0);
}

void DragItem::listDrags(ArmedTargets& out, double in) const {
    for (const engine::Node* zone : values_.zones)
        if (zone) out.push_back({.gesture = Gesture::Drag, .node = values_.node, .zone = zone, .in = in});
}
