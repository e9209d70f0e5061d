/*
 * Repeats one drag for several stitches: a hit reported by the needle's drag() leads to sew(),
 * which hides the needle, plays the stitch and schedules its return. That delayed step offers the
 * needle again or, after the last stitch, calls allSewn_.
 */
#include "game/pieces/StitchNeedle.h"

#include <utility>

#include "game/chain/SceneParts.h"

using namespace sceneparts;

StitchNeedle::StitchNeedle(LevelServices& level, Values values)
    : level_(&level),
      timeline_(std::move(values.timeline)),
      stitches_(values.stitches),
      nextAfter_(values.nextAfter),
      sewnExtras_(std::move(values.sewn)),
      readyExtras_(std::move(values.ready)),
      allSewn_(std::move(values.allSewn)) {
    // The hit is taken from the result of drag() instead, so a callback left in the values would
    // run in addition to sew().
    values.needle.hit = nullptr;
    needle_ = DragItem(level, std::move(values.needle));
}

void StitchNeedle::sew() {
    const int stitch = sewn_++;
    engine::Node* needle = needle_.node();
    hide(needle);
    // The hit left the needle at the wound, and release() no longer moves it, so it is put home
    // here while hidden.
    place(needle, needle_.home());
    if (sewnExtras_) sewnExtras_(stitch);
    play(timeline_, numbered("stitchApply", stitch), false);
    level_->playSound("sounds/stitch.mp3");
    backAt_ = sewn_ < stitches_ ? level_->now() + nextAfter_ : 0;
    level_->runSteps({{nextAfter_, [this, stitch] {
                           show(needle_.node());
                           if (readyExtras_) readyExtras_(stitch);
                           // With 4 stitches, sewn_ is 4 after the last one: the needle shows
                           // again but is not offered.
                           if (sewn_ < stitches_)
                               offer();
                           else if (allSewn_)
                               allSewn_();
                       }}});
}

void StitchNeedle::listArmed(ArmedTargets& out) const {
    if (needle_.enabled) {
        needle_.listArmed(out);
        return;
    }
    if (sewn_ == 0 || sewn_ >= stitches_) return;
    const double wait = backAt_ - level_->now();
    // The hit has disabled the needle, so its own listArmed() would list nothing; listDrags()
    // ignores that flag.
    if (wait > 0) needle_.listDrags(out, wait);
}
