#pragma once

#include <memory>

namespace engine {

class Node;

// Something that changes a node over time. Actions are stepped once a frame
// by the scheduler; their ends are exact: an action of duration d is at its
// end state on the frame whose accumulated time reaches d (within kTimeEpsilon).
class Action : public std::enable_shared_from_this<Action> {
public:
    virtual ~Action() = default;

    // Binds to the target and resets progress; called again on every restart
    // (repeats), so an action captures its start values here.
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the part of dt left over once the
    // action has finished (0 while it runs on), so that a sequence can hand
    // it to the next step on the same frame.
    virtual double step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Unbinds; no further effect on the target.
    virtual void stop() { target_ = nullptr; }
    // A fresh, unstarted copy, for the repeats.
    virtual std::shared_ptr<Action> clone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
};

inline constexpr double kTimeEpsilon = 1e-6;

// An action with a duration whose effect is a function of normalised time.
class TimedAction : public Action {
public:
    explicit TimedAction(double duration);
    double duration() const { return duration_; }

    void start(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return done_; }
    // t in [0, 1] (easing may overshoot); called with exactly 1 at the end.
    virtual void update(double t) = 0;
    std::shared_ptr<TimedAction> cloneTimed() const;

protected:
    double duration_;
    double elapsed_ = 0;
    bool done_ = false;
};

}  // namespace engine
