/*
 * Builds a body as a plain record: size, material, border width and offset are stored unchanged,
 * with no shape computed.
 */
#include "engine/physics/physics.h"

namespace engine {

std::shared_ptr<PhysicsBody> PhysicsBody::createEdgeBox(Size size, PhysicsMaterial material,
                                                        float borderWidth, Vec2 offset) {
    auto body = std::make_shared<PhysicsBody>();
    body->size_ = size;
    body->material_ = material;
    body->border_ = borderWidth;
    body->offset_ = offset;
    return body;
}

}  // namespace engine
