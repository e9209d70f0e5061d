/*
 * Turns a list of steps into one sequence of delays and callbacks, in the order of the list.
 */
#include "game/pieces/LevelStep.h"

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"

std::shared_ptr<engine::Sequence> levelStepSequence(const std::vector<LevelStep>& steps) {
    std::vector<std::shared_ptr<engine::TimedAction>> actions;
    for (const LevelStep& step : steps) {
        // Steps {0.5, a} and {0, b} become delay, a, b; a step without an action still contributes
        // its wait.
        if (step.delay > 0) actions.push_back(engine::Delay::create(step.delay));
        if (step.action) actions.push_back(engine::CallFunc::create(step.action));
    }
    return engine::Sequence::create(std::move(actions));
}
