#include "engine/actions/action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target) {
    target_ = target;
}

TimedAction::TimedAction(double duration) : duration_(std::max(0.0, duration)) {}

void TimedAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double TimedAction::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // Frame intervals do not add up exactly; an end within kTimeEpsilon is
    // the end, so that it lands on the frame that reaches it.
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1);
        return std::max(0.0, elapsed_ - duration_);
    }
    update(elapsed_ / duration_);
    return 0;
}

std::shared_ptr<TimedAction> TimedAction::cloneTimed() const {
    return std::static_pointer_cast<TimedAction>(clone());
}

}  // namespace engine
