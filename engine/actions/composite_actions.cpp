#include "engine/actions/composite_actions.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

using Steps = std::vector<std::shared_ptr<TimedAction>>;

double totalDuration(const Steps& steps) {
    double total = 0;
    for (const auto& step : steps) total += step->duration();
    return total;
}

double longestDuration(const Steps& actions) {
    double longest = 0;
    for (const auto& action : actions) longest = std::max(longest, action->duration());
    return longest;
}

Steps clonesOf(const Steps& actions) {
    Steps copies;
    copies.reserve(actions.size());
    for (const auto& action : actions) copies.push_back(action->cloneTimed());
    return copies;
}

void stopAll(const Steps& actions) {
    for (const auto& action : actions) action->stop();
}

bool reached(double time, double end) {
    return time >= end - kTimeEpsilon;
}

}  // namespace

// --- Sequence

std::shared_ptr<Sequence> Sequence::create(Steps steps) {
    return std::make_shared<Sequence>(std::move(steps));
}

Sequence::Sequence(Steps steps) : TimedAction(totalDuration(steps)), steps_(std::move(steps)) {
    ends_.reserve(steps_.size());
    double end = 0;
    for (const auto& step : steps_) ends_.push_back(end += step->duration());
}

void Sequence::start(Node* target) {
    TimedAction::start(target);
    current_ = 0;
    started_ = 0;
}

// Driven by overall time, which an easing may move backwards: steps passed
// over finish in order, steps not reached are not started, and a step that
// was already started in this run is re-applied rather than restarted, so it
// keeps the start values it captured. A callback may stop the sequence; it
// then touches nothing more.
void Sequence::update(double t) {
    const double time = t * duration_;
    while (current_ < steps_.size() && reached(time, ends_[current_])) {
        if (current_ == started_) steps_[started_++]->start(target_);
        steps_[current_]->update(1);
        if (!target_) return;
        ++current_;
    }
    while (current_ > 0 && !reached(time, ends_[current_ - 1])) {
        if (current_ < started_) steps_[current_]->update(0);
        --current_;
    }
    if (current_ == steps_.size()) return;
    if (current_ == started_) steps_[started_++]->start(target_);
    const auto& step = steps_[current_];
    if (step->duration() <= 0) return;  // only eased time below zero stops at an instant step
    const double begin = ends_[current_] - step->duration();
    step->update((time - begin) / step->duration());
}

void Sequence::stop() {
    stopAll(steps_);
    TimedAction::stop();
}

std::shared_ptr<Action> Sequence::clone() const {
    return create(clonesOf(steps_));
}

// --- Spawn

std::shared_ptr<Spawn> Spawn::create(Steps actions) {
    return std::make_shared<Spawn>(std::move(actions));
}

Spawn::Spawn(Steps actions) : TimedAction(longestDuration(actions)), actions_(std::move(actions)) {}

void Spawn::start(Node* target) {
    TimedAction::start(target);
    reached_ = -std::numeric_limits<double>::infinity();
    for (const auto& action : actions_) action->start(target);
}

void Spawn::update(double t) {
    const double time = t * duration_;
    for (const auto& action : actions_) {
        const double own = action->duration();
        const bool atEnd = reached(time, own);
        // A shorter action ends once and then leaves its properties to others.
        if (atEnd && reached(reached_, own)) continue;
        action->update(atEnd ? 1 : time / own);
        if (!target_) return;
    }
    reached_ = time;
}

void Spawn::stop() {
    stopAll(actions_);
    TimedAction::stop();
}

std::shared_ptr<Action> Spawn::clone() const {
    return create(clonesOf(actions_));
}

// --- Repeat

std::shared_ptr<Repeat> Repeat::create(std::shared_ptr<TimedAction> action, unsigned times) {
    return std::make_shared<Repeat>(std::move(action), times);
}

Repeat::Repeat(std::shared_ptr<TimedAction> action, unsigned times)
    : TimedAction(action->duration() * times), action_(std::move(action)), times_(times) {}

void Repeat::start(Node* target) {
    TimedAction::start(target);
    completed_ = 0;
    action_->start(target);
}

// Each run restarts the action, so it captures its start values anew.
// Finished runs stay finished: eased time that moves back holds at the start
// of the current run.
void Repeat::update(double t) {
    const double each = action_->duration();
    const double time = t * duration_;
    while (completed_ < times_ && reached(time, (completed_ + 1.0) * each)) {
        action_->update(1);
        if (!target_) return;
        if (++completed_ < times_) action_->start(target_);
    }
    if (completed_ < times_) action_->update(std::max(0.0, time / each - completed_));
}

void Repeat::stop() {
    action_->stop();
    TimedAction::stop();
}

std::shared_ptr<Action> Repeat::clone() const {
    return create(action_->cloneTimed(), times_);
}

// --- RepeatForever

std::shared_ptr<RepeatForever> RepeatForever::create(std::shared_ptr<TimedAction> action) {
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    action_->start(target);
}

double RepeatForever::step(double dt) {
    double left = action_->step(dt);
    while (target_ && action_->isDone()) {
        action_->start(target_);
        // An instant action runs once a frame, not endlessly within one.
        if (left <= 0 || action_->duration() <= kTimeEpsilon) break;
        left = action_->step(left);
    }
    return 0;
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

std::shared_ptr<Action> RepeatForever::clone() const {
    return create(action_->cloneTimed());
}

}  // namespace engine
