/*
 * Declares the building blocks that sequences, spawns and repeats are made of. TimedAction keeps
 * the time and calls update() with a fraction of the duration; a composite may call update()
 * directly instead, so these classes do not rely on step() having run. They do rely on start(),
 * which binds the node and, in those that begin from the node's present state, records it. The
 * parameters given at creation stay unchanged, which lets an action be started again or cloned.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Changes nothing; its duration alone counts, as it puts off the next step of a Sequence.
class Delay : public TimedAction {
public:
    static std::shared_ptr<Delay> create(double seconds);
    explicit Delay(double seconds) : TimedAction(seconds) {}
    void update(double) override {}
    std::shared_ptr<Action> clone() const override;
};

// Runs a function once. The function may stop or remove the very node it
// runs on; the scheduler keeps the node alive for the rest of the step.
class CallFunc : public TimedAction {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> fn);
    // With a duration of 0 the first step() already reaches the end, even for a dt of 0, and calls
    // update(1).
    explicit CallFunc(std::function<void()> fn) : TimedAction(0), fn_(std::move(fn)) {}
    void start(Node* target) override;
    void update(double t) override;
    std::shared_ptr<Action> clone() const override;

private:
    std::function<void()> fn_;
    // Whether the function has run since the last start().
    bool called_ = false;
};

// Moves to a fixed position from wherever the node is at the start. Run a second time with nothing
// else moving the node, it stands still, because start and end are then the same.
class MoveTo : public TimedAction {
public:
    static std::shared_ptr<MoveTo> create(double seconds, Vec2 to);
    MoveTo(double seconds, Vec2 to) : TimedAction(seconds), to_(to) {}
    void start(Node* target) override;
    void update(double t) override;
    std::shared_ptr<Action> clone() const override;

private:
    // from_ means something only after start() with a target.
    Vec2 from_, to_;
};

// Moves by an offset from the position at the start. Two of these in one Spawn do not add up, as
// each sets the whole position: equally long ones with deltas of 10 and 20 end at 20 if that one
// comes last.
class MoveBy : public TimedAction {
public:
    static std::shared_ptr<MoveBy> create(double seconds, Vec2 delta);
    MoveBy(double seconds, Vec2 delta) : TimedAction(seconds), delta_(delta) {}
    void start(Node* target) override;
    void update(double t) override;
    std::shared_ptr<Action> clone() const override;

private:
    Vec2 from_, delta_;
};

class ScaleTo : public TimedAction {
public:
    // Uses the one scale for both axes.
    static std::shared_ptr<ScaleTo> create(double seconds, float scale);
    static std::shared_ptr<ScaleTo> create(double seconds, float sx, float sy);
    ScaleTo(double seconds, float sx, float sy) : TimedAction(seconds), toX_(sx), toY_(sy) {}
    void start(Node* target) override;
    void update(double t) override;
    std::shared_ptr<Action> clone() const override;

private:
    // The start scales of 1 are placeholders until start() reads the node's own.
    float fromX_ = 1, fromY_ = 1, toX_, toY_;
};

// Changes the opacity from its value at the start to a fixed one, where 0 is invisible and 255
// opaque.
class FadeTo : public TimedAction {
public:
    static std::shared_ptr<FadeTo> create(double seconds, std::uint8_t opacity);
    // Starts from the present opacity, not from 0: a node that is already opaque shows no fade
    // unless its opacity is lowered first.
    static std::shared_ptr<FadeTo> fadeIn(double seconds) { return create(seconds, 255); }
    static std::shared_ptr<FadeTo> fadeOut(double seconds) { return create(seconds, 0); }
    FadeTo(double seconds, std::uint8_t to) : TimedAction(seconds), to_(to) {}
    void start(Node* target) override;
    void update(double t) override;
    std::shared_ptr<Action> clone() const override;

private:
    std::uint8_t from_ = 255, to_;
};

// Blends from the node's colour at the start to a fixed one. The old colour is not restored at the
// end; going back takes another TintTo.
class TintTo : public TimedAction {
public:
    static std::shared_ptr<TintTo> create(double seconds, Color3 to);
    TintTo(double seconds, Color3 to) : TimedAction(seconds), to_(to) {}
    void start(Node* target) override;
    void update(double t) override;
    std::shared_ptr<Action> clone() const override;

private:
    Color3 from_, to_;
};

// Drives the percentage of a ProgressBar from one value to another.
class ProgressFromTo : public TimedAction {
public:
    // The first update sets the bar near fromPercent, whatever it showed before.
    static std::shared_ptr<ProgressFromTo> create(double seconds, float fromPercent, float toPercent);
    ProgressFromTo(double seconds, float from, float to) : TimedAction(seconds), from_(from), to_(to) {}
    void update(double t) override;
    std::shared_ptr<Action> clone() const override;

private:
    float from_, to_;
};

// Shows pictures one after another on a Sprite, `delay` seconds each.
class FrameAnimation : public TimedAction {
public:
    static std::shared_ptr<FrameAnimation> create(std::vector<std::string> pictures, double delay);
    FrameAnimation(std::vector<std::string> pictures, double delay);
    void start(Node* target) override;
    void update(double t) override;
    std::shared_ptr<Action> clone() const override;
    const std::vector<std::string>& pictures() const { return pictures_; }

private:
    std::vector<std::string> pictures_;
    // Kept besides the duration because update() divides by it to find the picture and clone()
    // passes it on.
    double delay_;
    // Index of the picture set last in this run, or -1 before the first.
    int shown_ = -1;
};

}  // namespace engine
