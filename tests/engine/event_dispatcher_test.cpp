/*
 * Checks which listeners the EventDispatcher asks, in what order, and what happens when listeners
 * or nodes come and go in the middle of a touch. The fixture runs a scene with one layer; addNode
 * hangs named nodes in it and listen gives them listeners that append what they hear to one shared
 * list. Cases feed phases in through dispatchTouch or tap and mostly compare that list with the
 * calls they expect. Touches reach only nodes of the running scene, so the setup has to start one
 * before any case can hear something.
 */
#include "engine/events/event_dispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/layer.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::TouchPhase;
using Calls = std::vector<std::string>;

class EventDispatcherTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override {
        // GoogleTest calls only the most derived SetUp, so the base has to be called by hand, and
        // before the director is used.
        HeadlessEngine::SetUp();
        director().setView(engine::View::create("thisGame"));
        auto scene = engine::Scene::create();
        auto made = engine::Layer::create();
        layer = made.get();
        scene->addChild(made);
        director().runWithScene(scene);
    }

    engine::EventDispatcher& events() { return director().events(); }

    // The returned pointer owns nothing: the parent keeps the node alive, and the pointer dangles
    // once the node is removed from it and has no other owner.
    engine::Node* addNode(engine::Node& parent, const std::string& name, int localZ = 0, float globalZ = 0) {
        auto node = engine::Node::create();
        node->setName(name);
        node->setGlobalZOrder(globalZ);
        parent.addChild(node, localZ);
        return node.get();
    }

    // Records every phase it hears as "<node>:<phase>"; answers `claims` on began.
    std::shared_ptr<engine::TouchListener> listen(engine::Node* node, bool claims = true,
                                                  bool swallows = false) {
        auto listener = std::make_shared<engine::TouchListener>();
        // The name is copied into each callback, so recording never touches the node, which a case
        // may have freed by then.
        const std::string who = node->name();
        listener->swallowTouches = swallows;
        // The return value decides the claim: only a listener that answers true hears the later
        // phases of that touch, and swallowing takes effect only together with a claim.
        listener->onBegan = [this, who, claims](engine::Touch&) {
            heard.push_back(who + ":began");
            return claims;
        };
        listener->onMoved = [this, who](engine::Touch&) { heard.push_back(who + ":moved"); };
        listener->onEnded = [this, who](engine::Touch&) { heard.push_back(who + ":ended"); };
        listener->onCancelled = [this, who](engine::Touch&) { heard.push_back(who + ":cancelled"); };
        events().addTouchListener(listener, node);
        // Returned so that a case can replace single callbacks after registration.
        return listener;
    }

    // One whole touch of a single finger. The id ties the three phases together, so a second tap
    // in a case can use another id to stay apart from the first.
    void tap(int id = 1) {
        events().dispatchTouch(TouchPhase::Began, id, {10, 10});
        events().dispatchTouch(TouchPhase::Moved, id, {12, 12});
        events().dispatchTouch(TouchPhase::Ended, id, {12, 12});
    }

    // Not owned; the running scene holds the layer.
    engine::Node* layer = nullptr;
    Calls heard;
};

struct NodePlan {
    const char* name;
    int parent;  // index of an earlier plan; -1 for the layer
    int localZ;
    float globalZ;
};

// Nodes are listed in the order they are added, which settles ties between siblings; `asked` names
// them from front to back.
struct OrderCase {
    const char* what;
    std::vector<NodePlan> nodes;
    Calls asked;
};

