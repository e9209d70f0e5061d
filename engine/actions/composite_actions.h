#pragma once

#include <memory>
#include <vector>

#include "engine/actions/action.h"

namespace engine {

// Steps one after another; leftover time of a finished step flows into the
// next on the same frame, so zero-length steps (callbacks) run at once.
class Sequence : public TimedAction {
public:
    static std::shared_ptr<Sequence> create(std::vector<std::shared_ptr<TimedAction>> steps);
    explicit Sequence(std::vector<std::shared_ptr<TimedAction>> steps);
    void start(Node* target) override;
    void update(double t) override;
    void stop() override;
    std::shared_ptr<Action> clone() const override;

private:
    std::vector<std::shared_ptr<TimedAction>> steps_;
    std::vector<double> ends_;  // cumulative end time of each step
    std::size_t current_ = 0;   // the step that holds the time of the last update
    std::size_t started_ = 0;   // steps [0, started_) have been started in this run
};

// Runs actions together; lasts as long as the longest.
class Spawn : public TimedAction {
public:
    static std::shared_ptr<Spawn> create(std::vector<std::shared_ptr<TimedAction>> actions);
    explicit Spawn(std::vector<std::shared_ptr<TimedAction>> actions);
    void start(Node* target) override;
    void update(double t) override;
    void stop() override;
    std::shared_ptr<Action> clone() const override;

private:
    std::vector<std::shared_ptr<TimedAction>> actions_;
    double reached_ = 0;  // overall time of the last update
};

// Runs an action `times` times in a row.
class Repeat : public TimedAction {
public:
    static std::shared_ptr<Repeat> create(std::shared_ptr<TimedAction> action, unsigned times);
    Repeat(std::shared_ptr<TimedAction> action, unsigned times);
    void start(Node* target) override;
    void update(double t) override;
    void stop() override;
    std::shared_ptr<Action> clone() const override;

private:
    std::shared_ptr<TimedAction> action_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Runs an action again and again until stopped.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(std::shared_ptr<TimedAction> action);
    explicit RepeatForever(std::shared_ptr<TimedAction> action) : action_(std::move(action)) {}
    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    std::shared_ptr<Action> clone() const override;

private:
    std::shared_ptr<TimedAction> action_;
};

}  // namespace engine
