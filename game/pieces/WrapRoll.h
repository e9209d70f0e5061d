#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/base/geometry.h"
#include "game/pieces/Armed.h"
#include "game/pieces/LevelServices.h"

namespace engine {
class Node;
}  // namespace engine

// A range of X, its ends inside it or not.
struct XWindow {
    float low = -std::numeric_limits<float>::infinity();
    float high = std::numeric_limits<float>::infinity();
    bool strict = true;

    bool contains(float x) const { return strict ? x > low && x < high : x >= low && x <= high; }
};

// The bandage roll, dragged sideways for each wrap: it follows the finger's
// X only inside the wrap's window, and the wrap is done once the finger is
// inside its finish window.
class WrapRoll {
public:
    struct Wrap {
        XWindow follow;
        XWindow finish;
        // The drag has ended and the hand is hidden.
        std::function<void()> wrapped;
    };
    struct Values {
        engine::Node* roll = nullptr;
        std::vector<Wrap> wraps;
        // When false the roll keeps following later touches until its wrap is done.
        bool releaseEndsDrag = true;
        const char* wrapSound = "sounds/bandage-apply.mp3";
    };

    WrapRoll() = default;
    WrapRoll(LevelServices& level, Values values);

    // The wrap may be picked up.
    void offer(int wrap);
    // Touch down on the roll while a wrap is offered; true when it was picked.
    bool pick(engine::Vec2 finger);
    void drag(engine::Vec2 finger);
    // The drag ends, the hand shows again, where the level lets a touch up end it.
    void release();

    bool offered(int wrap) const;
    bool dragging(int wrap) const;
    // The roll while a wrap is offered, with the window it follows the finger in.
    void listArmed(ArmedTargets& out) const;

private:
    void wrapDone(std::size_t wrap);

    LevelServices* level_ = nullptr;
    Values values_;
    std::vector<bool> enabled_;
    std::vector<bool> dragging_;
};
