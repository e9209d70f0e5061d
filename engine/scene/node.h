#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Action;
class PhysicsBody;
class DrawList;

// A node of the scene graph. Parents own their children (shared_ptr);
// every other reference to a node is a plain pointer whose lifetime the
// tree guarantees, or a shared_ptr taken for the length of one call.
//
// Actions run on a node belong to the director's scheduler and are bound to
// the node: they are paused while the node is not running (not in the
// running scene) and die with it.
class Node : public std::enable_shared_from_this<Node> {
public:
    static std::shared_ptr<Node> create();
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- identity
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // --- geometry (all in the parent's space unless said otherwise)
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { setScaleX(s); setScaleY(s); }
    void setScale(float sx, float sy) { setScaleX(sx); setScaleY(sy); }
    void setScaleX(float s);
    void setScaleY(float s);
    float rotation() const { return rotation_; }  // degrees, clockwise
    void setRotation(float degrees);
    // Layers and scenes place their bottom-left corner at the position and
    // use the anchor only as the pivot of scale and rotation.
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoresAnchorForPosition(bool ignore);

    // --- appearance
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    Color3 color() const { return color_; }
    virtual void setColor(Color3 c) { color_ = c; }
    // Opacity and colour cascade: what is drawn is the product of the chain.
    std::uint8_t displayedOpacity() const;
    Color3 displayedColor() const;

    // --- order
    int localZOrder() const { return localZ_; }
    void setLocalZOrder(int z);
    float globalZOrder() const { return globalZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }

    // --- tree
    Node* parent() const { return parent_; }
    // Children in draw order: local z-order, then order of arrival.
    const std::vector<std::shared_ptr<Node>>& children() const;
    void addChild(std::shared_ptr<Node> child);
    void addChild(std::shared_ptr<Node> child, int localZ);
    void addChild(std::shared_ptr<Node> child, int localZ, std::string name);
    // Direct child by name; null when there is none.
    Node* childByName(std::string_view name) const;
    // First descendant by name, breadth first; null when there is none.
    Node* findDescendant(std::string_view name) const;
    // Detaches from the parent. With cleanup the node's (and its subtree's)
    // actions and scheduled updates end. Safe inside callbacks: the caller's
    // loops hold their own references.
    void removeFromParent(bool cleanup = true);
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    // --- spaces
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Content rectangle mapped into the parent's space (axis-aligned).
    Rect boundingBox() const;

    // --- actions
    Action* runAction(std::shared_ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    std::size_t runningActionCount() const;

    // --- per-frame hook, for nodes that simulate (particles)
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(double dt) { (void)dt; }

    // --- physics
    void setPhysicsBody(std::shared_ptr<PhysicsBody> body);
    PhysicsBody* physicsBody() const { return physicsBody_.get(); }

    // --- lifecycle, driven by the director. Overrides call the base.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Ends the actions and scheduled updates of this subtree.
    void cleanup();

    // --- drawing: appends this node's own picture (not its children).
    virtual void draw(DrawList& list, const AffineTransform& world) const;

protected:
    // Draw-order changes are applied lazily, on the next read.
    void markOrderDirty() { orderDirty_ = true; }

private:
    void sortChildren() const;

    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3 color_;
    int localZ_ = 0;
    float globalZ_ = 0;
    unsigned long arrival_ = 0;
    unsigned long nextArrival_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<std::shared_ptr<Node>> children_;
    mutable bool orderDirty_ = false;
    bool running_ = false;
    bool enterFinished_ = false;  // children that arrive later are told at once
    bool updateScheduled_ = false;
    std::shared_ptr<PhysicsBody> physicsBody_;
};

}  // namespace engine
