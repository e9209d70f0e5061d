#pragma once

#include <memory>

#include "engine/base/geometry.h"

namespace engine {

class Node;

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

// A static body. The game needs only edge boxes, which collide with nothing
// it owns, so the world never produces a contact.
class PhysicsBody {
public:
    static std::shared_ptr<PhysicsBody> createEdgeBox(Size size, PhysicsMaterial material = {},
                                                      float borderWidth = 1, Vec2 offset = {});
    Size size() const { return size_; }
    float borderWidth() const { return border_; }
    Vec2 offset() const { return offset_; }
    const PhysicsMaterial& material() const { return material_; }
    bool isDynamic() const { return false; }

private:
    Size size_;
    float border_ = 1;
    Vec2 offset_;
    PhysicsMaterial material_;
};

class PhysicsContact {
public:
    Node* nodeA = nullptr;
    Node* nodeB = nullptr;
};

class PhysicsWorld {
public:
    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g) { gravity_ = g; }
    void step(double dt) { (void)dt; }

private:
    Vec2 gravity_{0, -98};
};

}  // namespace engine
