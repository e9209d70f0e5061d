#pragma once

#include <memory>

namespace engine {
class Scene;
}

// Level index to level scene. A level that is not built yet has no
// factory; level selection then treats its button as locked.
class LevelCatalog {
public:
    static constexpr int kLevelCount = 6;
    using Factory = std::shared_ptr<engine::Scene> (*)();

    static bool isBuilt(int index);
    // A new scene of the level, or null when the index has no level.
    static std::shared_ptr<engine::Scene> createScene(int index);
};
