/*
 * Checks the debug overlay of a running level in two ways. One paints it into an offscreen surface
 * and counts the pixels that are no longer black; the other asks for the boxes and labels behind
 * it and compares their texts and places. Each level is first advanced to a moment where a known
 * drag or tap is armed, since the boxes depend on the state of the scene.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "desktop/debug_overlay.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/scene/layer.h"
#include "tests/game/level_fixture.h"

namespace {

using gametest::LevelFixture;

// The strict comparisons let boxes touch: spans 0 to 10 and 10 to 20 share an edge but do not
// overlap.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The F1 overlay of a running level, drawn offscreen as the window draws it.
class Overlay : public LevelFixture {
protected:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;

    // The pixels the mode's overlay lit on a black screen.
    std::size_t litBy(desktop::OverlayMode mode) const {
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA8888),
            &SDL_FreeSurface);
        // Declared after the surface it draws into, so it is destroyed first; the other order
        // would free the surface under a live renderer.
        std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
            SDL_CreateSoftwareRenderer(surface.get()), &SDL_DestroyRenderer);
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
        SDL_RenderClear(renderer.get());
        desktop::paintDebugOverlay(renderer.get(), mode, scene(), view());
        SDL_RenderPresent(renderer.get());
        const auto* pixels = static_cast<const Uint32*>(surface->pixels);
        // Packed in the surface's own format, so that it can be compared with the raw pixel values
        // directly.
        const Uint32 black = SDL_MapRGBA(surface->format, 0, 0, 0, 255);
        // The pitch is in bytes and a pixel takes four: a pitch of 3840 gives 960 pixels a row,
        // times 640 rows.
        return static_cast<std::size_t>(std::count_if(pixels, pixels + surface->pitch / 4 * surface->h,
                                                      [black](Uint32 p) { return p != black; }));
    }
    static void expectNoLabelsOverlap(const std::vector<desktop::NamedBox>& boxes) {
        const auto labels = desktop::placeLabels(boxes, {kWidth, kHeight});
        // With j below i every pair is compared once and no label with itself; labels and boxes
        // share their index.
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlap(labels[i], labels[j])) << boxes[i].name << " over " << boxes[j].name;
    }
    const engine::Node& scene() const { return *engine::Director::get().runningScene(); }
    const engine::View& view() const { return *engine::Director::get().view(); }
};

TEST_F(Overlay, F1GoesFromOffToWhatIsAcceptedToEveryNameAndBackToOff) {
    using desktop::OverlayMode;
    EXPECT_EQ(desktop::nextOverlayMode(OverlayMode::Off), OverlayMode::Accepted);
    EXPECT_EQ(desktop::nextOverlayMode(OverlayMode::Accepted), OverlayMode::Named);
    EXPECT_EQ(desktop::nextOverlayMode(OverlayMode::Named), OverlayMode::Off);
}

TEST_F(Overlay, EachModeDrawsItsOwnLabelsWithNoTwoOverlapping) {
    openLevel(0, "GamePlaySceneFirst");
    advanceTo(5.1);
    // Off must leave the screen black, which also shows that the pixels counted later come from
    // the overlay and not from the level.
    EXPECT_EQ(litBy(desktop::OverlayMode::Off), 0u);

    const auto armed = desktop::armedBoxes(desktop::armedTargetsOf(scene()), view());
    // Ends the test here if nothing is armed, because the lines below read the first element.
    ASSERT_EQ(armed.size(), 1u);
    EXPECT_EQ(armed[0].label, "drag btn0 to dummy0");
    ASSERT_TRUE(armed[0].zone.has_value()) << "the arrow's end";
    EXPECT_TRUE(armed[0].now);
    const std::size_t accepted = litBy(desktop::OverlayMode::Accepted);
    EXPECT_GT(accepted, 0u);

    const auto named = desktop::namedNodeBoxes(scene(), view());
    EXPECT_GT(named.size(), armed.size());
    expectNoLabelsOverlap(named);
    EXPECT_GT(litBy(desktop::OverlayMode::Named), accepted) << "every name is more than what is armed";
}

TEST_F(Overlay, ANameTwoNodesShareIsWrittenAsThePathThatReachesEach) {
    openLevel(1, "GamePlaySceneScond");
    advanceTo(1.1);
    const auto named = desktop::namedNodeBoxes(scene(), view());
    std::vector<std::string> dummies;
    // Matches any name that contains dummy0, so the plain name and the one written as a path are
    // both collected.
    for (const auto& box : named)
        if (box.name.find("dummy0") != std::string::npos) dummies.push_back(box.name);
    ASSERT_EQ(dummies.size(), 2u);
    EXPECT_EQ(dummies[0], "dummy0 *") << "the one the name alone finds";
    EXPECT_EQ(dummies[1], "BoneJoiningBg/dummy0 *");
    expectNoLabelsOverlap(named);
}

// A drag's target that still waits is drawn apart from one that answers.
TEST_F(Overlay, ATapThatWaitsIsMarkedAsWaiting) {
    desktop::HostOptions options;
    options.settings = {{"Unlock2", true}};
    openLevel(2, "GamePlaySceneThird", std::move(options));
    advanceTo(6.1);
    // The drag is finished first because the tap on item0 belongs to the step that follows it.
    dragNode("btn0", "dummy0");
    advanceTo(7.2);
    ASSERT_TRUE(tap("item0"));
    const auto armed = desktop::armedBoxes(desktop::armedTargetsOf(scene()), view());
    ASSERT_EQ(armed.size(), 1u);
    // Only the start of the label is compared; what follows "in " is left open.
    EXPECT_EQ(armed[0].label.rfind("tap item0 in ", 0), 0u) << armed[0].label;
    EXPECT_FALSE(armed[0].now);
}

}  // namespace
