#include "game/pieces/StitchNeedle.h"

#include <utility>

StitchNeedle::StitchNeedle(LevelScene& level, Values values)
    : level_(&level),
      timeline_(std::move(values.timeline)),
      stitches_(values.stitches),
      nextAfter_(values.nextAfter),
      sewnExtras_(std::move(values.sewn)),
      readyExtras_(std::move(values.ready)),
      allSewn_(std::move(values.allSewn)) {
    values.needle.hit = nullptr;
    needle_ = DragItem(level, std::move(values.needle));
}

void StitchNeedle::sew() {
    const int stitch = sewn_++;
    engine::Node* needle = needle_.node();
    LevelScene::hide(needle);
    LevelScene::place(needle, needle_.home());
    if (sewnExtras_) sewnExtras_(stitch);
    LevelScene::play(timeline_, LevelScene::composed("stitchApply", stitch), false);
    level_->playEffect("sounds/stitch.mp3", false);
    level_->runSteps({{nextAfter_, [this, stitch] {
                           LevelScene::show(needle_.node());
                           if (readyExtras_) readyExtras_(stitch);
                           if (sewn_ < stitches_)
                               offer();
                           else if (allSewn_)
                               allSewn_();
                       }}});
}
