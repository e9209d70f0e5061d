/*
 * Checks which draw commands a node tree yields, in what order and with what vertices. Marker
 * nodes write their id into their vertices, collectDrawList walks a tree and lets its nodes draw
 * into a DrawList, and idsOf reads the ids back, so a whole drawing order compares as one vector
 * of ints. The quad and clear cases need no tree and fill a list directly.
 */
#include "engine/render/draw_list.h"

#include <cmath>
#include <vector>

#include "engine/scene/node.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::AffineTransform;
using engine::DrawCommand;
using engine::DrawList;
using engine::Node;

// Draws one triangle whose red channel carries its id, at its own origin.
class Marker : public Node {
public:
    explicit Marker(std::uint8_t id) : id_(id) {}
    static std::shared_ptr<Marker> make(std::uint8_t id) { return std::make_shared<Marker>(id); }
    void draw(DrawList& list, const AffineTransform& world) const override {
        DrawCommand command;
        // All three corners are the node's own origin carried through the world transform, so any
        // vertex's position tells where the node was placed.
        const engine::Vertex corner{world.apply(engine::Vec2{0, 0}), id_, 0, 0, 255, 0, 0};
        command.vertices = {corner, corner, corner};
        list.add(std::move(command));
    }

private:
    std::uint8_t id_;
};

// Reads the first vertex of each command, so no command in the list may be empty.
std::vector<int> idsOf(DrawList& list) {
    std::vector<int> ids;
    for (const auto& command : list.commands()) ids.push_back(command.vertices.front().r);
    return ids;
}

class DrawListTest : public testsupport::HeadlessEngine {};

// Children with a negative z come before their parent, those at zero or above after it, and the
// rule repeats inside each subtree. Under root 1, node 3 (z -1) goes first, then 1, then the
// subtree of 4 (z 0) as 5, 4, 6, then 2 (z 1).
TEST_F(DrawListTest, WalksBehindChildrenThenTheNodeThenTheRest) {
    auto root = Marker::make(1);
    root->addChild(Marker::make(2), 1);
    root->addChild(Marker::make(3), -1);
    auto middle = Marker::make(4);
    middle->addChild(Marker::make(5), -2);
    middle->addChild(Marker::make(6), 0);
    root->addChild(middle, 0);

    DrawList list;
    engine::collectDrawList(*root, list);
    EXPECT_EQ(idsOf(list), (std::vector<int>{3, 1, 5, 4, 6, 2}));
}

TEST_F(DrawListTest, InvisibleSubtreeIsSkippedWhole) {
    auto root = Marker::make(1);
    auto hidden = Marker::make(2);
    // Node 3 is never hidden itself; it drops out only because its parent is invisible.
    hidden->addChild(Marker::make(3));
    hidden->setVisible(false);
    root->addChild(hidden);
    root->addChild(Marker::make(4));

    DrawList list;
    engine::collectDrawList(*root, list);
    EXPECT_EQ(idsOf(list), (std::vector<int>{1, 4}));
}

// Plain tree order is 1, 2, 4, 3, 5 with global z 0, 5, 0, -1, 5. Sorting by z while keeping ties
// in that order gives 3, then 1 and 4, then 2 and 5.
TEST_F(DrawListTest, GlobalZOrderSortsAcrossTheTreeTiesInTreeOrder) {
    auto root = Marker::make(1);
    auto front = Marker::make(2);
    front->setGlobalZOrder(5);
    auto back = Marker::make(3);
    back->setGlobalZOrder(-1);
    auto frontChild = Marker::make(4);  // does not inherit its parent's global z
    front->addChild(frontChild);
    root->addChild(front);
    root->addChild(back);
    auto alsoFront = Marker::make(5);
    alsoFront->setGlobalZOrder(5);
    root->addChild(alsoFront);

    DrawList list;
    engine::collectDrawList(*root, list);
    EXPECT_EQ(idsOf(list), (std::vector<int>{3, 1, 4, 2, 5}));
    EXPECT_FLOAT_EQ(list.commands().back().globalZ, 5);
}

