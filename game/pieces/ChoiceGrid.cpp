/*
 * Runs a one-shot choice among numbered buttons in a grid. Arming enables the buttons; a hit on an
 * enabled one hides the grid, updates the dependent pictures, disarms them all and hands the index
 * to the callback.
 */
#include "game/pieces/ChoiceGrid.h"

#include <algorithm>
#include <utility>

#include "engine/scene/node.h"
#include "game/chain/SceneParts.h"

using namespace sceneparts;

ChoiceGrid::ChoiceGrid(LevelServices& level, Values values) : level_(&level), values_(std::move(values)) {
    for (int j = 0; j < values_.choices; ++j) buttons_.push_back(child(values_.grid, numbered("btn", j)));
    enabled_.assign(buttons_.size(), false);
}

void ChoiceGrid::open() {
    show(values_.grid);
    arm();
}

void ChoiceGrid::arm() {
    std::fill(enabled_.begin(), enabled_.end(), true);
}

bool ChoiceGrid::answers(int choice) const {
    // A negative choice wraps to a huge unsigned value, so the single bound check rejects it too.
    const auto j = static_cast<std::size_t>(choice);
    return j < enabled_.size() && enabled_[j];
}

void ChoiceGrid::choose(engine::Vec2 screenPoint) {
    if (!values_.grid) return;
    const engine::Vec2 inGrid = values_.grid->convertToNodeSpace(screenPoint);
    for (std::size_t j = 0; j < buttons_.size(); ++j) {
        if (!enabled_[j] || !contains(buttons_[j], inGrid)) continue;
        const int choice = static_cast<int>(j);
        if (values_.chooseSound) level_->playSound(values_.chooseSound);
        hide(values_.grid);
        // Picture numbers start at 1 while choices start at 0, so choice 0 takes picture 1.
        for (const PictureOfChoice& picture : values_.pictures)
            setPicture(picture.sprite, numbered(picture.prefix, choice + 1, ".png"));
        // Disarming comes before the callback, so a callback that arms the grid again keeps its
        // buttons enabled.
        std::fill(enabled_.begin(), enabled_.end(), false);
        if (values_.chosen) values_.chosen(choice);
        return;
    }
}

void ChoiceGrid::listArmed(ArmedTargets& out) const {
    for (std::size_t j = 0; j < buttons_.size(); ++j)
        if (enabled_[j]) out.push_back({.gesture = Gesture::Choose, .node = buttons_[j]});
}
