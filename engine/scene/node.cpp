/*
 * Keeps the scene tree: a node owns its children and holds a plain pointer up to its parent, set
 * on adding and cleared on removal. Draw order is sorted late, when children() is next read after
 * a change. Enter and exit events travel from parent to children, and a child added to a running
 * node enters at once. Transforms are rebuilt from the stored geometry on each call. Actions and
 * updates are kept by the director's scheduler and ended through cleanup or the destructor.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <deque>

#include "engine/base/log.h"
#include "engine/base/lookups.h"
#include "engine/director/director.h"
#include "engine/physics/physics.h"

namespace engine {

namespace {

// Lifecycle hooks run game code that may add or remove children, so they
// walk a copy; a child that left meanwhile is skipped.
template <class Visit>
void forEachChildStillOf(const Node& parent, Visit visit) {
    // The copied pointers also keep each child alive until the walk ends. Children added meanwhile
    // are not in the copy; addChild sends them their own events.
    const std::vector<std::shared_ptr<Node>> snapshot = parent.children();
    for (const auto& child : snapshot)
        if (child->parent() == &parent) visit(*child);
}

}  // namespace

std::shared_ptr<Node> Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

Node::~Node() {
    auto& director = Director::get();
    // Removal with cleanup set to false leaves actions and updates in place, so they are ended
    // here while the address is still valid.
    director.scheduler().stopActionsOf(this);
    if (updateScheduled_) director.scheduler().unscheduleUpdate(this);
    director.events().removeListenersOf(this);
    // Children someone else still holds must not point back at us.
    for (const auto& child : children_) child->parent_ = nullptr;
}

// --- geometry

void Node::setPosition(Vec2 p) {
    position_ = p;
}
void Node::setAnchorPoint(Vec2 a) {
    anchor_ = a;
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
}
void Node::setScaleX(float s) {
    scaleX_ = s;
}
void Node::setScaleY(float s) {
    scaleY_ = s;
}
void Node::setRotation(float degrees) {
    rotation_ = degrees;
}
void Node::setIgnoresAnchorForPosition(bool ignore) {
    ignoreAnchor_ = ignore;
}

std::uint8_t Node::displayedOpacity() const {
    if (!parent_) return opacity_;
    // Integer division rounds down: 128 under a parent shown at 128 gives 16384 / 255 = 64.
    return std::uint8_t(unsigned(opacity_) * parent_->displayedOpacity() / 255);
}

Color3 Node::displayedColor() const {
    if (!parent_) return color_;
    const Color3 above = parent_->displayedColor();
    const auto mix = [](std::uint8_t own, std::uint8_t inherited) {
        return std::uint8_t(unsigned(own) * inherited / 255);
    };
    return {mix(color_.r, above.r), mix(color_.g, above.g), mix(color_.b, above.b)};
}

// --- order

void Node::setLocalZOrder(int z) {
    // Setting the same z again keeps the node's place among its siblings.
    if (z == localZ_) return;
    localZ_ = z;
    // A node that moves to another z arrives there last.
    if (parent_) {
        arrival_ = parent_->nextArrival_++;
        parent_->markOrderDirty();
    }
}

// The reference is to the live list. Adding or removing a child, or a re-sort after a z change,
// moves its elements, so a loop that runs game code must copy it first.
const std::vector<std::shared_ptr<Node>>& Node::children() const {
    if (orderDirty_) sortChildren();
    return children_;
}

void Node::sortChildren() const {
    // std::sort is not stable, but arrival numbers differ among siblings, so ties cannot occur.
    // Added as A (z 1), B (z 0), C (z 0), they read back as B, C, A.
    std::sort(children_.begin(), children_.end(), [](const auto& x, const auto& y) {
        return x->localZ_ != y->localZ_ ? x->localZ_ < y->localZ_ : x->arrival_ < y->arrival_;
    });
    orderDirty_ = false;
}

// --- tree

void Node::addChild(std::shared_ptr<Node> child) {
    // Read in its own statement, since the move in the call below could otherwise empty the
    // pointer first.
    const int z = child ? child->localZ_ : 0;
    addChild(std::move(child), z);
}

void Node::addChild(std::shared_ptr<Node> child, int localZ) {
    if (!child) {
        log("addChild: no node to add to \"%s\"", name_.c_str());
        return;
    }
    if (child->parent_) {
        log("addChild: \"%s\" already has a parent", child->name_.c_str());
        return;
    }
    // The walk starts at this node, so adding a node to itself is caught too. A cycle would keep
    // its nodes alive for good and make every walk up the parents endless.
    for (const Node* above = this; above; above = above->parent_) {
        if (above == child.get()) {
            log("addChild: \"%s\" cannot become its own descendant", child->name_.c_str());
            return;
        }
    }

    child->parent_ = this;
    child->localZ_ = localZ;
    child->arrival_ = nextArrival_++;
    Node& added = *child;
    children_.push_back(std::move(child));
    orderDirty_ = true;

    // The parent's own onEnter has already begun, so the child is entered here. If the parent has
    // not finished entering, its later onEnterTransitionDidFinish reaches the child along with the
    // rest.
    if (running_) {
        added.onEnter();
        if (enterFinished_ && added.parent_ == this) added.onEnterTransitionDidFinish();
    }
}

void Node::addChild(std::shared_ptr<Node> child, int localZ, std::string name) {
    // Named first, because adding may run onEnter at once and the log lines use the name.
    if (child) child->setName(std::move(name));
    addChild(std::move(child), localZ);
}

Node* Node::childByName(std::string_view name) const {
    lookups::child(*this, name);
    for (const auto& child : children())
        if (child->name_ == name) return child.get();
    return nullptr;
}

Node* Node::findDescendant(std::string_view name) const {
    // The queue visits level by level and the starting node itself is not tested. If child A holds
    // an "x" and its sibling B is named "x", B is found.
    std::deque<const Node*> pending{this};
    while (!pending.empty()) {
        const Node* node = pending.front();
        pending.pop_front();
        for (const auto& child : node->children()) {
            if (child->name_ == name) return child.get();
            pending.push_back(child.get());
        }
    }
    return nullptr;
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    const auto found = std::find_if(children_.begin(), children_.end(),
                                    [child](const auto& owned) { return owned.get() == child; });
    if (found == children_.end()) return;

    // Kept alive until we return: the child's own callbacks may be what
    // asked for the removal.
    const std::shared_ptr<Node> keep = *found;
    children_.erase(found);
    // Detached before the hooks run, so that a second removal asked for in onExit finds no parent
    // and does nothing.
    child->parent_ = nullptr;
    if (child->running_) child->onExit();
    // Comes after onExit, so actions started in that hook end as well.
    if (cleanup) child->cleanup();
}

void Node::removeAllChildren(bool cleanup) {
    // The list is moved out and every parent pointer cleared before the first hook runs. Children
    // a hook adds to this node go into the fresh list and stay.
    const std::vector<std::shared_ptr<Node>> leaving = std::move(children_);
    children_.clear();
    for (const auto& child : leaving) child->parent_ = nullptr;
    for (const auto& child : leaving) {
        if (child->running_) child->onExit();
        if (cleanup) child->cleanup();
    }
}

// --- spaces

AffineTransform Node::nodeToParentTransform() const {
    // For a 100 by 50 node with anchor (0.5, 0.5) the pivot is (50, 25). Unscaled and unrotated at
    // position (200, 100), its corner lands at (150, 75); when the anchor is ignored the origin
    // becomes (250, 125) and the corner lands at (200, 100).
    const Vec2 pivot{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    const Vec2 origin = ignoreAnchor_ ? position_ + pivot : position_;
    // Read right to left: the pivot moves to zero, then scaling, rotation and the move into place.
    // Another order would turn or scale the node about a different point.
    return AffineTransform::translation(origin.x, origin.y) * AffineTransform::rotation(rotation_) *
           AffineTransform::scaling(scaleX_, scaleY_) * AffineTransform::translation(-pivot.x, -pivot.y);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform toWorld = nodeToParentTransform();
    // Each ancestor multiplies from the left, because its transform applies after those of the
    // nodes below it.
    for (const Node* above = parent_; above; above = above->parent_)
        toWorld = above->nodeToParentTransform() * toWorld;
    return toWorld;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
    // Covers this node's content size only; children reaching beyond it are not counted.
    return nodeToParentTransform().apply(Rect{0, 0, contentSize_.width, contentSize_.height});
}

// --- actions and updates

Action* Node::runAction(std::shared_ptr<Action> action) {
    if (!action) return nullptr;
    return Director::get().scheduler().runAction(this, std::move(action));
}

void Node::stopAllActions() {
    Director::get().scheduler().stopActionsOf(this);
}

void Node::stopAction(Action* action) {
    if (action) Director::get().scheduler().stopAction(action);
}

std::size_t Node::runningActionCount() const {
    return Director::get().scheduler().actionCountOf(this);
}

void Node::scheduleUpdate() {
    // The flag keeps a node from being registered twice and tells the destructor whether there is
    // anything to undo.
    if (updateScheduled_) return;
    updateScheduled_ = true;
    Director::get().scheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    updateScheduled_ = false;
    Director::get().scheduler().unscheduleUpdate(this);
}

void Node::setPhysicsBody(std::shared_ptr<PhysicsBody> body) {
    physicsBody_ = std::move(body);
}

// --- lifecycle

void Node::onEnter() {
    // Running first, so that a child added by a child's hook enters too.
    running_ = true;
    enterFinished_ = false;
    forEachChildStillOf(*this, [](Node& child) { child.onEnter(); });
}

void Node::onEnterTransitionDidFinish() {
    enterFinished_ = true;
    forEachChildStillOf(*this, [](Node& child) { child.onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    enterFinished_ = false;
    forEachChildStillOf(*this, [](Node& child) { child.onExitTransitionDidStart(); });
}

void Node::onExit() {
    // Cleared first, so a child added by a hook during the exit is not entered.
    running_ = false;
    enterFinished_ = false;
    forEachChildStillOf(*this, [](Node& child) { child.onExit(); });
}

// Event listeners are left alone here; the destructor removes them.
void Node::cleanup() {
    stopAllActions();
    unscheduleUpdate();
    for (const auto& child : children_) child->cleanup();
}

void Node::draw(DrawList& list, const AffineTransform& world) const {
    (void)list;
    (void)world;
}

}  // namespace engine
