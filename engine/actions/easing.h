#pragma once

#include <functional>
#include <memory>

#include "engine/actions/action.h"

namespace engine {

// Easing curves over normalised time: f(0) = 0, f(1) = 1.
namespace easing {
double cubicIn(double t);
double cubicOut(double t);
double cubicInOut(double t);
double bounceIn(double t);
double bounceOut(double t);
double bounceInOut(double t);
}  // namespace easing

// Applies a curve to the whole wrapped action's time.
class Eased : public TimedAction {
public:
    using Curve = double (*)(double);
    static std::shared_ptr<Eased> create(std::shared_ptr<TimedAction> inner, Curve curve);
    Eased(std::shared_ptr<TimedAction> inner, Curve curve);
    void start(Node* target) override;
    void update(double t) override;
    void stop() override;
    std::shared_ptr<Action> clone() const override;

private:
    std::shared_ptr<TimedAction> inner_;
    Curve curve_;
};

}  // namespace engine
