#pragma once

#include <memory>
#include <string>

#include "tests/support/headless_engine.h"

namespace engine {
class Scene;
}

namespace gametest {

// A level run where none of its files can be found.
class LevelWithoutFiles : public testsupport::HeadlessEngine {
protected:
    std::string resourceRoot() const override { return writable().string(); }
    // Runs the scene `create` makes once the view is up, at 30 frames a
    // second, and touches it all over, down, move and up, for twenty
    // seconds of play.
    void runAndTouchAllOver(std::shared_ptr<engine::Scene> (*create)());
};

}  // namespace gametest
