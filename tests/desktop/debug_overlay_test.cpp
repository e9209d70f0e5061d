/*
 * Checks the overlay that outlines named nodes and labels them, in three stages: scene nodes
 * become boxes in device pixels, boxes get label positions, and text is drawn with the bitmap
 * font. The first two stages are compared as plain rectangles and need no window. The font test
 * draws into memory through SDL's software renderer and compares the pixels.
 */
#include "desktop/debug_overlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/bitmap_font.h"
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
    // Its empty name must keep this child out of the result, although its parent is listed.
    parent->addChild(box("", {0, 0}, {10, 10}));
    root->addChild(parent);
    root->addChild(hidden);

    const auto boxes = desktop::namedNodeBoxes(*root, *view);
    ASSERT_EQ(boxes.size(), 3u) << "unnamed nodes are left out";
    EXPECT_EQ(boxes[0].name, "parent");
    // Design x 100 to 300 becomes pixels 50 to 150. The top edge, at design y 200, is 100 pixels
    // above the bottom, so it lies at 320 - 100 = 220 from the top.
    EXPECT_EQ(boxes[0].pixels, (engine::Rect{50, 220, 100, 50}));
    EXPECT_TRUE(boxes[0].shown);
    EXPECT_EQ(boxes[1].name, "hidden");
    EXPECT_FALSE(boxes[1].shown);
    EXPECT_EQ(boxes[2].name, "zone");
    // The zone's top is at design y 40 + 60 = 100, which is 50 pixels above the bottom edge.
    EXPECT_EQ(boxes[2].pixels, (engine::Rect{10, 320 - 50, 30, 30}));
    EXPECT_FALSE(boxes[2].shown) << "a hidden parent hides its children";
}

desktop::NamedBox named(const char* name, engine::Rect pixels, bool shown = true) {
    return {name, pixels, shown};
}

// The comparisons are strict, so labels that only touch along an edge do not count as overlapping;
// stacked labels may sit directly against each other.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

TEST(DebugOverlay, LabelsOfNestedNodesThatShareACornerStackInsteadOfOverlapping) {
    // Three boxes share a rectangle and a fourth its corner, which forces stacking. The last two
    // reach past the left, top and right edges, so their labels have to be moved back into the
    // picture.
    const std::vector<desktop::NamedBox> boxes = {named("hiddenPanel", {100, 100, 300, 200}, false),
                                                  named("scene", {100, 100, 300, 200}),
                                                  named("layer", {100, 100, 300, 200}),
                                                  named("playBtn", {100, 100, 80, 40}),
                                                  named("offTopLeft", {-50, -20, 100, 100}),
                                                  named("farRight", {950, 300, 100, 20})};
    const auto labels = desktop::placeLabels(boxes, {960, 640});
    ASSERT_EQ(labels.size(), boxes.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i].size, desktop::labelSize(boxes[i].name)) << boxes[i].name;
        EXPECT_GE(labels[i].minX(), 0) << boxes[i].name;
        EXPECT_GE(labels[i].minY(), 0) << boxes[i].name;
        EXPECT_LE(labels[i].maxX(), 960) << boxes[i].name;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(overlap(labels[i], labels[j])) << boxes[i].name << " over " << boxes[j].name;
    }
    // Label 1 and not label 0: "hiddenPanel" comes first in the list but is not shown, so "scene"
    // gets the place one pixel inside the corner.
    EXPECT_EQ(labels[1].origin, (engine::Vec2{101, 101})) << "the first shown name takes the corner";
    EXPECT_GT(labels[0].minY(), labels[3].minY()) << "hidden names stack below the shown ones";
}

// Each character drawn alone into a picture of its own, as the pixels lit.
std::vector<Uint32> drawn(std::string_view text) {
    const int width = desktop::textWidth(text, 1) + 2;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, desktop::kGlyphHeight, 32, SDL_PIXELFORMAT_RGBA8888),
        &SDL_FreeSurface);
    // Declared after the surface so that it is destroyed first: the renderer draws into the
    // surface's memory.
    std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
    SDL_SetRenderDrawColor(renderer.get(), 255, 255, 255, 255);
    desktop::drawText(renderer.get(), 0, 0, text, 1);
    // Makes SDL carry out any drawing it still holds in a batch before the pixels are read.
    SDL_RenderPresent(renderer.get());
    const auto* pixels = static_cast<const Uint32*>(surface->pixels);
    // `pitch` counts bytes and a pixel takes four, hence the division. The pixels are copied
    // before the surface is freed.
    return {pixels, pixels + surface->pitch / 4 * surface->h};
}

TEST(BitmapFont, EveryPrintableCharacterHasAGlyphOfItsOwnSoNamesShowAsSpelled) {
    std::set<std::vector<Uint32>> glyphs;
    // Codes 33 to 126. The space is left out because it serves as the blank picture the others
    // must differ from.
    for (char c = '!'; c <= '~'; ++c) {
        const auto pixels = drawn(std::string(1, c));
        EXPECT_NE(pixels, drawn(" ")) << c << " lights nothing";
        EXPECT_TRUE(glyphs.insert(pixels).second) << c << " looks like another character";
    }
    EXPECT_NE(drawn("playBtn"), drawn("PLAYBTN"));
    // The two bytes are one accented letter in UTF-8, and each gets a '?' of its own.
    EXPECT_EQ(drawn("\xC3\xA9"), drawn("??")) << "bytes beyond ASCII show as '?'";
}

}  // namespace