// The order of asking is the drawing order reversed. In the last case A is drawn first, then Bc,
// which its negative z puts under B, then B, so the touch asks B, Bc, A.
TEST_F(EventDispatcherTest, AsksTheNodeDrawnInFrontFirst) {
    const OrderCase cases[] = {
        {"the later sibling is drawn over the earlier", {{"A", -1, 0, 0}, {"B", -1, 0, 0}}, {"B", "A"}},
        {"higher local z is in front though added first", {{"A", -1, 1, 0}, {"B", -1, 0, 0}}, {"A", "B"}},
        {"a child is drawn over its parent", {{"P", -1, 0, 0}, {"C", 0, 0, 0}}, {"C", "P"}},
        {"a child with negative z is drawn under its parent", {{"P", -1, 0, 0}, {"C", 0, -1, 0}}, {"P", "C"}},
        {"higher global z beats tree order", {{"A", -1, 0, 5}, {"B", -1, 3, 0}}, {"A", "B"}},
        {"negative global z goes behind", {{"A", -1, 0, 0}, {"B", -1, 0, -1}}, {"A", "B"}},
        {"a later uncle is over a nephew",
         {{"P", -1, 0, 0}, {"C", 0, 0, 0}, {"U", -1, 0, 0}},
         {"U", "C", "P"}},
        {"negative z children of a later sibling are still over the earlier sibling",
         {{"A", -1, 0, 0}, {"B", -1, 0, 0}, {"Bc", 1, -5, 0}},
         {"B", "Bc", "A"}},
    };
    for (const auto& c : cases) {
        // Frees the nodes of the case before, and their listeners go with them, so each case
        // starts with its own listeners only.
        layer->removeAllChildren();
        heard.clear();
        std::vector<engine::Node*> made;
        for (const auto& plan : c.nodes) {
            // A parent has to stand earlier in the list than its child; at() throws for an index
            // not made yet.
            engine::Node& parent = plan.parent < 0 ? *layer : *made.at(plan.parent);
            made.push_back(addNode(parent, plan.name, plan.localZ, plan.globalZ));
            // Declines every touch, so the dispatcher goes on to ask each node, and no claim is
            // left for the next case, which uses the same touch id.
            listen(made.back(), false);
        }
        events().dispatchTouch(TouchPhase::Began, 1, {10, 10});
        Calls expected;
        for (const auto& name : c.asked) expected.push_back(name + ":began");
        EXPECT_EQ(heard, expected) << c.what;
    }
}

