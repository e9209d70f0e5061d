#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

// The gesture an armed target takes.
enum class Gesture { Drag, Tap, Rub, Choose, Wrap };

// One thing the game accepts at this moment: the node the finger must
// touch, and for a drag or rub the zone it must reach.
struct ArmedTarget {
    Gesture gesture = Gesture::Tap;
    const engine::Node* node = nullptr;
    const engine::Node* zone = nullptr;
    // A wrap: the range of X, in the roll's parent, inside which the roll follows the finger.
    std::optional<std::pair<float, float>> window;
    // Seconds until it answers; 0 when it answers now.
    double in = 0;
    // How far a rub has come: a touch that moved it on did something.
    int progress = 0;
};
using ArmedTargets = std::vector<ArmedTarget>;

// "drag btn3 to dummy3", "tap item0 in 0.6 s", "rub btn0 on dummy0", "choose btn2", "wrap bandaheRole".
std::string describe(const ArmedTarget& target);
// The targets described one after another, or "nothing".
std::string describe(const ArmedTargets& targets);
// The targets with their progress: a touch after which it is the same did nothing.
std::string armedState(const ArmedTargets& targets);
// The word of the gesture, as the overlay writes it.
const char* gestureName(Gesture gesture);
