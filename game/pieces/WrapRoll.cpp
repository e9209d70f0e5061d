/*
 * Takes one roll through a list of wraps, where a wrap goes from offered to dragged to done. Two
 * flag arrays, indexed like values_.wraps, hold that state: offer() sets the first, pick() the
 * second, and wrapDone() clears both. A finger has to get through pick() before drag() moves
 * anything.
 */
#include "game/pieces/WrapRoll.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "game/chain/SceneParts.h"

using namespace sceneparts;

WrapRoll::WrapRoll(LevelServices& level, Values values)
    : level_(&level),
      values_(std::move(values)),
      enabled_(values_.wraps.size(), false),
      dragging_(values_.wraps.size(), false) {}

void WrapRoll::offer(int wrap) {
    // A negative index turns into a huge unsigned one, so the single bounds check rejects it too.
    const auto w = static_cast<std::size_t>(wrap);
    if (w < enabled_.size()) enabled_[w] = true;
}

bool WrapRoll::offered(int wrap) const {
    const auto w = static_cast<std::size_t>(wrap);
    return w < enabled_.size() && enabled_[w];
}

bool WrapRoll::dragging(int wrap) const {
    const auto w = static_cast<std::size_t>(wrap);
    return w < dragging_.size() && dragging_[w];
}

bool WrapRoll::pick(engine::Vec2 finger) {
    for (std::size_t w = 0; w < enabled_.size(); ++w) {
        if (!enabled_[w] || !contains(values_.roll, finger)) continue;
        level_->playSound("sounds/selection.mp3");
        level_->hideHand();
        dragging_[w] = true;
        return true;
    }
    return false;
}

void WrapRoll::drag(engine::Vec2 finger) {
    for (std::size_t w = 0; w < dragging_.size(); ++w) {
        const Wrap& wrap = values_.wraps[w];
        if (!dragging_[w] || !wrap.follow.contains(finger.x)) continue;
        if (values_.roll) values_.roll->setPositionX(finger.x);
        engine::log("position X = %f", static_cast<double>(finger.x));
        // The finish window counts only where the follow window holds as well: with follow 100 to
        // 300 and finish above 280, x = 290 ends the wrap and x = 320 does nothing.
        if (wrap.finish.contains(finger.x)) wrapDone(w);
    }
}

void WrapRoll::wrapDone(std::size_t wrap) {
    level_->playSound(values_.wrapSound);
    level_->hideHand();
    // Both flags are cleared before the call below, so a wrapped function that offers this same
    // wrap again keeps its offer.
    enabled_[wrap] = false;
    dragging_[wrap] = false;
    if (values_.wraps[wrap].wrapped) values_.wraps[wrap].wrapped();
}

void WrapRoll::release() {
    if (!values_.releaseEndsDrag) return;
    for (std::size_t w = 0; w < dragging_.size(); ++w) {
        if (!dragging_[w]) continue;
        dragging_[w] = false;
        level_->showHand();
    }
}

void WrapRoll::listArmed(ArmedTargets& out) const {
    for (std::size_t w = 0; w < enabled_.size(); ++w) {
        if (!enabled_[w]) continue;
        const XWindow& follow = values_.wraps[w].follow;
        out.push_back(
            {.gesture = Gesture::Wrap, .node = values_.roll, .window = std::pair{follow.low, follow.high}});
    }
}
