#pragma once

#include <functional>
#include <vector>

#include "engine/base/geometry.h"
#include "game/chain/SceneParts.h"
#include "game/pieces/LevelServices.h"

// A surface cleaned, drilled or polished by rubbing: each move of the tool
// inside the zone changes some opacities a little, every so many counted
// moves a sound plays, and the rub is done once a watched opacity passes
// its mark. The count runs on across drags, like the opacities.
class OpacityRub {
public:
    struct Change {
        engine::Node* node = nullptr;
        int step = 0;  // per counted move; opacities stay within 0..255
    };
    // Which side of the threshold ends the rub.
    enum class Mark { Above, Below };
    // Whether a move tests the mark before it changes anything, so the move
    // that passes the mark only shows it, or after, so that move ends the rub.
    enum class Check { BeforeChange, AfterChange };

    struct Values {
        engine::Node* zone = nullptr;
        ZoneTest test = ZoneTest::Point;
        std::vector<Change> changes;
        engine::Node* watched = nullptr;
        Mark mark = Mark::Below;
        int threshold = 21;
        Check check = Check::BeforeChange;
        const char* sound = nullptr;
        int soundEvery = 40;
        // The move that ends the rub, once every changed node is at its
        // end: those that rise fully opaque, those that fade gone.
        std::function<void()> done;
    };

    OpacityRub() = default;
    OpacityRub(LevelServices& level, Values values);

    // A move of `tool`, held at `finger`; true on the move that ends the rub.
    bool rub(const engine::Node* tool, engine::Vec2 finger);

    int moveCount() const { return moves_; }
    engine::Node* zone() const { return values_.zone; }

private:
    bool markPassed() const;
    void finish();

    LevelServices* level_ = nullptr;
    Values values_;
    int moves_ = 0;
};
