#pragma once

#include "engine/base/geometry.h"

namespace engine {

// One finger. Locations are in GL design coordinates (y up).
class Touch {
public:
    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}
    int id() const { return id_; }
    Vec2 location() const { return location_; }
    Vec2 previousLocation() const { return previous_; }
    Vec2 startLocation() const { return start_; }
    void moveTo(Vec2 location) { previous_ = location_; location_ = location; }

private:
    int id_;
    Vec2 start_, previous_, location_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

}  // namespace engine
