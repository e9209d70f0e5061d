/*
 * Checks the engine's 2D geometry from the bottom up: rectangles, then affine maps, then node
 * bounding boxes and conversions through a chain of parents. The node tests are mostly tables: a
 * NodeSetup is turned into a node by makeNode, and the result is compared through expectNear. The
 * expected numbers rest on y pointing up, positive angles turning clockwise, and anchors given as
 * fractions of a node's size.
 */
#include <cctype>
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/scene/layer.h"
#include "engine/scene/node.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// An absolute margin. Rotations go through float sines and cosines and seldom land on exact
// values, and some expected numbers, such as 2.8284, are rounded themselves.
constexpr float kTolerance = 1e-3f;

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectNear(const Rect& actual, const Rect& expected) {
    expectNear(actual.origin, expected.origin);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

// The range is closed at both ends: this rectangle spans 10..40 by 20..60, and its far corner (40,
// 60) still belongs to it.
TEST(RectTest, EdgesCountAsInside) {
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.containsPoint({10, 20}));
    EXPECT_TRUE(r.containsPoint({40, 60}));
    EXPECT_TRUE(r.containsPoint({25, 40}));
    EXPECT_FALSE(r.containsPoint({9.9f, 30}));
    EXPECT_FALSE(r.containsPoint({25, 60.1f}));
}

TEST(RectTest, IntersectsWhenOverlappingOrTouching) {
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.intersectsRect({5, 5, 10, 10}));
    EXPECT_TRUE(r.intersectsRect({2, 2, 1, 1}));      // inside
    EXPECT_TRUE(r.intersectsRect({-5, -5, 20, 20}));  // around
    EXPECT_TRUE(r.intersectsRect({10, 0, 5, 5}));     // shared edge
    EXPECT_FALSE(r.intersectsRect({10.5f, 0, 5, 5}));
    // This one spans -6..-1 in y and so ends one unit below r.
    EXPECT_FALSE(r.intersectsRect({0, -6, 5, 5}));
}

TEST(AffineTransformTest, RotationTurnsClockwiseWithYUp) {
    const auto quarter = AffineTransform::rotation(90);
    expectNear(quarter.apply(Vec2{0, 1}), {1, 0});   // up turns to the right
    expectNear(quarter.apply(Vec2{1, 0}), {0, -1});  // right turns down
    expectNear(AffineTransform::rotation(-90).apply(Vec2{0, 1}), {-1, 0});
}

TEST(AffineTransformTest, ProductAppliesTheRightFactorFirst) {
    // The origin is moved to (1, 1) and then scaled to (2, 3). With the factors swapped, scaling
    // leaves the origin alone and only the move shows, giving (1, 1).
    const auto moveThenScale = AffineTransform::scaling(2, 3) * AffineTransform::translation(1, 1);
    expectNear(moveThenScale.apply(Vec2{0, 0}), {2, 3});
    const auto scaleThenMove = AffineTransform::translation(1, 1) * AffineTransform::scaling(2, 3);
    expectNear(scaleThenMove.apply(Vec2{0, 0}), {1, 1});
}

TEST(AffineTransformTest, InverseUndoesAMixedMap) {
    const auto map = AffineTransform::translation(30, -7) * AffineTransform::rotation(33) *
                     AffineTransform::scaling(2, 0.5f);
    // The origin alone would only prove that the translation is undone; the other points also
    // exercise the rotation and the uneven scale.
    for (const Vec2 p : {Vec2{0, 0}, Vec2{12, -4}, Vec2{-300, 77}})
        expectNear(map.inverse().apply(map.apply(p)), p);
}

TEST(AffineTransformTest, SingularMapHasNoPointToHit) {
    // Scaling x by 0 folds the plane onto a line, so no true inverse exists. The result carries
    // NaN, and since comparisons with NaN are false, even a huge rectangle does not contain the
    // point. A node scaled to nothing thus cannot be hit.
    const auto flat = AffineTransform::scaling(0, 1).inverse();
    const Vec2 p = flat.apply(Vec2{5, 5});
    EXPECT_TRUE(std::isnan(p.x));
    EXPECT_FALSE(Rect(-1e6f, -1e6f, 2e6f, 2e6f).containsPoint(p));
}

TEST(AffineTransformTest, MappedRectIsTheAxisAlignedBounds) {
    // The corners of the square land on (0, 0), (1.414, -1.414), (2.828, 0) and (1.414, 1.414).
    // Their bounds start at y = -1.414 and are 2.828 wide and high.
    expectNear(AffineTransform::rotation(45).apply(Rect{0, 0, 2, 2}), {0, -1.4142f, 2.8284f, 2.8284f});
}

