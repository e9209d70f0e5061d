#pragma once

#include <functional>
#include <memory>

#include "game/pieces/DragItem.h"

// The needle that sews a wound shut, one stitch a drag: each hit plays
// "stitchApply" + k and the stitch sound, and the needle comes back for the
// next stitch after a pause.
class StitchNeedle {
public:
    struct Values {
        // The needle as a draggable item; its hit is the stitch, so its own
        // hit callback is not called.
        DragItem::Values needle;
        std::shared_ptr<engine::Timeline> timeline;  // where the stitches play
        int stitches = 4;
        double nextAfter = 1.0;  // from a stitch to the needle's return
        // At the hit, before the stitch plays.
        std::function<void(int stitch)> sewn;
        // When the needle shows again, before the next stitch is offered.
        std::function<void(int stitch)> ready;
        // After the last stitch's pause.
        std::function<void()> allSewn;
    };

    StitchNeedle() = default;
    StitchNeedle(LevelServices& level, Values values);

    // The next stitch waits for the needle.
    void offer() { needle_.offer(); }
    bool pick(engine::Vec2 finger) { return needle_.pick(finger); }
    void drag(engine::Vec2 finger) {
        if (needle_.drag(finger)) sew();
    }
    void release() { needle_.release(); }

    // The needle while it may be picked, or while it is away between stitches.
    void listArmed(ArmedTargets& out) const;

    int sewnCount() const { return sewn_; }
    const DragItem& needle() const { return needle_; }

private:
    void sew();

    LevelServices* level_ = nullptr;
    DragItem needle_;
    std::shared_ptr<engine::Timeline> timeline_;
    int stitches_ = 0;
    double nextAfter_ = 0;
    std::function<void(int)> sewnExtras_;
    std::function<void(int)> readyExtras_;
    std::function<void()> allSewn_;
    int sewn_ = 0;
    double backAt_ = 0;
};
