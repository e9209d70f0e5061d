#pragma once

#include "engine/base/geometry.h"

namespace engine {
class Action;
class Node;
class ProgressBar;
}  // namespace engine

// The heart monitor's bar over "firstScene/heartbeat.png": empty until a
// step starts its endless fill, which the step's end stops and hides.
class HeartMonitor {
public:
    static constexpr const char* kPicture = "firstScene/heartbeat.png";

    struct Values {
        const char* name = "heartBar";
        engine::Vec2 position;
        float scale = 1;
        int z = 10;
    };

    // The bar is added to `layer` at 0 %, so it shows nothing yet.
    void addTo(engine::Node& layer, const Values& values);
    // Fills from empty to full once a second until stopped.
    void start();
    void stopAndHide();

    engine::ProgressBar* bar() const { return bar_; }

private:
    engine::ProgressBar* bar_ = nullptr;
    engine::Action* fill_ = nullptr;
};