TEST_F(EventDispatcherTest, ClaimedTouchAloneReceivesItsMovesAndEnd) {
    const struct {
        const char* what;
        bool frontClaims, frontSwallows, backClaims;
        Calls heard;
    } cases[] = {
        {"both claim",
         true,
         false,
         true,
         {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        {"front swallows", true, true, true, {"front:began", "front:moved", "front:ended"}},
        {"declining does not swallow",
         false,
         true,
         true,
         {"front:began", "back:began", "back:moved", "back:ended"}},
        {"nobody claims", false, false, false, {"front:began", "back:began"}},
    };
    for (const auto& c : cases) {
        layer->removeAllChildren();
        heard.clear();
        // The back node is added first, so the front one is drawn over it and asked before it.
        // With a front that would swallow but declines, the back is still asked and alone hears
        // the move and the end.
        listen(addNode(*layer, "back"), c.backClaims);
        listen(addNode(*layer, "front"), c.frontClaims, c.frontSwallows);
        tap();
        EXPECT_EQ(heard, c.heard) << c.what;
    }
}

TEST_F(EventDispatcherTest, ClaimedTouchFollowsTheFinger) {
    auto listener = listen(addNode(*layer, "node"));
    std::vector<engine::Touch> seen;
    // Touches are kept as copies, so each entry holds the locations as they were during its own
    // callback. The callbacks set here replace the recording ones, which is why `heard` plays no
    // part.
    listener->onMoved = [&seen](engine::Touch& t) { seen.push_back(t); };
    listener->onEnded = [&seen](engine::Touch& t) { seen.push_back(t); };
    events().dispatchTouch(TouchPhase::Began, 7, {10, 10});
    events().dispatchTouch(TouchPhase::Moved, 7, {20, 30});
    events().dispatchTouch(TouchPhase::Moved, 8, {99, 99});  // another finger, never claimed
    events().dispatchTouch(TouchPhase::Ended, 7, {25, 35});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id(), 7);
    EXPECT_EQ(seen[0].location(), engine::Vec2(20, 30));
    EXPECT_EQ(seen[0].previousLocation(), engine::Vec2(10, 10));
    EXPECT_EQ(seen[1].location(), engine::Vec2(25, 35));
    // The previous location is that of the last event of the same finger: (10, 10), then (20, 30).
    // The event of finger 8 at (99, 99) leaves it alone, and the start stays at (10, 10).
    EXPECT_EQ(seen[1].previousLocation(), engine::Vec2(20, 30));
    EXPECT_EQ(seen[1].startLocation(), engine::Vec2(10, 10));
}

TEST_F(EventDispatcherTest, CancelEndsTheClaim) {
    listen(addNode(*layer, "node"));
    events().dispatchTouch(TouchPhase::Began, 1, {10, 10});
    events().dispatchTouch(TouchPhase::Cancelled, 1, {10, 10});
    // The same id goes on after the cancel, but with the claim gone neither the move nor the end
    // reaches the node.
    events().dispatchTouch(TouchPhase::Moved, 1, {11, 11});
    events().dispatchTouch(TouchPhase::Ended, 1, {11, 11});
    EXPECT_EQ(heard, (Calls{"node:began", "node:cancelled"}));
}

TEST_F(EventDispatcherTest, TheTouchObserverHearsEveryTouchBeforeTheListenersAndDroppedOnesToo) {
    listen(addNode(*layer, "node"));
    events().setTouchObserver([this](TouchPhase phase, engine::Vec2 at) {
        heard.push_back("observer:" + std::to_string(static_cast<int>(phase)) + "@" +
                        std::to_string(static_cast<int>(at.x)));
    });
    tap();
    events().setEnabled(false);
    // With the dispatcher disabled the node stays silent, yet the observer still reports this
    // touch, as the closing observer:0@30 shows. The digits are the phase's enum value: 0 began, 1
    // moved, 2 ended.
    events().dispatchTouch(TouchPhase::Began, 2, {30, 30});
    EXPECT_EQ(heard, (Calls{"observer:0@10", "node:began", "observer:1@12", "node:moved", "observer:2@12",
                            "node:ended", "observer:0@30"}));
}

TEST_F(EventDispatcherTest, NodesOutsideTheRunningSceneAreNotAsked) {
    // Held by a local pointer, so the node is alive and its listener registered; only its place
    // outside the running scene keeps it from being asked. The same goes for the node in the scene
    // that is never run.
    auto detached = engine::Node::create();
    detached->setName("detached");
    listen(detached.get());
    auto otherScene = engine::Scene::create();
    listen(addNode(*otherScene, "elsewhere"));
    tap();
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventDispatcherTest, DisabledDispatcherDropsTouches) {
    listen(addNode(*layer, "node"));
    events().setEnabled(false);
    events().dispatchTouch(TouchPhase::Began, 1, {10, 10});
    events().setEnabled(true);
    // The began was dropped, so nobody claimed finger 1, and its end finds no listener even though
    // the dispatcher is enabled again. The tap with id 2 then shows that new touches work as
    // before.
    events().dispatchTouch(TouchPhase::Ended, 1, {10, 10});
    EXPECT_TRUE(heard.empty());
    tap(2);
    EXPECT_EQ(heard, (Calls{"node:began", "node:moved", "node:ended"}));
}

TEST_F(EventDispatcherTest, RemovingEveryListenerInABeganStopsTheDispatch) {
    listen(addNode(*layer, "back"));
    auto front = listen(addNode(*layer, "front"), false);
    // The local `front` keeps the listener alive while its own callback takes it out of the
    // dispatcher. Although it claims the touch, it hears neither the move nor the end, and the
    // back node is never asked.
    front->onBegan = [this](engine::Touch&) {
        heard.push_back("front:began");
        events().removeAllListeners();
        return true;
    };
    tap();
    EXPECT_EQ(heard, Calls{"front:began"});
    EXPECT_EQ(events().listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, NodeFreedDuringDispatchIsNotAsked) {
    engine::Node* back = addNode(*layer, "back");
    listen(back);
    auto front = listen(addNode(*layer, "front"), false);
    // The front node is asked first, so the back one disappears after the dispatch has begun but
    // before its turn. Its listener goes with it, which leaves a count of one.
    front->onBegan = [this, back](engine::Touch&) {
        heard.push_back("front:began");
        layer->removeChild(back);  // its last owner: freed here
        return false;
    };
    tap();
    EXPECT_EQ(heard, Calls{"front:began"});
    EXPECT_EQ(events().touchListenerCount(), 1u);
}

TEST_F(EventDispatcherTest, ListenerRemovedMidTouchHearsNothingMore) {
    engine::Node* back = addNode(*layer, "back");
    listen(back);
    auto front = listen(addNode(*layer, "front"));
    // The front hears the move first and removes the back's listener within that same phase. The
    // back had claimed the touch, but its claim goes with the listener, so it hears neither this
    // move nor the end.
    front->onMoved = [this, back](engine::Touch&) {
        heard.push_back("front:moved");
        events().removeListenersOf(back);
    };
    tap();
    EXPECT_EQ(heard, (Calls{"front:began", "back:began", "front:moved", "front:ended"}));
}

TEST_F(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNextTouch) {
    auto front = listen(addNode(*layer, "front"), false);
    engine::Node* late = addNode(*layer, "late");
    front->onBegan = [this, late](engine::Touch&) {
        heard.push_back("front:began");
        // The count is one only during the first touch, so the late listener is registered once.
        // It was added after the front node and is therefore asked first on the second touch; it
        // claims but does not swallow, so the front is asked too.
        if (events().touchListenerCount() == 1) listen(late);
        return false;
    };
    events().dispatchTouch(TouchPhase::Began, 1, {10, 10});
    EXPECT_EQ(heard, Calls{"front:began"});
    events().dispatchTouch(TouchPhase::Began, 2, {10, 10});
    EXPECT_EQ(heard, (Calls{"front:began", "late:began", "front:began"}));
}

TEST_F(EventDispatcherTest, AccelerationAndKeysReachRunningNodesOnly) {
    engine::Node* node = addNode(*layer, "node");
    auto detached = engine::Node::create();
    int accelerations = 0;
    Calls keys;
    // Both owners get the same listeners, so one acceleration and one pair of key calls prove that
    // the detached node's were passed over.
    for (engine::Node* owner : {node, detached.get()}) {
        auto acceleration = std::make_shared<engine::AccelerationListener>();
        acceleration->onAcceleration = [&accelerations](const engine::Acceleration&) { ++accelerations; };
        events().addAccelerationListener(acceleration, owner);
        auto keyboard = std::make_shared<engine::KeyboardListener>();
        keyboard->onKeyPressed = [&keys](engine::KeyCode) { keys.push_back("pressed"); };
        keyboard->onKeyReleased = [&keys](engine::KeyCode) { keys.push_back("released"); };
        events().addKeyboardListener(keyboard, owner);
    }
    events().dispatchAcceleration({0.1, 0.2, 0.3, 1});
    events().dispatchKey(engine::KeyCode::Back, true);
    events().dispatchKey(engine::KeyCode::Back, false);
    EXPECT_EQ(accelerations, 1);
    EXPECT_EQ(keys, (Calls{"pressed", "released"}));
}

TEST_F(EventDispatcherTest, ListenersGoWithTheirNode) {
    auto node = engine::Node::create();
    listen(node.get());
    events().addAccelerationListener(std::make_shared<engine::AccelerationListener>(), node.get());
    events().addKeyboardListener(std::make_shared<engine::KeyboardListener>(), node.get());
    events().addContactListener(std::make_shared<engine::ContactListener>(), node.get());
    listen(addNode(*layer, "kept"));
    // The node has one listener of each of the four kinds and the kept node one for touches, which
    // makes two for touches and five in all.
    EXPECT_EQ(events().touchListenerCount(), 2u);
    EXPECT_EQ(events().contactListenerCount(), 1u);
    EXPECT_EQ(events().listenerCount(), 5u);

    // The node is in no tree, so this pointer is its only owner and the reset frees it. All four
    // of its listeners go at once, whatever their kind.
    node.reset();
    EXPECT_EQ(events().listenerCount(), 1u);
    events().removeAllListeners();
    EXPECT_EQ(events().listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ListenerWithoutANodeIsRefused) {
    events().addTouchListener(std::make_shared<engine::TouchListener>(), nullptr);
    events().addTouchListener(nullptr, layer);
    EXPECT_EQ(events().listenerCount(), 0u);
    // Each refused call, one without a node and one without a listener, leaves one log event in
    // the trace.
    EXPECT_EQ(traceWith({R"("ev":"log")"}).size(), 2u);
}

}  // namespace
