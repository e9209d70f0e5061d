/*
 * Bends the progress of a timed action: an Eased forwards start and stop to the action it wraps,
 * and sends each update's time through a plain curve function first. The curves build on one
 * another by mirroring and joining halves.
 */
#include "engine/actions/easing.h"

namespace engine {

namespace easing {

double cubicIn(double t) {
    return t * t * t;
}

double cubicOut(double t) {
    const double u = t - 1;
    return u * u * u + 1;
}

double cubicInOut(double t) {
    // Each half is a full curve at double speed and half height: t = 0.75 gives cubicOut(0.5) =
    // 0.875, then (0.875 + 1) / 2 = 0.9375.
    return t < 0.5 ? cubicIn(2 * t) / 2 : (cubicOut(2 * t - 1) + 1) / 2;
}

// Four parabolic arcs; written over s = 2.75 t so that every constant is a
// binary fraction and the curve meets 0 and 1 exactly.
double bounceOut(double t) {
    const double s = 2.75 * t;
    if (s < 1) return s * s;
    if (s < 2) return (s - 1.5) * (s - 1.5) + 0.75;
    if (s < 2.5) return (s - 2.25) * (s - 2.25) + 0.9375;
    return (s - 2.625) * (s - 2.625) + 0.984375;
}

double bounceIn(double t) {
    return 1 - bounceOut(1 - t);
}

double bounceInOut(double t) {
    return t < 0.5 ? bounceIn(2 * t) / 2 : (bounceOut(2 * t - 1) + 1) / 2;
}

}  // namespace easing

std::shared_ptr<Eased> Eased::create(std::shared_ptr<TimedAction> inner, Curve curve) {
    return std::make_shared<Eased>(std::move(inner), curve);
}

// The base is initialised first, so inner's duration is read before the pointer is moved away.
// inner must not be null.
Eased::Eased(std::shared_ptr<TimedAction> inner, Curve curve)
    : TimedAction(inner->duration()), inner_(std::move(inner)), curve_(curve) {}

void Eased::start(Node* target) {
    TimedAction::start(target);
    inner_->start(target);
}

void Eased::update(double t) {
    inner_->update(curve_(t));
}

void Eased::stop() {
    inner_->stop();
    TimedAction::stop();
}

std::shared_ptr<Action> Eased::clone() const {
    return create(inner_->cloneTimed(), curve_);
}

}  // namespace engine
