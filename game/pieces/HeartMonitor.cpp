/*
 * Adds a progress bar to a layer, then loops its fill until it is stopped and hidden; start() and
 * stopAndHide() do nothing before addTo() has made the bar.
 */
#include "game/pieces/HeartMonitor.h"

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/scene/progress_bar.h"

namespace {

constexpr double kFillSeconds = 1;

}  // namespace

void HeartMonitor::addTo(engine::Node& layer, const Values& values) {
    auto bar = engine::ProgressBar::create(kPicture);
    bar->setName(values.name);
    bar->setPosition(values.position);
    // Midpoint x 0 with a change rate in x only makes the bar grow from its left edge at full
    // height.
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(0);
    bar->setScale(values.scale);
    bar_ = bar.get();
    layer.addChild(bar, values.z);
}

void HeartMonitor::start() {
    if (!bar_) return;
    // The running action is kept so that stopAndHide() can end this one alone.
    fill_ =
        bar_->runAction(engine::RepeatForever::create(engine::ProgressFromTo::create(kFillSeconds, 0, 100)));
}

void HeartMonitor::stopAndHide() {
    if (!bar_) return;
    bar_->stopAction(fill_);
    fill_ = nullptr;
    bar_->setVisible(false);
}
