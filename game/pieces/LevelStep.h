#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Sequence;
}

// One line of a level's script: wait `delay` seconds, then do `action`.
struct LevelStep {
    double delay = 0;
    std::function<void()> action;
};

// The script as one engine sequence. A zero wait adds no delay step, so the
// callback runs on the frame the previous one did.
std::shared_ptr<engine::Sequence> levelStepSequence(const std::vector<LevelStep>& steps);
