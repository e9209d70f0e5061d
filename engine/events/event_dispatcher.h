#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/events/touch.h"

namespace engine {

class Node;
class PhysicsContact;

// One-by-one touch listener. A listener that answers true on began claims
// the touch and alone receives its moves, end and cancel; with swallowing
// on, listeners behind it are not asked.
class TouchListener {
public:
    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;
    bool swallowTouches = false;
};

struct Acceleration {
    double x = 0, y = 0, z = 0, timestamp = 0;
};

class AccelerationListener {
public:
    std::function<void(const Acceleration&)> onAcceleration;
};

enum class KeyCode { Unknown, Back, Escape, Menu };

class KeyboardListener {
public:
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

class ContactListener {
public:
    std::function<bool(PhysicsContact&)> onContactBegin;
    std::function<bool(PhysicsContact&)> onContactPreSolve;
    std::function<void(PhysicsContact&)> onContactPostSolve;
};

// Routes input to listeners. Listeners bound to a node (scene-graph
// priority) are asked front to back: the node drawn in front first (global
// z-order, then tree order), and only while their node is running.
// Listeners may be added or removed from inside a callback.
class EventDispatcher {
public:
    void addTouchListener(std::shared_ptr<TouchListener> listener, Node* owner);
    void addAccelerationListener(std::shared_ptr<AccelerationListener> listener, Node* owner);
    void addKeyboardListener(std::shared_ptr<KeyboardListener> listener, Node* owner);
    void addContactListener(std::shared_ptr<ContactListener> listener, Node* owner);
    void removeListenersOf(const Node* owner);
    void removeAllListeners();

    // Off while a scene transition runs: input is dropped, not queued.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // `location` in GL design coordinates.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
    // Told of every touch handed to dispatchTouch, dropped ones too, before
    // any listener hears it (a recorder of the player's session).
    using TouchObserver = std::function<void(TouchPhase phase, Vec2 location)>;
    void setTouchObserver(TouchObserver observer) { touchObserver_ = std::move(observer); }
    void dispatchAcceleration(const Acceleration& a);
    void dispatchKey(KeyCode key, bool pressed);

    std::size_t touchListenerCount() const;
    std::size_t contactListenerCount() const;
    std::size_t listenerCount() const;

private:
    void beginTouch(int touchId, Vec2 location);
    void continueTouch(TouchPhase phase, int touchId, Vec2 location);
    std::vector<std::shared_ptr<TouchListener>> touchListenersFrontToBack() const;
    // Null once the listener has been removed (its owner may be gone too).
    Node* ownerOf(const TouchListener* listener) const;
    void dropClaimsOfRemovedListeners();

    template <class L>
    struct Bound {
        std::shared_ptr<L> listener;
        Node* owner;
    };
    std::vector<Bound<TouchListener>> touch_;
    std::vector<Bound<AccelerationListener>> acceleration_;
    std::vector<Bound<KeyboardListener>> keyboard_;
    std::vector<Bound<ContactListener>> contact_;
    struct Claim {
        std::shared_ptr<TouchListener> listener;
        Touch touch;
    };
    std::map<int, std::vector<Claim>> claims_;
    bool enabled_ = true;
    TouchObserver touchObserver_;
};

}  // namespace engine