// How one node of a chain is set up; the chain runs from the root down.
struct NodeSetup {
    Vec2 position;
    Vec2 anchor;
    Size size;
    Vec2 scale{1, 1};
    float rotation = 0;
    // When set, position places the lower left corner instead of the anchor point. The anchor
    // still serves as the pivot for scaling and rotation.
    bool ignoresAnchor = false;
};

// The setup is filled by position in the tables below, so the order of its fields matters; scale,
// rotation and the flag may be left off.
std::shared_ptr<Node> makeNode(const NodeSetup& setup) {
    auto node = Node::create();
    node->setPosition(setup.position);
    node->setAnchorPoint(setup.anchor);
    node->setContentSize(setup.size);
    node->setScale(setup.scale.x, setup.scale.y);
    node->setRotation(setup.rotation);
    node->setIgnoresAnchorForPosition(setup.ignoresAnchor);
    return node;
}

class NodeGeometryTest : public testsupport::HeadlessEngine {};

struct BoundingBoxCase {
    const char* what;
    NodeSetup node;
    Rect expected;
};

TEST_F(NodeGeometryTest, BoundingBoxInTheParentsSpace) {
    // Without the flag, the corner is the position minus anchor times scaled size: for "scaled
    // about its anchor", 100 - 0.5 * 80 = 60. With it, the pivot is found first: "layer squeezed
    // about its middle" keeps its centre 320 above y = 20, and half the scaled height of 320 puts
    // the bottom at 20 + 320 - 160 = 180.
    const BoundingBoxCase cases[] = {
        {"plain", {{100, 50}, {0, 0}, {40, 20}}, {100, 50, 40, 20}},
        {"anchored at its middle", {{100, 50}, {0.5f, 0.5f}, {40, 20}}, {80, 40, 40, 20}},
        {"anchored at its top right", {{100, 50}, {1, 1}, {40, 20}}, {60, 30, 40, 20}},
        {"scaled about its anchor", {{100, 50}, {0.5f, 0.5f}, {40, 20}, {2, 2}}, {60, 30, 80, 40}},
        {"mirrored", {{100, 50}, {0, 0}, {40, 20}, {-1, 1}}, {60, 50, 40, 20}},
        {"zero scale", {{100, 50}, {0.5f, 0.5f}, {40, 20}, {0, 0}}, {100, 50, 0, 0}},
        {"turned a quarter clockwise", {{0, 0}, {0, 0}, {40, 20}, {1, 1}, 90}, {0, -40, 20, 40}},
        {"turned about its middle", {{100, 50}, {0.5f, 0.5f}, {40, 20}, {1, 1}, 90}, {90, 30, 20, 40}},
        {"turned and scaled", {{0, 0}, {0, 0}, {10, 10}, {2, 1}, 180}, {-20, -10, 20, 10}},
        {"layer: corner at its position",
         {{10, 20}, {0.5f, 0.5f}, {960, 640}, {1, 1}, 0, true},
         {10, 20, 960, 640}},
        {"layer squeezed about its middle",
         {{10, 20}, {0.5f, 0.5f}, {960, 640}, {1, 0.5f}, 0, true},
         {10, 180, 960, 320}},
        {"layer squeezed towards the bottom",
         {{0, 0}, {0, 0}, {960, 640}, {1, 0.875f}, 0, true},
         {0, 0, 960, 560}},
        {"layer turned about its middle",
         {{0, 0}, {0.5f, 0.5f}, {960, 640}, {1, 1}, 90, true},
         {160, -160, 640, 960}},
    };
    for (const auto& c : cases) {
        // A failure inside expectNear is reported at the helper's own line, so the trace is what
        // names the case.
        SCOPED_TRACE(c.what);
        expectNear(makeNode(c.node)->boundingBox(), c.expected);
    }
}

struct ConversionCase {
    const char* what;
    std::vector<NodeSetup> chain;  // root first; the point lives in the last
    Vec2 local;
    Vec2 world;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter;
// otherwise it would dump the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) {
    *os << c.what;
}

