#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "game/chain/SceneParts.h"
#include "game/pieces/Armed.h"
#include "game/pieces/LevelServices.h"

namespace engine {
class Node;
class Timeline;
}  // namespace engine

// How a draggable item shows that it waits to be picked, and so how a pick
// settles it and how a drop back brings it to wait again.
enum class ItemWait {
    Highlight,  // a highlight loops on a timeline; the pick pauses that timeline at a pose
    Pulse,      // the item pulses; the pick stops and resets it
};

// A node that is picked, follows the finger onto one of its zones and, when
// dropped elsewhere, goes back home to wait again: the items of the
// close-ups, the stitch needles, the tweezers. It owns its two flags.
class DragItem {
public:
    struct Values {
        engine::Node* node = nullptr;
        engine::Vec2 home;
        ItemWait wait = ItemWait::Highlight;
        // Highlight: the timeline shows `poseFrame` while the item is held,
        // and loops `highlight` while it waits.
        std::shared_ptr<engine::Timeline> timeline;
        int poseFrame = 0;
        std::string highlight;
        // Tested in order on every move; the first that is met is the hit.
        std::vector<engine::Node*> zones;
        ZoneTest test = ZoneTest::Point;
        // A zone that was met answers no more: the germs plucked one by one.
        bool zonesAnswerOnce = false;
        const char* pickSound = "sounds/selection.mp3";  // null: a silent pick
        bool showsHand = true;
        // The trail restarts at the item when it is picked and follows it;
        // an item that does not carry it leaves it alone, also at the hit.
        bool carriesTrail = true;
        TrailOnHit trailOnHit = TrailOnHit::Stops;
        // The item reached zones[zone]; its flags are clear and the hand hidden.
        std::function<void(int zone)> hit;
    };

    // An item of a close-up, as a level's table gives it: where it goes
    // back to, the frame the close-up's timeline shows while it is held,
    // the highlight that loops there while it waits, and whether its drop
    // stops the trail.
    struct CloseUpItem {
        engine::Vec2 home;
        int poseFrame = 0;
        const char* highlight = "";
        TrailOnHit trailOnHit = TrailOnHit::Stops;
    };
    // `node`, waiting and held on the close-up's timeline as `item` says,
    // and dropped onto `zone`.
    static Values inCloseUp(engine::Node* node, const CloseUpItem& item,
                            std::shared_ptr<engine::Timeline> closeUp, engine::Node* zone,
                            std::function<void()> hit);

    DragItem() = default;
    DragItem(LevelServices& level, Values values);

    // It waits to be picked: its highlight loops or its pulse starts.
    void offer();
    // Touch down: true when it was picked, so the touch is answered.
    bool pick(engine::Vec2 finger);
    // Touch move: it follows the finger and tests its zones; true on the hit.
    bool drag(engine::Vec2 finger);
    // Touch up: a held item goes home and, half a second later, waits again
    // unless it has meanwhile been picked again.
    void release();

    // While it may be picked: a drag to each zone that still answers.
    void listArmed(ArmedTargets& out) const;
    // Its drags, armed or not, as answering `in` seconds from now.
    void listDrags(ArmedTargets& out, double in) const;

    engine::Node* node() const { return values_.node; }
    engine::Vec2 home() const { return values_.home; }

    bool enabled = false;
    bool dragging = false;

private:
    void wait();

    LevelServices* level_ = nullptr;
    Values values_;
    int picks_ = 0;
};
