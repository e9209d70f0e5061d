#include "desktop/debug_overlay.h"

#include <gtest/gtest.h>

#include "engine/director/view.h"
#include "engine/scene/layer.h"

namespace {

std::shared_ptr<engine::Node> box(const char* name, engine::Vec2 position, engine::Size size) {
    auto node = engine::Node::create();
    node->setName(name);
    node->setPosition(position);
    node->setContentSize(size);
    return node;
}

TEST(DebugOverlay, OutlinesNamedNodesInDevicePixels) {
    // 480x320 pixels: every design point is half a pixel; rows grow downwards.
    auto view = engine::View::create("test", {480, 320});
    view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
    auto root = engine::Node::create();
    auto parent = box("parent", {100, 100}, {200, 100});
    auto hidden = box("hidden", {0, 0}, {960, 640});
    hidden->setVisible(false);
    hidden->addChild(box("zone", {20, 40}, {60, 60}));
    parent->addChild(box("", {0, 0}, {10, 10}));
    root->addChild(parent);
    root->addChild(hidden);

    const auto boxes = desktop::namedNodeBoxes(*root, *view);
    ASSERT_EQ(boxes.size(), 3u) << "unnamed nodes are left out";
    EXPECT_EQ(boxes[0].name, "parent");
    EXPECT_EQ(boxes[0].pixels, (engine::Rect{50, 220, 100, 50}));
    EXPECT_TRUE(boxes[0].shown);
    EXPECT_EQ(boxes[1].name, "hidden");
    EXPECT_FALSE(boxes[1].shown);
    EXPECT_EQ(boxes[2].name, "zone");
    EXPECT_EQ(boxes[2].pixels, (engine::Rect{10, 320 - 50, 30, 30}));
    EXPECT_FALSE(boxes[2].shown) << "a hidden parent hides its children";
}

}  // namespace
