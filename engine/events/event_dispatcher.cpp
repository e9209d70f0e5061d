/*
 * Keeps four lists that bind listeners to nodes and hands touches, acceleration and keys to the
 * listeners whose node is running. A touch that begins goes through the touch listeners in reverse
 * draw order, and those that accept it are stored in claims_ under the touch's id. Later phases
 * look up that entry instead of asking again. Callbacks may change the lists at any moment, so the
 * dispatch loops walk copies and check each listener against the live list before looking at its
 * owner. Owners are raw pointers, so a node's entries must be removed before it is freed.
 */
#include "engine/events/event_dispatcher.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

namespace {

using DrawIndex = std::unordered_map<const Node*, std::size_t>;

// Numbers a tree the way it is drawn: children with negative z, the node,
// then the rest. Invisible subtrees count too: their listeners still hear.
void numberInDrawOrder(const Node& node, DrawIndex& index) {
    // Needs the children sorted by local z, since the first loop stops at the first one that is
    // not negative. A node P with children A (-1), B (0) and C (1) gives A 0, P 1, B 2, C 3, so
    // touches ask C, B, P, A.
    const auto& children = node.children();
    auto child = children.begin();
    for (; child != children.end() && (*child)->localZOrder() < 0; ++child) numberInDrawOrder(**child, index);
    index.emplace(&node, index.size());
    for (; child != children.end(); ++child) numberInDrawOrder(**child, index);
}

const Node* rootOf(const Node* node) {
    while (node->parent()) node = node->parent();
    return node;
}

template <class Bound>
bool isRegistered(const std::vector<Bound>& live, const Bound& bound) {
    // Compares listener pointers only, so the owner, possibly freed, is not read.
    return std::any_of(live.begin(), live.end(),
                       [&](const Bound& other) { return other.listener == bound.listener; });
}

// Calls every listener whose node is running. Walks a copy, so callbacks may
// add or remove listeners; one removed meanwhile is skipped (and its owner,
// which may be freed by then, is never looked at).
template <class Bound, class Call>
void notifyRunning(const std::vector<Bound>& live, Call call) {
    // The copy also shares ownership, so a listener removed by its own callback lives until the
    // loop ends.
    const auto snapshot = live;
    for (const auto& bound : snapshot) {
        if (isRegistered(live, bound) && bound.owner->isRunning()) call(*bound.listener);
    }
}

// Moves the matching entries out, so that whatever their destruction sets
// off (a node freed, its own listeners removed) finds the lists consistent.
template <class Bound, class Pred>
std::vector<Bound> extractIf(std::vector<Bound>& list, Pred pred) {
    // Stable, so the entries that stay keep their order of registration, which decides ties
    // between touch listeners.
    auto kept = std::stable_partition(list.begin(), list.end(), [&](const Bound& b) { return !pred(b); });
    std::vector<Bound> taken(std::make_move_iterator(kept), std::make_move_iterator(list.end()));
    list.erase(kept, list.end());
    return taken;
}

template <class Bound, class L>
void addBound(std::vector<Bound>& list, std::shared_ptr<L> listener, Node* owner, const char* kind) {
    // Later code uses both pointers without checking them, so an entry lacking either must not get
    // into a list.
    if (!listener || !owner) {
        log("EventDispatcher: %s listener needs a listener and a node", kind);
        return;
    }
    list.push_back({std::move(listener), owner});
}

// A copy, so that a callback that replaces its own handler does not free
// the closure it is running in.
template <class F, class... Args>
auto callCopy(const std::function<F>& handler, Args&... args) {
    auto copy = handler;
    return copy(args...);
}

}  // namespace

void EventDispatcher::addTouchListener(std::shared_ptr<TouchListener> listener, Node* owner) {
    addBound(touch_, std::move(listener), owner, "touch");
}

void EventDispatcher::addAccelerationListener(std::shared_ptr<AccelerationListener> listener, Node* owner) {
    addBound(acceleration_, std::move(listener), owner, "acceleration");
}

void EventDispatcher::addKeyboardListener(std::shared_ptr<KeyboardListener> listener, Node* owner) {
    addBound(keyboard_, std::move(listener), owner, "keyboard");
}

void EventDispatcher::addContactListener(std::shared_ptr<ContactListener> listener, Node* owner) {
    addBound(contact_, std::move(listener), owner, "contact");
}

// The extracted entries live until this function returns, after the claims are dropped. Freeing a
// listener can thus not re-enter the lists or claims_ halfway through a change.
void EventDispatcher::removeListenersOf(const Node* owner) {
    auto ownedBy = [owner](const auto& bound) { return bound.owner == owner; };
    const auto touch = extractIf(touch_, ownedBy);
    const auto acceleration = extractIf(acceleration_, ownedBy);
    const auto keyboard = extractIf(keyboard_, ownedBy);
    const auto contact = extractIf(contact_, ownedBy);
    if (!touch.empty()) dropClaimsOfRemovedListeners();
}

