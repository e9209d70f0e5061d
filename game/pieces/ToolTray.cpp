/*
 * Keeps one slot per tray button, with its home, its pose and the table row that says what its
 * drag must do. offer() or arm() enables a slot, pick() starts its drag or opens its panel, and
 * drag() moves it until its zone or rub is met, when finish() clears its flags and the row's step
 * runs. release() sends home a tool that is still dragging and leaves it enabled for another try.
 * Slots are found by index, and the lookups tolerate an index outside the tray.
 */
#include "game/pieces/ToolTray.h"

#include <utility>

#include "game/pieces/OpacityRub.h"

using namespace sceneparts;

ToolTray::ToolTray(LevelServices& level, Values values)
    : level_(&level), timeline_(std::move(values.timeline)) {
    slots_.resize(values.buttons.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].button = values.buttons[i];
        // Homes and pose frames may be shorter than the list of buttons: a missing home is where
        // the button stands now, a missing pose is frame 0.
        slots_[i].home = i < values.homes.size() ? values.homes[i] : positionOf(values.buttons[i]);
        slots_[i].poseFrame = i < values.poseFrames.size() ? values.poseFrames[i] : 0;
    }
}

void ToolTray::setTools(std::vector<TrayTool> tools) {
    // The row is moved only after its tool index has been used for the lookup; a row whose index
    // has no slot is dropped.
    for (TrayTool& row : tools)
        if (Slot* s = slot(row.tool)) s->row = std::move(row);
}

ToolTray::Slot* ToolTray::slot(ToolIndex tool) {
    const auto i = static_cast<std::size_t>(tool.value);
    return tool.value >= 0 && i < slots_.size() ? &slots_[i] : nullptr;
}

const ToolTray::Slot* ToolTray::slot(ToolIndex tool) const {
    // Shares the bounds check with the other overload; nothing is modified, and the result is
    // const again.
    return const_cast<ToolTray*>(this)->slot(tool);
}

engine::Node* ToolTray::button(ToolIndex tool) const {
    const Slot* s = slot(tool);
    return s ? s->button : nullptr;
}

engine::Vec2 ToolTray::home(ToolIndex tool) const {
    const Slot* s = slot(tool);
    return s ? s->home : engine::Vec2{};
}

int ToolTray::poseFrame(ToolIndex tool) const {
    const Slot* s = slot(tool);
    return s ? s->poseFrame : 0;
}

bool ToolTray::enabled(ToolIndex tool) const {
    const Slot* s = slot(tool);
    return s && s->enabled;
}

void ToolTray::offer(ToolIndex tool) {
    Slot* s = slot(tool);
    if (!s) return;
    place(marker_, positionOf(s->button));
    show(marker_);
    arm(tool);
}

void ToolTray::arm(ToolIndex tool) {
    Slot* s = slot(tool);
    if (!s) return;
    play(timeline_, numbered("btnAni", tool.value), true);
    s->enabled = true;
}

bool ToolTray::pick(engine::Vec2 finger) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // Where two enabled buttons overlap under the finger, the one with the lower index is
        // taken.
        if (!s.enabled || !contains(s.button, finger)) continue;
        level_->playSound("sounds/selection.mp3");
        stopAndPause(timeline_, s.poseFrame);
        if (s.row.openPanel) {
            hide(s.button);
            // Disabled before the callback, so a panel that arms this tool again is not overruled.
            s.enabled = false;
            s.row.openPanel();
            return false;
        }
        // Tells release() which slot to send home; it keeps its value after the drag, so dragging
        // must be checked along with it.
        held_ = i;
        hide(marker_);
        level_->startDragTrail(positionOf(s.button));
        if (s.row.picked) s.row.picked();
        level_->showHand();
        s.dragging = true;
        return true;
    }
    return false;
}

void ToolTray::drag(engine::Vec2 finger) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.dragging) continue;
        level_->followFinger(s.button, finger);
        if (!reached(s, finger)) continue;
        // The flags are cleared and the hand hidden before the step runs, so a step may offer this
        // or another tool, or show the hand, without having it undone here.
        finish(ToolIndex(static_cast<int>(i)), s.row.trail);
        if (s.row.step) s.row.step();
    }
}

bool ToolTray::reached(Slot& held, engine::Vec2 finger) {
    // A rub does its work on each move and returns true only on the move that ends it, so until
    // then the tool stays held.
    if (held.row.rub) return held.row.rub->rub(held.button, finger);
    return zoneHit(held.button, held.row.zone, held.row.test, finger);
}

void ToolTray::finish(ToolIndex tool, TrailOnHit trail) {
    if (trail == TrailOnHit::Stops) level_->stopDragTrail();
    // The trail and the hand are handled even when the index has no slot.
    if (Slot* s = slot(tool)) {
        s->enabled = false;
        s->dragging = false;
    }
    level_->hideHand();
}

void ToolTray::sendHome(ToolIndex tool) {
    if (Slot* s = slot(tool)) place(s->button, s->home);
}

void ToolTray::release() {
    // After a hit dragging is already false, so the tool stays where its step left it, and
    // sendHome() is there to bring it back.
    if (held_ >= slots_.size() || !slots_[held_].dragging) return;
    Slot& s = slots_[held_];
    // Runs while the tool is still where it was dropped and still marked as dragging.
    if (s.row.returned) s.row.returned();
    s.dragging = false;
    level_->hideHand();
    place(s.button, s.home);
    level_->runSteps({{LevelServices::kReturnHighlightDelay, [this, tool = held_] {
                           // A quick retry may have hit meanwhile; its step's animation then plays on.
                           const Slot& again = slots_[tool];
                           // Not enabled means that a retry reached its zone; dragging means that
                           // the tool is held again, and the highlight would replace its pose
                           // frame.
                           if (!again.enabled || again.dragging) return;
                           play(timeline_, numbered("btnAni", static_cast<int>(tool)), true);
                           show(marker_);
                       }}});
}

void ToolTray::listArmed(ArmedTargets& out) const {
    for (const Slot& s : slots_) {
        if (!s.enabled) continue;
        // The same precedence as in use: a panel is opened at the pick, and a rub replaces the
        // zone test in reached(). A tool being dragged is listed too, as it stays enabled until
        // its hit.
        if (s.row.openPanel)
            out.push_back({.gesture = Gesture::Tap, .node = s.button});
        else if (s.row.rub)
            out.push_back({.gesture = Gesture::Rub,
                           .node = s.button,
                           .zone = s.row.rub->zone(),
                           .progress = s.row.rub->moveCount()});
        else
            out.push_back({.gesture = Gesture::Drag, .node = s.button, .zone = s.row.zone});
    }
}