class NodeConversionTest : public testsupport::HeadlessEngine,
                           public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(NodeConversionTest, PointsConvertBothWays) {
    const ConversionCase& c = GetParam();
    // The vector holds a reference to each node, root included, so the whole chain stays alive
    // while the innermost one walks up its parents.
    std::vector<std::shared_ptr<Node>> chain;
    for (const auto& setup : c.chain) {
        chain.push_back(makeNode(setup));
        if (chain.size() > 1) chain[chain.size() - 2]->addChild(chain.back());
    }
    const Node& innermost = *chain.back();
    // The same pair of points is checked in both directions, so the chains in the table must be
    // invertible: a zero scale would have no way back.
    expectNear(innermost.convertToWorldSpace(c.local), c.world);
    expectNear(innermost.convertToNodeSpace(c.world), c.local);
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique. "moved parent" becomes "moved_parent". The cast is needed because std::isalnum is
// undefined for negative char values.
std::string nameOfCase(const ::testing::TestParamInfo<ConversionCase>& test) {
    std::string name = test.param.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// A full-size layer at the origin, unscaled and unturned. As it ignores its anchor for position,
// it maps points to themselves, so the chains under it start from plain world coordinates.
const NodeSetup kScreen{{0, 0}, {0.5f, 0.5f}, {960, 640}, {1, 1}, 0, true};

// Points are worked out from the innermost node upwards. In "turned parent, anchored child" the
// local (5, 5) is the child's anchor, so it sits at (100, 0) in the parent. That is (50, -50) from
// the parent's pivot, which a clockwise quarter turn makes (-50, -50), and adding the pivot's
// place (480, 320) gives (430, 270).
INSTANTIATE_TEST_SUITE_P(
    Chains, NodeConversionTest,
    ::testing::Values(
        ConversionCase{"alone", {{{100, 50}, {0.5f, 0.5f}, {40, 20}}}, {0, 0}, {80, 40}},
        ConversionCase{"moved parent",
                       {kScreen, {{300, 200}, {0, 0}, {0, 0}}, {{10, 10}, {0, 0}, {4, 4}}},
                       {1, 2},
                       {311, 212}},
        ConversionCase{"scaled parent",
                       {kScreen, {{480, 320}, {0.5f, 0.5f}, {100, 100}, {2, 3}}, {{10, 10}, {0, 0}, {4, 4}}},
                       {0, 0},
                       {400, 200}},
        ConversionCase{
            "turned parent, anchored child",
            {kScreen, {{480, 320}, {0.5f, 0.5f}, {100, 100}, {1, 1}, 90}, {{100, 0}, {0.5f, 0.5f}, {10, 10}}},
            {5, 5},
            {430, 270}},
        ConversionCase{"squeezed layer, turned node",
                       {kScreen,
                        {{0, 0}, {0, 0}, {960, 640}, {1, 0.5f}, 0, true},
                        {{480, 320}, {0.5f, 0.5f}, {100, 100}, {1, 1}, 90},
                        {{100, 0}, {0, 0}, {10, 10}}},
                       {10, 10},
                       {440, 130}},
        ConversionCase{"moved root counts too",
                       {{{50, 60}, {0.5f, 0.5f}, {960, 640}, {1, 1}, 0, true}, {{10, 0}, {0, 0}, {1, 1}}},
                       {0, 0},
                       {60, 60}},
        ConversionCase{
            "mirrored and turned",
            {kScreen, {{200, 200}, {0, 0}, {0, 0}, {-1, 1}, 0}, {{0, 0}, {0, 0}, {10, 10}, {1, 1}, 90}},
            {0, 10},
            {190, 200}}),
    nameOfCase);

TEST_F(NodeGeometryTest, TouchTestThroughAScaledParentUsesTheNodesOwnSpace) {
    // A touch in world space hits a button inside a squeezed, moved container.
    auto container = makeNode({{100, 100}, {0, 0}, {200, 200}, {0.5f, 0.5f}});
    auto button = makeNode({{100, 100}, {0.5f, 0.5f}, {40, 40}});
    container->addChild(button);
    // The area starts at (0, 0) because node space is measured from the node's own corner,
    // whatever its anchor. The button's corner is at 80 in the container, hence at 100 + 80 * 0.5
    // = 140 in the world: 141 converts to 2 and is inside, 139 converts to -2 and is not.
    const Rect ownArea{0, 0, 40, 40};
    EXPECT_TRUE(ownArea.containsPoint(button->convertToNodeSpace({150, 150})));  // its middle
    EXPECT_TRUE(ownArea.containsPoint(button->convertToNodeSpace({141, 141})));
    EXPECT_FALSE(ownArea.containsPoint(button->convertToNodeSpace({139, 150})));
}

TEST_F(NodeGeometryTest, DetachedNodeConvertsWithItsOwnTransformOnly) {
    auto parent = makeNode({{300, 300}, {0, 0}, {0, 0}});
    auto child = makeNode({{10, 10}, {0, 0}, {5, 5}});
    parent->addChild(child);
    // The local pointer keeps the child alive after it leaves its parent. A stale link to the
    // parent would give (310, 310) instead of (10, 10).
    child->removeFromParent();
    expectNear(child->convertToWorldSpace({0, 0}), {10, 10});
}

}  // namespace
