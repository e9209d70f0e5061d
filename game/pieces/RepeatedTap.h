#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

class LevelScene;
namespace engine {
class Node;
class Timeline;
}  // namespace engine

// A spot tapped several times in a row, each tap answered after a pause
// before the next is offered: the pumps of a cuff, rinses, bone taps,
// bandage closings.
class RepeatedTap {
public:
    struct Values {
        engine::Node* target = nullptr;
        int times = 3;
        const char* tapSound = "sounds/selection.mp3";  // null: none
        // Shown with the hand when a tap is offered, hidden at the tap.
        engine::Node* marker = nullptr;
        std::shared_ptr<engine::Timeline> timeline;
        // Played once at each tap: `animation` + (tap + numberedFrom), or
        // `animation` itself every time without a number.
        std::string animation;
        std::optional<int> numberedFrom = 0;
        const char* sound = nullptr;
        double answerAfter = 1.0;
        std::function<void(int tap)> tapped;    // at the tap, after its sound
        std::function<void(int tap)> answered;  // at the answer, before the next offer
        std::function<void()> allDone;          // the answer to the last tap
    };

    RepeatedTap() = default;
    RepeatedTap(LevelScene& level, Values values);

    // The hand points at the target, which answers one tap.
    void offer();
    // Touch down on the target while it is armed.
    void tap(engine::Vec2 finger);

    int taps() const { return taps_; }
    bool armed = false;

private:
    LevelScene* level_ = nullptr;
    Values values_;
    int taps_ = 0;
};
