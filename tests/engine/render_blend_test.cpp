/*
 * Covers blending from both ends. One half really renders two overlapping squares off screen and
 * reads back a pixel, to see what each blend mode does with colour and opacity. The other half
 * loads a particle configuration, swaps in a pair of blend factors and checks which mode the
 * system's draw commands carry, without rendering them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "engine/director/director.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/scene/particle_system.h"
#include "tests/support/running_scene.h"

namespace {

using engine::BlendMode;

// A 4 x 4 texture of one opaque colour, 16 pixels of 4 bytes. Being uniform, it gives the same
// colour wherever it is sampled, so filtering cannot affect the result.
std::shared_ptr<engine::Texture> plain(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto texture = std::make_shared<engine::Texture>();
    texture->path = "plain";
    texture->width = 4;
    texture->height = 4;
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < 16; ++k) bytes.insert(bytes.end(), {r, g, b, 255});
    texture->rgba = engine::PixelBytes::copyOf(bytes);
    return texture;
}

struct BlendCase {
    const char* what;
    BlendMode blend;
    std::uint8_t opacity;
    // Plain ints rather than bytes, which a failure message would print as characters.
    int r, g, b;  // over a red square
};
void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.what;
}

class BlendedQuad : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendedQuad, CombinesWithWhatIsBelow) {
    const BlendCase& c = GetParam();
    const engine::Rect square(0, 0, 10, 10);
    const engine::Rect whole(0, 0, 1, 1);
    const auto identity = engine::AffineTransform::identity();
    engine::DrawList list;
    // Quads are drawn in the order they are added: red lies below, and the second one is blended
    // over it. Both fill the whole 10 x 10 target.
    list.addQuad(plain(255, 0, 0), square, whole, identity, {255, 255, 255}, 255);
    list.addQuad(plain(0, 100, 200), square, whole, identity, {255, 255, 255}, c.opacity, c.blend);
    auto renderer = engine::createOffscreenRenderer(10, 10);
    ASSERT_NE(renderer, nullptr);
    renderer->draw(list, 1, 1);
    const engine::Image image = renderer->readPixels();
    ASSERT_EQ(image.width, 10);
    // The pixel at column 5, row 5, well away from the edges: (5 * 10 + 5) * 4 = byte 220.
    const std::uint8_t* p = &image.rgba[(5 * 10 + 5) * 4];
    // A margin of 2 on each channel leaves room for rounding in the blend.
    EXPECT_NEAR(p[0], c.r, 2);
    EXPECT_NEAR(p[1], c.g, 2);
    EXPECT_NEAR(p[2], c.b, 2);
}

// Additive sums the channels: red 255 + 0, green 0 + 100, blue 0 + 200. At opacity 128 the upper
// colour is scaled by 128 / 255 first, so 100 gives about 50 and 200 about 100, while the red
// below keeps its full 255.
INSTANTIATE_TEST_SUITE_P(Modes, BlendedQuad,
                         ::testing::Values(BlendCase{"normal covers", BlendMode::Normal, 255, 0, 100, 200},
                                           BlendCase{"additive adds", BlendMode::Additive, 255, 255, 100,
                                                     200},
                                           BlendCase{"additive adds what its opacity lets through",
                                                     BlendMode::Additive, 128, 255, 50, 100}));

struct BlendFactors {
    int source, destination;
    BlendMode expected;
};
void PrintTo(const BlendFactors& f, std::ostream* os) {
    *os << f.source << "/" << f.destination;
}

// The running scene is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second test base.
class ParticleBlend : public testsupport::RunningScene, public ::testing::WithParamInterface<BlendFactors> {
protected:
    std::string resourceRoot() const override { return POCKET_TEST_DATA_DIR; }
};

TEST_P(ParticleBlend, FollowsTheFilesBlendFactors) {
    engine::ParticleConfig config;
    const auto text = director().files().readText("particles/gravity.plist");
    ASSERT_TRUE(text.has_value());
    ASSERT_TRUE(engine::parseParticleConfig(*text, config));
    // Set after the parse, which fills the config from the file. Everything else stays as the file
    // has it, so only the factors differ between cases.
    config.blendFuncSource = GetParam().source;
    config.blendFuncDestination = GetParam().destination;
    engine::ParticleSystem* system =
        addToScene(engine::ParticleSystem::create(config, "particles/gravity.plist"));
    // A few frames let the system emit. With no particles there would be no commands to look at.
    frames(10);
    ASSERT_GT(system->particleCount(), 0u);
    engine::DrawList list;
    system->draw(list, engine::AffineTransform::identity());
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(list.commands().empty());
    for (const auto& command : list.commands()) EXPECT_EQ(command.blend, GetParam().expected);
}

// In these pairs the destination decides: 1 gives Additive and 771 gives Normal, each with both
// sources, 770 and 1.
INSTANTIATE_TEST_SUITE_P(Factors, ParticleBlend,
                         ::testing::Values(BlendFactors{770, 1, BlendMode::Additive},
                                           BlendFactors{1, 1, BlendMode::Additive},
                                           BlendFactors{770, 771, BlendMode::Normal},
                                           BlendFactors{1, 771, BlendMode::Normal}));

}  // namespace
