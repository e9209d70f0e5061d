#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "game/pieces/LevelStep.h"

namespace engine {
class Node;
}

// Whether a drag that reached its zone stops the drag trail; where it runs
// on, the touch up stops it.
enum class TrailOnHit { Stops, RunsOn };

// The few things of its level that a piece uses: sound, the hand pointer,
// the drag trail, the pulse of a waiting item and the level's script.
class LevelServices {
public:
    // The level's own pause between a drop outside and the highlight coming back.
    static constexpr double kReturnHighlightDelay = 0.5;

    virtual void playSound(const char* file) = 0;
    virtual void showHand() = 0;
    virtual void hideHand() = 0;
    // Moves the drag trail to `from` and restarts it.
    virtual void startDragTrail(engine::Vec2 from) = 0;
    virtual void stopDragTrail() = 0;
    // A dragged node and the drag trail go to the finger.
    virtual void followFinger(engine::Node* node, engine::Vec2 finger) = 0;
    // The waiting item's endless pulse, and its end with the item at rest.
    virtual void startPulse(engine::Node* node) = 0;
    virtual void endPulse(engine::Node* node) = 0;
    // Runs the steps as actions of the level, so leaving it cancels them.
    virtual void runSteps(const std::vector<LevelStep>& steps) = 0;
    // Game time in seconds, to say how long a piece still waits.
    virtual double now() const = 0;

protected:
    ~LevelServices() = default;
};
