#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "game/pieces/Armed.h"
#include "game/pieces/LevelServices.h"

namespace engine {
class Node;
}  // namespace engine

// A panel of choices, children "btn" + j of its container, tested with the
// point on the screen in the container's space: bandages, plasters, chains.
// The choice sets the pictures composed from its number.
class ChoiceGrid {
public:
    // `prefix` + (choice + 1) + ".png" becomes the sprite's picture.
    struct PictureOfChoice {
        engine::Node* sprite = nullptr;
        const char* prefix = "";
    };
    struct Values {
        engine::Node* grid = nullptr;
        int choices = 5;
        std::vector<PictureOfChoice> pictures;
        const char* chooseSound = "sounds/selection.mp3";  // null: none
        // After the grid has hidden, the pictures are set and no choice answers.
        std::function<void(int choice)> chosen;
    };

    ChoiceGrid() = default;
    ChoiceGrid(LevelServices& level, Values values);

    // The grid shows and every choice answers.
    void open();
    // Every choice answers; for a grid that a timeline brings in.
    void arm();
    // Touch down: the first answering choice under the point is taken.
    void choose(engine::Vec2 screenPoint);

    bool answers(int choice) const;
    // Every choice that answers now.
    void listArmed(ArmedTargets& out) const;
    engine::Node* grid() const { return values_.grid; }

private:
    LevelServices* level_ = nullptr;
    Values values_;
    std::vector<engine::Node*> buttons_;
    std::vector<bool> enabled_;
};
