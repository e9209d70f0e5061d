/*
 * Alternates between an armed target and a pause: offer() arms it, tap() disarms it, gives the
 * feedback and schedules the answer, which offers the next tap or reports the end. taps_ counts
 * the taps taken and decides which of the two happens.
 */
#include "game/pieces/RepeatedTap.h"

#include <utility>

#include "game/chain/SceneParts.h"

using namespace sceneparts;

// The tap index is dropped, as it could only be 0 for a single tap.
RepeatedTap::Values RepeatedTap::once(engine::Node* target, std::function<void()> tapped) {
    return {
        .target = target,
        .times = 1,
        .tapped =
            [tapped = std::move(tapped)](int) {
                if (tapped) tapped();
            },
    };
}

RepeatedTap::RepeatedTap(LevelServices& level, Values values) : level_(&level), values_(std::move(values)) {}

void RepeatedTap::offer() {
    if (values_.pointsHand) level_->showHand();
    show(values_.marker);
    armed = true;
}

void RepeatedTap::tap(engine::Vec2 finger) {
    if (!armed || !contains(values_.target, finger)) return;
    // Disarmed first, so further touches during the pause are ignored until offer() runs again.
    armed = false;
    // tap is the index of this tap from 0, while taps_ already includes it: on the third tap they
    // are 2 and 3. With numberedFrom 1 that tap plays number 3.
    const int tap = taps_++;
    if (values_.tapSound) level_->playSound(values_.tapSound);
    if (values_.pointsHand) level_->hideHand();
    hide(values_.marker);
    if (!values_.animation.empty()) {
        play(values_.timeline,
             values_.numberedFrom ? numbered(values_.animation, tap + *values_.numberedFrom)
                                  : values_.animation,
             false);
    }
    if (values_.sound) level_->playSound(values_.sound);
    if (values_.tapped) values_.tapped(tap);
    // Remembered only for listArmed(), which derives the remaining wait from it; the last tap has
    // no next offer.
    nextOfferAt_ = taps_ < values_.times ? level_->now() + values_.answerAfter : 0;
    level_->runSteps({{values_.answerAfter, [this, tap] {
                           if (values_.answered) values_.answered(tap);
                           if (taps_ < values_.times)
                               offer();
                           else if (values_.allDone)
                               values_.allDone();
                       }}});
}

void RepeatedTap::listArmed(ArmedTargets& out) const {
    if (armed) {
        out.push_back({.gesture = Gesture::Tap, .node = values_.target});
        return;
    }
    if (taps_ == 0 || taps_ >= values_.times) return;
    // Tapped at 10 s with a pause of 1 s, the target is listed at 10.4 s as answering in 0.6 s.
    const double wait = nextOfferAt_ - level_->now();
    if (wait > 0) out.push_back({.gesture = Gesture::Tap, .node = values_.target, .in = wait});
}
