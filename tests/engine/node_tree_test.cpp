/*
 * Checks the scene tree: how a node orders, finds, accepts and drops children, how entering and
 * leaving spread through a subtree, and what becomes of actions, updates, listeners and memory
 * once a node goes. Lifecycle tests build trees of recording nodes, drive them by hand from the
 * root and compare the fixture's shared journal with the expected sequence. Tests that need time
 * to pass put nodes under a layer of the director's running scene and advance it by frames or
 * seconds. Weak pointers show whether a node was really freed, so those tests must first give up
 * their own strong references.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/basic_actions.h"
#include "engine/actions/composite_actions.h"
#include "engine/director/director.h"
#include "engine/events/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::Node;

// Writes its lifecycle calls into a shared journal and can run a hook on
// entering or leaving, where game code would change the tree.
class RecordingNode : public Node {
public:
    // The journal is kept by reference, so it has to outlive every lifecycle call made on the
    // node.
    RecordingNode(std::string name, std::vector<std::string>& journal) : journal_(journal) {
        setName(std::move(name));
    }
    static std::shared_ptr<RecordingNode> make(std::string name, std::vector<std::string>& journal) {
        return std::make_shared<RecordingNode>(std::move(name), journal);
    }

    void onEnter() override {
        // Written before the base call, because Node::onEnter passes the call on to the children;
        // the other way round the journal would list children before their parent.
        journal_.push_back("enter " + name());
        Node::onEnter();
        // The hook runs after the base call, so this node's own subtree has entered while its
        // parent may still be going through its children.
        if (whenEntering) whenEntering();
    }
    void onEnterTransitionDidFinish() override {
        journal_.push_back("finish " + name());
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        journal_.push_back("exit " + name());
        Node::onExit();
        // Runs while the removal that caused the exit is still under way, so a hook that removes
        // nodes nests one removal inside another.
        if (whenExiting) whenExiting();
    }
    void update(double) override { ++updates; }

    std::function<void()> whenEntering;
    std::function<void()> whenExiting;
    int updates = 0;

private:
    std::vector<std::string>& journal_;
};

std::shared_ptr<Node> named(const std::string& name) {
    auto node = Node::create();
    node->setName(name);
    return node;
}

std::vector<std::string> namesOf(const Node& parent) {
    std::vector<std::string> names;
    for (const auto& child : parent.children()) names.push_back(child->name());
    return names;
}

class NodeTreeTest : public testsupport::HeadlessEngine {
protected:
    // Tests compare this count before and after a step, so each line logged in between shows up as
    // a difference of one.
    std::size_t logLines() const { return traceWith({"\"ev\":\"log\""}).size(); }

    // A running scene with one layer, as the director shows it.
    engine::Node& runScene() {
        // Both local pointers end with this function. The returned reference stays good because
        // the scene owns the layer and the director keeps the scene, so it must not be used after
        // the scene is replaced.
        auto scene = engine::Scene::create();
        auto layer = engine::Layer::create();
        layer->setName("Layer");
        scene->addChild(layer);
        director().runWithScene(scene);
        return *director().runningScene()->childByName("Layer");
    }

    std::vector<std::string> journal;
};

// Children with equal z keep their order of arrival: b and d share -1, c has 0, a and e share 2,
// which gives b, d, c, a, e.
TEST_F(NodeTreeTest, ChildrenAreInZOrderThenOrderOfArrival) {
    auto parent = Node::create();
    parent->addChild(named("a"), 2);
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"), 0);
    parent->addChild(named("d"), -1);
    auto e = named("e");
    e->setLocalZOrder(2);
    parent->addChild(e);  // keeps the z it had
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"b", "d", "c", "a", "e"}));

    // Moving to another z arrives there last; setting the same z is no move.
    parent->childByName("a")->setLocalZOrder(-1);
    // b already has -1. If this counted as a move, b would go behind d and a, and the list would
    // start d, a, b.
    parent->childByName("b")->setLocalZOrder(-1);
    EXPECT_EQ(namesOf(*parent), (std::vector<std::string>{"b", "d", "a", "c", "e"}));
}

TEST_F(NodeTreeTest, ChildByNameLooksOnlyAtDirectChildren) {
    auto root = named("root");
    auto middle = named("middle");
    middle->addChild(named("deep"));
    root->addChild(middle);
    EXPECT_EQ(root->childByName("middle"), middle.get());
    EXPECT_EQ(root->childByName("deep"), nullptr);
    EXPECT_EQ(root->childByName("missing"), nullptr);
    // A node is not its own child, so its own name finds nothing.
    EXPECT_EQ(root->childByName("root"), nullptr);
}

// A depth-first search would go down the branch of "first" and meet the deep twin before the
// shallow one. The search starts below the node it is called on, so the root's own name is not
// found either.
TEST_F(NodeTreeTest, FindDescendantIsBreadthFirst) {
    auto root = named("root");
    auto first = named("first");
    auto deepTwin = named("twin");
    first->addChild(named("x"));
    first->childByName("x")->addChild(deepTwin);  // depth 3, added first
    root->addChild(first);
    auto second = named("second");
    auto shallowTwin = named("twin");
    second->addChild(shallowTwin);  // depth 2
    root->addChild(second);

    EXPECT_EQ(root->findDescendant("twin"), shallowTwin.get());
    EXPECT_EQ(first->findDescendant("twin"), deepTwin.get());
    EXPECT_EQ(root->findDescendant("root"), nullptr);
    EXPECT_EQ(root->findDescendant("missing"), nullptr);
}

// The whole tree enters before any node hears that the transition is over, and in each of the
// three passes a parent comes before its children.
TEST_F(NodeTreeTest, EnterAndExitReachTheWholeSubtreeParentsFirst) {
    auto root = RecordingNode::make("root", journal);
    auto a = RecordingNode::make("A", journal);
    a->addChild(RecordingNode::make("B", journal));
    root->addChild(a);

    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter root", "enter A", "enter B", "finish root",
                                                 "finish A", "finish B"}));
    EXPECT_TRUE(a->childByName("B")->isRunning());

    journal.clear();
    // The parent is running and its transition is over, so the newcomer gets both calls at once,
    // inside addChild.
    a->addChild(RecordingNode::make("C", journal));  // arrives in a running tree
    EXPECT_EQ(journal, (std::vector<std::string>{"enter C", "finish C"}));

    journal.clear();
    // The local pointer keeps A alive after the removal. B and C stay attached to it and stop
    // running along with it.
    a->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit A", "exit B", "exit C"}));
    EXPECT_FALSE(a->isRunning());
    EXPECT_FALSE(a->childByName("C")->isRunning());

    journal.clear();
    a->addChild(RecordingNode::make("D", journal));  // not running any more
    EXPECT_TRUE(journal.empty());
}

TEST_F(NodeTreeTest, ChildAddedBeforeTheTransitionEndsWaitsForIt) {
    auto root = RecordingNode::make("root", journal);
    root->onEnter();
    // The root has entered but not finished, so the new child only enters. Its finish call comes
    // later, through the root's own.
    root->addChild(RecordingNode::make("early", journal));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter root", "enter early"}));
    root->onEnterTransitionDidFinish();
    EXPECT_EQ(journal.back(), "finish early");
}

// The list of children changes while the root is still walking it. The removed sibling must get
// neither an enter nor an exit, since its turn had not come, and the added one must enter once,
// not both from addChild and from the walk.
TEST_F(NodeTreeTest, EnteringChildMayRemoveASiblingAndAddAnother) {
    auto root = RecordingNode::make("root", journal);
    auto first = RecordingNode::make("first", journal);
    auto doomed = RecordingNode::make("doomed", journal);
    std::weak_ptr<Node> doomedAlive = doomed;
    root->addChild(first);
    // Moving the pointer leaves the root as the sole owner, so the weak pointer can expire when
    // the hook removes the node.
    root->addChild(std::move(doomed));
    first->whenEntering = [&] {
        root->removeChild(root->childByName("doomed"));
        root->addChild(RecordingNode::make("late", journal));
    };

    root->onEnter();
    EXPECT_EQ(journal, (std::vector<std::string>{"enter root", "enter first", "enter late"}));
    EXPECT_TRUE(doomedAlive.expired());
    EXPECT_EQ(namesOf(*root), (std::vector<std::string>{"first", "late"}));
    EXPECT_TRUE(root->childByName("late")->isRunning());
}

TEST_F(NodeTreeTest, RemovalFromInsideItsOwnExitHappensOnce) {
    auto root = RecordingNode::make("root", journal);
    auto child = RecordingNode::make("child", journal);
    // A raw pointer, because a shared one stored in the node's own hook would form a cycle and
    // keep the node alive for good.
    child->whenExiting = [raw = child.get()] { raw->removeFromParent(); };
    root->addChild(child);
    root->onEnter();
    journal.clear();

    // The removal calls onExit, whose hook asks for the same removal again. The inner request must
    // not lead to a second exit.
    child->removeFromParent();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit child"}));
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_TRUE(root->children().empty());
}

TEST_F(NodeTreeTest, RemoveAllChildrenSurvivesAChildRemovingItsSibling) {
    auto root = RecordingNode::make("root", journal);
    auto first = RecordingNode::make("first", journal);
    root->addChild(first);
    root->addChild(RecordingNode::make("second", journal));
    // Only the root owns the second child, so this pointer expires if no trace of it is left after
    // the removal.
    std::weak_ptr<Node> second = root->children().back();
    // Runs in the middle of removeAllChildren and takes out a node which that call still has to
    // deal with. Each child must exit once all the same.
    first->whenExiting = [&] { root->removeChild(root->childByName("second")); };
    root->onEnter();
    journal.clear();

    root->removeAllChildren();
    EXPECT_EQ(journal, (std::vector<std::string>{"exit first", "exit second"}));
    EXPECT_TRUE(root->children().empty());
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_TRUE(second.expired());
}

TEST_F(NodeTreeTest, CleanupEndsActionsAndUpdatesOfTheSubtree) {
    Node& layer = runScene();
    auto parent = RecordingNode::make("parent", journal);
    auto child = RecordingNode::make("child", journal);
    parent->addChild(child);
    layer.addChild(parent);
    child->runAction(engine::Delay::create(10));
    child->scheduleUpdate();
    director().advanceFrames(1);
    ASSERT_EQ(child->updates, 1);

    // The child is not removed from its own parent, yet it loses its action and its update because
    // cleanup goes down the subtree.
    parent->removeFromParent();  // with cleanup
    EXPECT_EQ(child->runningActionCount(), 0u);
    // Back in the running scene, the child would count a second update here if its schedule had
    // survived.
    layer.addChild(parent);
    director().advanceFrames(1);
    EXPECT_EQ(child->updates, 1);
}

TEST_F(NodeTreeTest, RemovalWithoutCleanupKeepsActionsForLater) {
    Node& layer = runScene();
    auto node = Node::create();
    layer.addChild(node);
    // One second to x = 100: half a second reaches 50, the second off stage adds nothing, and the
    // last full second covers the remaining half.
    node->runAction(engine::MoveTo::create(1, {100, 0}));
    director().advanceSeconds(0.5);

    node->removeFromParent(false);
    EXPECT_EQ(node->runningActionCount(), 1u);
    director().advanceSeconds(1);  // held while off stage
    EXPECT_NEAR(node->position().x, 50, 0.01);

    layer.addChild(node);
    director().advanceSeconds(1);
    EXPECT_FLOAT_EQ(node->position().x, 100);
}

TEST_F(NodeTreeTest, CallbackMayRemoveTheNodeItRunsOn) {
    Node& layer = runScene();
    auto node = Node::create();
    std::weak_ptr<Node> alive = node;
    bool ran = false;
    // The callback takes the node off the layer while the node's own sequence is still being
    // stepped, so the node and its action must last until that call has returned.
    node->runAction(
        engine::Sequence::create({engine::Delay::create(0.1), engine::CallFunc::create([&, raw = node.get()] {
                                      raw->removeFromParent();
                                      ran = true;
                                  })}));
    // Gives up the test's own reference; from here on the layer keeps the node, and the removal in
    // the callback frees it.
    layer.addChild(std::move(node));

    director().advanceSeconds(0.5);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(alive.expired());
    EXPECT_TRUE(layer.children().empty());
}

TEST_F(NodeTreeTest, DestroyedNodeLeavesNoActionOrListenerBehind) {
    Node& layer = runScene();
    auto node = Node::create();
    bool late = false;
    node->runAction(engine::Sequence::create(
        {engine::Delay::create(0.5), engine::CallFunc::create([&] { late = true; })}));
    director().events().addTouchListener(std::make_shared<engine::TouchListener>(), node.get());
    layer.addChild(node);
    ASSERT_EQ(director().events().touchListenerCount(), 1u);

    // Two owners have to go, the layer here and the local pointer next, before the node is
    // destroyed and its listener with it.
    layer.removeChild(node.get());
    node.reset();
    EXPECT_EQ(director().events().touchListenerCount(), 0u);
    // Runs well past the 0.5 s delay, when a leftover sequence would have set the flag.
    director().advanceSeconds(1);
    EXPECT_FALSE(late);
}

// Builds 1 + 3 + 6 = 10 nodes. The loop's own pointers end with each round, so dropping the root
// frees all of them unless a child holds its parent strongly, which would make a cycle.
TEST_F(NodeTreeTest, DroppingTheRootFreesTheWholeTree) {
    std::vector<std::weak_ptr<Node>> nodes;
    auto root = Node::create();
    nodes.push_back(root);
    for (int i = 0; i < 3; ++i) {
        auto child = Node::create();
        nodes.push_back(child);
        for (int j = 0; j < 2; ++j) {
            auto grandchild = Node::create();
            nodes.push_back(grandchild);
            child->addChild(grandchild);
        }
        root->addChild(child);
    }
    root.reset();
    for (const auto& node : nodes) EXPECT_TRUE(node.expired());
}

// A child that outlives its parent must not keep a stale pointer to it. The conversion to world
// space would follow that pointer; without a parent, an untransformed child gives back the same
// point.
TEST_F(NodeTreeTest, ChildHeldElsewhereForgetsAParentThatIsGone) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent.reset();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->convertToWorldSpace({1, 1}), (engine::Vec2{1, 1}));
}

// Each refusal must log exactly one line and change nothing on either side. A child that already
// has a parent is not moved over silently, and adding an ancestor would close a loop.
TEST_F(NodeTreeTest, AddChildRefusesWhatWouldBreakTheTree) {
    auto root = named("root");
    auto child = named("child");
    root->addChild(child);
    auto other = named("other");

    const struct {
        const char* what;
        std::function<void()> add;
    } refusals[] = {
        {"nothing", [&] { other->addChild(nullptr); }},
        {"a node with a parent", [&] { other->addChild(child); }},
        {"itself", [&] { root->addChild(root); }},
        {"its own ancestor", [&] { child->addChild(root); }},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        const std::size_t before = logLines();
        refusal.add();
        EXPECT_EQ(logLines(), before + 1);
    }
    EXPECT_EQ(child->parent(), root.get());
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(other->children().empty());
    EXPECT_TRUE(child->children().empty());
}

// The displayed values are products along the path from the root: for the leaf's colour, 255 * 128
// / 255 = 128 in red, 128 * 255 / 255 = 128 in green, and 0 in blue. The leaf's own opacity stays
// 255.
TEST_F(NodeTreeTest, OpacityAndColourCascadeMultiplicatively) {
    auto root = Node::create();
    auto middle = Node::create();
    auto leaf = Node::create();
    middle->addChild(leaf);
    root->addChild(middle);
    root->setOpacity(128);
    middle->setOpacity(128);
    root->setColor({255, 128, 0});
    leaf->setColor({128, 255, 255});

    EXPECT_EQ(leaf->opacity(), 255);
    EXPECT_EQ(leaf->displayedOpacity(), 64);  // 128 * 128 / 255
    EXPECT_EQ(leaf->displayedColor(), (engine::Color3{128, 128, 0}));
    // A change above the leaf after the tree was built must still reach its displayed value.
    middle->setOpacity(0);
    EXPECT_EQ(leaf->displayedOpacity(), 0);
}

}  // namespace
