#include "game/pieces/RepeatedTap.h"

#include <utility>

#include "game/framework/LevelScene.h"

RepeatedTap::RepeatedTap(LevelScene& level, Values values) : level_(&level), values_(std::move(values)) {}

void RepeatedTap::offer() {
    level_->showHand();
    LevelScene::show(values_.marker);
    armed = true;
}

void RepeatedTap::tap(engine::Vec2 finger) {
    if (!armed || !LevelScene::contains(values_.target, finger)) return;
    armed = false;
    const int tap = taps_++;
    if (values_.tapSound) level_->playEffect(values_.tapSound, false);
    level_->hideHand();
    LevelScene::hide(values_.marker);
    const std::string animation = values_.numberedFrom
                                      ? LevelScene::composed(values_.animation, tap + *values_.numberedFrom)
                                      : values_.animation;
    LevelScene::play(values_.timeline, animation, false);
    if (values_.sound) level_->playEffect(values_.sound, false);
    if (values_.tapped) values_.tapped(tap);
    level_->runSteps({{values_.answerAfter, [this, tap] {
                           if (values_.answered) values_.answered(tap);
                           if (taps_ < values_.times)
                               offer();
                           else if (values_.allDone)
                               values_.allDone();
                       }}});
}
