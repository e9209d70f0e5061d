#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "game/pieces/Armed.h"
#include "game/pieces/LevelServices.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

// A spot tapped once or several times in a row, each tap answered after a
// pause before the next is offered: the injection sites, the pumps of a
// cuff, rinses, bone taps, bandage closings.
class RepeatedTap {
public:
    struct Values {
        engine::Node* target = nullptr;
        int times = 3;
        const char* tapSound = "sounds/selection.mp3";  // null: none
        // The hand shows when a tap is offered and hides at the tap.
        bool pointsHand = true;
        // Shown with the hand when a tap is offered, hidden at the tap.
        engine::Node* marker = nullptr;
        std::shared_ptr<engine::Timeline> timeline;
        // Played once at each tap: `animation` + (tap + numberedFrom), or
        // `animation` itself every time without a number; none when empty.
        std::string animation;
        std::optional<int> numberedFrom = 0;
        const char* sound = nullptr;
        double answerAfter = 1.0;
        std::function<void(int tap)> tapped;    // at the tap, after its sound
        std::function<void(int tap)> answered;  // at the answer, before the next offer
        std::function<void()> allDone;          // the answer to the last tap
    };

    // A spot that answers one tap, with the selection sound, at once: the step is `tapped`.
    static Values once(engine::Node* target, std::function<void()> tapped);

    RepeatedTap() = default;
    RepeatedTap(LevelServices& level, Values values);

    // The hand points at the target, which answers one tap.
    void offer();
    // Touch down on the target while it is armed.
    void tap(engine::Vec2 finger);

    // The target while it answers, or while a tap's pause runs before the next offer.
    void listArmed(ArmedTargets& out) const;

    int taps() const { return taps_; }
    engine::Node* target() const { return values_.target; }
    bool armed = false;

private:
    LevelServices* level_ = nullptr;
    Values values_;
    int taps_ = 0;
    double nextOfferAt_ = 0;
};
