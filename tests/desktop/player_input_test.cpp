/*
 * Drives desktop::PlayerInput and the name-path lookups against a small scene and checks which
 * touches come out. The fixture builds the scene anew for each test and registers a listener on it
 * that appends what it hears to `seen`, in order of arrival. The tests then compare that record,
 * or the returned nodes and centres, with positions worked out by hand from the layout drawn above
 * the fixture.
 */
#include "desktop/player_input.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/events/event_dispatcher.h"
#include "engine/scene/layer.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::TouchPhase;
using engine::Vec2;

struct Seen {
    TouchPhase phase;
    Vec2 location;
};

std::shared_ptr<engine::Node> box(const char* name, Vec2 position, engine::Size size) {
    auto node = engine::Node::create();
    node->setName(name);
    node->setPosition(position);
    node->setContentSize(size);
    return node;
}

// scene
//   layer "a" at (100, 50)
//     "b" at (10, 10)
//       "c" 20x20 at (5, 5)           a/b/c, found second breadth first
//     "c" 40x40 at (200, 100)         the first "c" breadth first
//   "target" 100x60 at (600, 300)
class PlayerInputTest : public testsupport::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        auto scene = engine::Scene::create();
        auto a = box("a", {100, 50}, {800, 500});
        auto b = box("b", {10, 10}, {100, 100});
        b->addChild(box("c", {5, 5}, {20, 20}));
        a->addChild(b);
        a->addChild(box("c", {200, 100}, {40, 40}));
        scene->addChild(a);
        scene->addChild(box("target", {600, 300}, {100, 60}));

        // Hears every touch anywhere.
        auto listener = std::make_shared<engine::TouchListener>();
        listener->onBegan = [this](engine::Touch& t) {
            seen.push_back({TouchPhase::Began, t.location()});
            return true;
        };
        listener->onMoved = [this](engine::Touch& t) { seen.push_back({TouchPhase::Moved, t.location()}); };
        listener->onEnded = [this](engine::Touch& t) { seen.push_back({TouchPhase::Ended, t.location()}); };
        director().runWithScene(scene);
        director().events().addTouchListener(listener, scene.get());
    }

    std::vector<Seen> seen;
    desktop::PlayerInput input;
};

TEST_F(PlayerInputTest, PathsSearchBreadthFirstStepByStep) {
    ASSERT_NE(desktop::findNodeByPath("c"), nullptr);
    // The widths tell the two nodes apart: 40 is the one directly under "a", 20 the one under "b".
    EXPECT_EQ(desktop::findNodeByPath("c")->contentSize().width, 40) << "the shallower c comes first";
    ASSERT_NE(desktop::findNodeByPath("b/c"), nullptr);
    EXPECT_EQ(desktop::findNodeByPath("b/c")->contentSize().width, 20);
    // A path may start below the top: "b" is no child of the scene, yet "b/c" reaches the same
    // node as the full path.
    EXPECT_EQ(desktop::findNodeByPath("a/b/c"), desktop::findNodeByPath("b/c"));
    // A later step is looked for only beneath the node the earlier step found, so the "c" nodes
    // under "a" don't count here.
    EXPECT_EQ(desktop::findNodeByPath("target/c"), nullptr);
    EXPECT_EQ(desktop::findNodeByPath("nothing"), nullptr);
    EXPECT_EQ(desktop::findNodeByPath(""), nullptr);
    // An empty step fails the whole path. Were it skipped, this would find the 40 wide "c" under
    // "a".
    EXPECT_EQ(desktop::findNodeByPath("a//c"), nullptr);
    EXPECT_EQ(desktop::findNodeByPath("a/"), nullptr);
}

TEST_F(PlayerInputTest, ACentreIsTheMiddleOfTheBoxInWorldSpace) {
    // The sum is the positions of a, b and c plus half of c's size, giving (125, 75).
    EXPECT_EQ(desktop::nodeCentre("b/c"), (Vec2{100 + 10 + 5 + 10, 50 + 10 + 5 + 10}));
    EXPECT_EQ(desktop::nodeCentre("target"), (Vec2{650, 330}));

    // Anchored, scaled and turned a quarter: the box's middle stays put.
    engine::Node* c = desktop::findNodeByPath("c");
    // With the anchor in the middle, the node's position becomes its centre: (100 + 200, 50 + 100)
    // = (300, 150). Before this call the centre was 20 further along each axis. Scaling and
    // turning then pivot on that point.
    c->setAnchorPoint({0.5f, 0.5f});
    c->setScale(2);
    c->setRotation(90);
    const auto centre = desktop::nodeCentre("c");
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 300, 1e-3);
    EXPECT_NEAR(centre->y, 150, 1e-3);
    EXPECT_FALSE(desktop::nodeCentre("nothing"));
}

TEST_F(PlayerInputTest, TapNodeTouchesDownAndUpAtTheCentre) {
    ASSERT_TRUE(input.tapNode("target"));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[0].location, (Vec2{650, 330}));
    EXPECT_EQ(seen[1].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[1].location, (Vec2{650, 330}));
}

TEST_F(PlayerInputTest, AMissingNodeSendsNoTouch) {
    EXPECT_FALSE(input.tapNode("nothing"));
    // The start exists here, so the empty record below also shows that both ends are looked up
    // before the finger goes down.
    EXPECT_FALSE(input.dragNode("target", "nothing"));
    EXPECT_FALSE(input.rubNode("nothing", "target", 3));
    EXPECT_TRUE(seen.empty());
}

TEST_F(PlayerInputTest, DragMovesAlongTheStraightLine) {
    ASSERT_TRUE(input.dragNode("b/c", "target", 4));
    const Vec2 from{125, 75}, to{650, 330};
    // One touch down, four moves and one lift.
    ASSERT_EQ(seen.size(), 6u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[0].location, from);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(seen[i].phase, TouchPhase::Moved);
        // Each move covers a quarter of (525, 255), so the first lands at (256.25, 138.75) and the
        // fourth on the target itself, where the lift follows.
        EXPECT_NEAR(seen[i].location.x, from.x + (to.x - from.x) * i / 4, 1e-3) << i;
        EXPECT_NEAR(seen[i].location.y, from.y + (to.y - from.y) * i / 4, 1e-3) << i;
    }
    EXPECT_EQ(seen[5].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[5].location, to);
}

TEST_F(PlayerInputTest, RubAlternatesBesideTheTargetAndLiftsWhereItStopped) {
    // An odd and an even count end on different sides: three moves stop at x 650, four at x 652. A
    // lift fixed to either point would fail one of the two.
    for (int moves : {3, 4}) {
        seen.clear();
        ASSERT_TRUE(input.rubNode("b/c", "target", moves));
        ASSERT_EQ(seen.size(), static_cast<std::size_t>(moves + 2));
        EXPECT_EQ(seen[0].location, (Vec2{125, 75}));
        for (int i = 0; i < moves; ++i) {
            EXPECT_EQ(seen[i + 1].phase, TouchPhase::Moved);
            EXPECT_EQ(seen[i + 1].location, (i % 2 == 0 ? Vec2{650, 330} : Vec2{652, 330})) << i;
        }
        EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
        // Index 0 holds the touch down, so seen[moves] is the last move.
        EXPECT_EQ(seen.back().location, seen[moves].location);
    }
}

}  // namespace