void EventDispatcher::removeAllListeners() {
    const auto touch = std::move(touch_);
    const auto acceleration = std::move(acceleration_);
    const auto keyboard = std::move(keyboard_);
    const auto contact = std::move(contact_);
    const auto claims = std::move(claims_);
    touch_.clear();
    acceleration_.clear();
    keyboard_.clear();
    contact_.clear();
    claims_.clear();
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
    // Comes before the enabled check, so the observer hears dropped touches too.
    if (touchObserver_) touchObserver_(phase, location);
    if (!enabled_) return;
    if (phase == TouchPhase::Began) {
        beginTouch(touchId, location);
    } else {
        continueTouch(phase, touchId, location);
    }
}

void EventDispatcher::beginTouch(int touchId, Vec2 location) {
    Touch touch(touchId, location);
    std::vector<Claim> claimed;
    // The order is fixed before the first callback, so a listener added by one is not asked about
    // this touch. The owner is looked up afresh each time, as an earlier callback may have removed
    // the listener.
    for (const auto& listener : touchListenersFrontToBack()) {
        Node* owner = ownerOf(listener.get());
        if (!owner || !owner->isRunning() || !listener->onBegan) continue;
        if (!callCopy(listener->onBegan, touch)) continue;
        claimed.push_back({listener, touch});
        // Only a listener that claimed can swallow. If the front one declines, the second claims
        // and the third claims and swallows, the claims are the second and third, and a fourth is
        // not asked.
        if (listener->swallowTouches) break;
    }
    // Replaces claims left under the same id. An empty list is erased by the call below, so the
    // later phases of an unclaimed touch find no entry.
    claims_[touchId] = std::move(claimed);
    // A later listener's callback may have removed one that claimed earlier.
    dropClaimsOfRemovedListeners();
}

void EventDispatcher::continueTouch(TouchPhase phase, int touchId, Vec2 location) {
    auto found = claims_.find(touchId);
    if (found == claims_.end()) return;
    // Moves the stored touches, not just the copies handed out, so the next phase sees the right
    // previous location: after moves to 10 and 15, it is 10.
    for (auto& claim : found->second) claim.touch.moveTo(location);
    auto snapshot = found->second;
    // Erased before the callbacks, which may change claims_ and make the iterator invalid.
    if (phase != TouchPhase::Moved) claims_.erase(found);

    for (auto& claim : snapshot) {
        Node* owner = ownerOf(claim.listener.get());
        if (!owner || !owner->isRunning()) continue;
        const auto& handler = phase == TouchPhase::Moved   ? claim.listener->onMoved
                              : phase == TouchPhase::Ended ? claim.listener->onEnded
                                                           : claim.listener->onCancelled;
        if (handler) callCopy(handler, claim.touch);
    }
}

std::vector<std::shared_ptr<TouchListener>> EventDispatcher::touchListenersFrontToBack() const {
    struct Candidate {
        std::shared_ptr<TouchListener> listener;
        float globalZ;
        std::size_t drawIndex;
    };
    DrawIndex drawIndex;
    std::vector<Candidate> candidates;
    for (const auto& bound : touch_) {
        if (!bound.owner->isRunning()) continue;
        const Node* root = rootOf(bound.owner);
        // Each tree is numbered once. A second root continues from the index's size, so numbers
        // stay unique across trees.
        if (!drawIndex.contains(root)) numberInDrawOrder(*root, drawIndex);
        candidates.push_back({bound.listener, bound.owner->globalZOrder(), drawIndex.at(bound.owner)});
    }
    // Higher global z first, then the later drawn. Listeners on the same node tie and keep their
    // order of registration.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.globalZ != b.globalZ) return a.globalZ > b.globalZ;
        return a.drawIndex > b.drawIndex;
    });
    std::vector<std::shared_ptr<TouchListener>> ordered;
    ordered.reserve(candidates.size());
    for (auto& candidate : candidates) ordered.push_back(std::move(candidate.listener));
    return ordered;
}

Node* EventDispatcher::ownerOf(const TouchListener* listener) const {
    auto found = std::find_if(touch_.begin(), touch_.end(),
                              [listener](const auto& bound) { return bound.listener.get() == listener; });
    return found == touch_.end() ? nullptr : found->owner;
}

void EventDispatcher::dropClaimsOfRemovedListeners() {
    // Touches left without claims lose their entry, and erase returns the next iterator so the
    // walk can go on.
    for (auto entry = claims_.begin(); entry != claims_.end();) {
        std::erase_if(entry->second, [this](const Claim& claim) { return !ownerOf(claim.listener.get()); });
        entry = entry->second.empty() ? claims_.erase(entry) : std::next(entry);
    }
}

void EventDispatcher::dispatchAcceleration(const Acceleration& a) {
    if (!enabled_) return;
    notifyRunning(acceleration_, [&](AccelerationListener& listener) {
        if (listener.onAcceleration) callCopy(listener.onAcceleration, a);
    });
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) return;
    notifyRunning(keyboard_, [&](KeyboardListener& listener) {
        const auto& handler = pressed ? listener.onKeyPressed : listener.onKeyReleased;
        if (handler) callCopy(handler, key);
    });
}

std::size_t EventDispatcher::touchListenerCount() const {
    return touch_.size();
}

std::size_t EventDispatcher::contactListenerCount() const {
    return contact_.size();
}

// Counts entries, including those whose node is not running; a listener added for two nodes counts
// twice.
std::size_t EventDispatcher::listenerCount() const {
    return touch_.size() + acceleration_.size() + keyboard_.size() + contact_.size();
}

}  // namespace engine
