#pragma once

#include <memory>

#include "engine/scene/node.h"

namespace engine {

class PhysicsWorld;

// A full-screen container: content size is the visible area, the anchor
// (0.5, 0.5) is only the pivot, the position is the bottom-left corner.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    // Sets the content size to the visible area. False only if the engine
    // is not set up (no view).
    virtual bool init();
};

// The root of what the director shows; optionally holds a physics world.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    static std::shared_ptr<Scene> createWithPhysics();
    Scene();
    ~Scene() override;
    PhysicsWorld* physicsWorld() const { return physicsWorld_.get(); }

private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

}  // namespace engine