TEST_F(DrawListTest, EachNodeDrawsWithItsWorldTransform) {
    auto outer = Node::create();
    outer->setPosition(100, 0);
    auto holder = Marker::make(1);
    outer->addChild(holder);
    holder->setPosition(10, 20);
    holder->setScale(2);
    auto inner = Marker::make(2);
    inner->setPosition(5, 5);
    holder->addChild(inner);

    DrawList list;
    engine::collectDrawList(*holder, list);  // a subtree keeps its ancestors' placement
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].vertices[0].position, (engine::Vec2{110, 20}));
    // The holder's scale of 2 also stretches its child's offset: 110 + 2 * 5 = 120 and 20 + 2 * 5
    // = 30.
    EXPECT_EQ(list.commands()[1].vertices[0].position, (engine::Vec2{120, 30}));
}

TEST_F(DrawListTest, QuadIsTwoTrianglesCoveringTheRectangle) {
    DrawList list;
    list.addQuad(nullptr, {0, 0, 4, 2}, {0, 0, 1, 1}, AffineTransform::translation(1, 1), {10, 20, 30}, 40);
    ASSERT_EQ(list.commands().size(), 1u);
    const auto& vertices = list.commands().front().vertices;
    ASSERT_EQ(vertices.size(), 6u);
    double twiceArea = 0;
    for (std::size_t i = 0; i < 6; i += 3) {
        const auto& p = vertices[i].position;
        const auto& q = vertices[i + 1].position;
        const auto& r = vertices[i + 2].position;
        // The cross product of two edges is twice the triangle's area, and abs lets either winding
        // pass. Each half of the 4 by 2 rectangle adds 8, hence 16 in the end.
        twiceArea += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    }
    EXPECT_DOUBLE_EQ(twiceArea, 2 * 8);
    for (const auto& v : vertices) {
        // The translation by (1, 1) moves x from 0..4 to 1..5 and y from 0..2 to 1..3.
        EXPECT_TRUE(v.position.x == 1 || v.position.x == 5);
        EXPECT_TRUE(v.position.y == 1 || v.position.y == 3);
        EXPECT_EQ(v.a, 40);
        EXPECT_EQ(v.g, 20);
    }
}

TEST_F(DrawListTest, ClearStartsAFreshFrame) {
    DrawList list;
    // Set before the first quad so that clear has a changed z to undo; the quad added afterwards
    // must be back at global z 0 and order 0.
    list.setCurrentGlobalZ(3);
    list.addQuad(nullptr, {0, 0, 1, 1}, {0, 0, 1, 1}, AffineTransform::identity(), {}, 255);
    list.clear();
    list.addQuad(nullptr, {0, 0, 1, 1}, {0, 0, 1, 1}, AffineTransform::identity(), {}, 255);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_FLOAT_EQ(list.commands().front().globalZ, 0);
    EXPECT_EQ(list.commands().front().order, 0u);
}

// A list keeps the vertex storage of the frame it cleared; what the next
// frame adds must carry nothing of it.
TEST_F(DrawListTest, AQuadAfterClearHasOnlyItsOwnCorners) {
    DrawList list;
    DrawCommand longer;
    // Nine vertices are more than the six of a quad, so any left behind would show in the size,
    // and their position 7 and alpha 4 match none of the values expected below.
    longer.vertices.assign(9, engine::Vertex{{7, 7}, 1, 2, 3, 4, 0, 0});
    list.add(std::move(longer));
    list.addQuad(nullptr, {0, 0, 9, 9}, {0, 0, 1, 1}, AffineTransform::identity(), {}, 255);
    list.clear();
    // Two quads, because the cleared frame held two commands and each one's storage may be used
    // again.
    for (int quad = 0; quad < 2; ++quad)
        list.addQuad(nullptr, {0, 0, 4, 2}, {0, 0, 1, 1}, AffineTransform::translation(1, 1), {10, 20, 30}, 40);
    ASSERT_EQ(list.commands().size(), 2u);
    for (const auto& command : list.commands()) {
        ASSERT_EQ(command.vertices.size(), 6u);
        for (const auto& v : command.vertices) {
            EXPECT_TRUE(v.position.x == 1 || v.position.x == 5);
            EXPECT_TRUE(v.position.y == 1 || v.position.y == 3);
            EXPECT_EQ(v.a, 40);
        }
    }
}

}  // namespace
