/*
 * Puts what the game accepts at the moment into words, one target at a time or as a list. One text
 * form is for reading; the other adds each target's progress so that two snapshots can be
 * compared.
 */
#include "game/pieces/Armed.h"

#include <cstdio>

#include "engine/scene/node.h"

namespace {

std::string nameOf(const engine::Node* node) {
    if (!node) return "(missing)";
    return node->name().empty() ? "(unnamed)" : node->name();
}

}  // namespace

const char* gestureName(Gesture gesture) {
    switch (gesture) {
        case Gesture::Drag:
            return "drag";
        case Gesture::Tap:
            return "tap";
        case Gesture::Rub:
            return "rub";
        case Gesture::Choose:
            return "choose";
        case Gesture::Wrap:
            return "wrap";
    }
    return "";
}

std::string describe(const ArmedTarget& target) {
    std::string text = std::string(gestureName(target.gesture)) + " " + nameOf(target.node);
    // A rub is worded "on" its zone, other gestures "to" it; without a zone the node's name stands
    // alone.
    if (target.zone) text += (target.gesture == Gesture::Rub ? " on " : " to ") + nameOf(target.zone);
    if (target.in > 0) {
        char wait[32];
        std::snprintf(wait, sizeof wait, " in %.1f s", target.in);
        text += wait;
    }
    return text;
}

// A rub going from progress 3 to 4 changes "#3;" to "#4;" here, though its description reads the
// same.
std::string armedState(const ArmedTargets& targets) {
    std::string state;
    for (const ArmedTarget& target : targets)
        state += describe(target) + "#" + std::to_string(target.progress) + ";";
    return state;
}

std::string describe(const ArmedTargets& targets) {
    if (targets.empty()) return "nothing";
    std::string text;
    for (const ArmedTarget& target : targets) {
        if (!text.empty()) text += ", ";
        text += describe(target);
    }
    return text;
}
