/*
 * Checks the path from a node tree to pixels, and from pixels to a PNG file. Small scenes of
 * two-coloured pictures are turned into a draw list, drawn offscreen and probed at chosen pixels,
 * which covers anchors, rotation, blending, tint, draw order, uneven frame scales and extreme
 * sizes. Other tests read a texture's backendHandle after a draw to learn whether the picture was
 * uploaded at all. The last ones write PNG files directly or through the director's screen
 * capture, which works only once a frame has been advanced, and decode them again.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "tests/support/headless_engine.h"

namespace {

using engine::Color3;

// Wider than the bytes they stand for, but picture() casts each value to a byte, so keep them
// within 0 to 255.
struct Rgb {
    int r, g, b;
};

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// A picture whose top half is `top` and bottom half `bottom`, so a flip
// or a wrong rotation shows.
std::shared_ptr<engine::Texture> picture(int width, int height, Rgb top, Rgb bottom) {
    auto texture = std::make_shared<engine::Texture>();
    texture->path = "test-picture";
    texture->width = width;
    texture->height = height;
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        // Row 0 is the top of the picture. With a height of 20, rows 0 to 9 take the top colour
        // and 10 to 19 the bottom one; an odd middle row goes to the bottom.
        const Rgb c = y < height / 2 ? top : bottom;
        for (int x = 0; x < width; ++x)
            bytes.insert(bytes.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255});
    }
    texture->rgba = engine::PixelBytes::copyOf(bytes);
    return texture;
}

std::shared_ptr<engine::Sprite> sprite(std::shared_ptr<engine::Texture> texture) {
    auto s = engine::Sprite::create();
    s->setTexture(std::move(texture), "test-picture");
    return s;
}

// Centred on the frame at a scale no real scene uses.
std::shared_ptr<engine::Sprite> blownUp(std::shared_ptr<engine::Texture> texture, float scale,
                                        float degrees) {
    // A 100-texel picture at scale 1e5 is 10,000,000 pixels wide, and at 1e12 it is 1e14, far
    // beyond a 32-bit int. Centred on (480, 320), it still covers the whole 960x640 frame at any
    // angle, so each probe must be white.
    auto s = sprite(std::move(texture));
    s->setAnchorPoint({0.5f, 0.5f});
    s->setPosition(480, 320);
    s->setScale(scale);
    s->setRotation(degrees);
    return s;
}

class RenderBounds : public testsupport::HeadlessEngine {
protected:
    // The tree drawn 1:1 into a 960x640 frame, whose renderer (and with it
    // the pictures' uploads) lives until the next one.
    engine::Image drawnFrame(const engine::Node& root) {
        renderer_ = engine::createOffscreenRenderer(960, 640);
        if (!renderer_) return {};
        engine::DrawList list;
        engine::collectDrawList(root, list);
        renderer_->draw(list, 1, 1);
        return renderer_->readPixels();
    }

private:
    // Kept beyond drawnFrame() so that a test can read backendHandle as the draw left it.
    std::unique_ptr<engine::RenderBackend> renderer_;
};

// Returns copies of the three colour bytes, so it may be given a temporary image straight from
// readPixels(). Alpha is left out.
Rgb pixelAt(const engine::Image& image, int x, int y) {
    const auto* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

struct Probe {
    int x, y;  // device pixels, origin top-left
    Rgb expected;
};

// The corners and the centre of a 960x640 frame.
const std::vector<Probe> kWhiteEverywhere{
    {0, 0, kWhite}, {959, 0, kWhite}, {480, 320, kWhite}, {0, 639, kWhite}, {959, 639, kWhite}};

// build fills an empty root with the scene, and the probes say what the drawn frame must then
// show. Probes must lie inside frameWidth by frameHeight.
struct RenderCase {
    const char* what;
    int frameWidth, frameHeight;
    std::function<void(engine::Node& root)> build;
    std::vector<Probe> probes;
};
void PrintTo(const RenderCase& c, std::ostream* os) {
    *os << c.what;
}

// HeadlessEngine is already the fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam, which would bring a second fixture base.
class OffscreenRender : public testsupport::HeadlessEngine,
                        public ::testing::WithParamInterface<RenderCase> {};

TEST_P(OffscreenRender, DrawsTheExpectedPixels) {
    const RenderCase& c = GetParam();
    auto view = engine::View::create("test", {float(c.frameWidth), float(c.frameHeight)});
    // Exact fit scales each axis by itself, frame size over design size: a 480x320 frame gives 480
    // / 960 and 320 / 640, both 0.5. These factors go to draw() below.
    view->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
    auto root = engine::Node::create();
    c.build(*root);

    auto renderer = engine::createOffscreenRenderer(c.frameWidth, c.frameHeight);
    ASSERT_NE(renderer, nullptr);
    engine::DrawList list;
    engine::collectDrawList(*root, list);
    renderer->draw(list, view->scaleX(), view->scaleY());
    const engine::Image image = renderer->readPixels();
    ASSERT_EQ(image.width, c.frameWidth);
    ASSERT_EQ(image.height, c.frameHeight);
    for (const auto& probe : c.probes) {
        const Rgb got = pixelAt(image, probe.x, probe.y);
        // Two steps of slack allow for rounding in blending and tinting, while a wrong colour in
        // these scenes is off by far more.
        EXPECT_NEAR(got.r, probe.expected.r, 2) << c.what << " at " << probe.x << "," << probe.y;
        EXPECT_NEAR(got.g, probe.expected.g, 2) << c.what << " at " << probe.x << "," << probe.y;
        EXPECT_NEAR(got.b, probe.expected.b, 2) << c.what << " at " << probe.x << "," << probe.y;
    }
}

// Design 960x640, y up; pixels y down. Unless a case says otherwise a design
// point maps to the pixel (x, 640 - y).
INSTANTIATE_TEST_SUITE_P(
    Scenes, OffscreenRender,
    ::testing::Values(
        RenderCase{"position with the bottom-left anchor",
                   960,
                   640,
                   [](engine::Node& root) {
                       // Covers design 100 to 200 on both axes, which is pixel columns 100 to 200
                       // and rows 440 to 540. The black probes sit five pixels outside the left,
                       // bottom and top edges.
                       auto s = sprite(picture(100, 100, kWhite, kWhite));
                       s->setAnchorPoint({0, 0});
                       s->setPosition(100, 100);
                       root.addChild(s);
                   },
                   {{150, 490, kWhite}, {95, 490, kBlack}, {150, 545, kBlack}, {150, 435, kBlack}}},
        RenderCase{"centred anchor, picture the right way up",
                   960,
                   640,
                   [](engine::Node& root) {
                       // Centred on (100, 100), it spans rows 490 to 590 and changes from red to
                       // blue at row 540. Drawn upside down, the probes at 520 and 560 would swap
                       // colours.
                       auto s = sprite(picture(100, 100, kRed, kBlue));
                       s->setAnchorPoint({0.5f, 0.5f});
                       s->setPosition(100, 100);
                       root.addChild(s);
                   },
                   {{100, 520, kRed}, {100, 560, kBlue}, {45, 540, kBlack}, {155, 540, kBlack}}},
        RenderCase{
            "rotation is clockwise on screen",
            960,
            640,
            [](engine::Node& root) {
                // A 200x20 bar: its top row red, bottom row blue; a
                // quarter turn clockwise stands it up with red on the right.
                auto s = sprite(picture(200, 20, kRed, kBlue));
                // Upright, the bar spans columns 470 to 490 and rows 220 to 420, red from column
                // 480 on. A counterclockwise turn would swap the colours at 485 and 475. The probe
                // at (560, 320) lies where the bar would still be if it had not turned.
                s->setAnchorPoint({0.5f, 0.5f});
                s->setPosition(480, 320);
                s->setRotation(90);
                root.addChild(s);
            },
            {{485, 240, kRed}, {475, 240, kBlue}, {485, 400, kRed}, {560, 320, kBlack}, {480, 200, kBlack}}},
        RenderCase{"opacity blends over black",
                   960,
                   640,
                   [](engine::Node& root) {
                       auto s = sprite(picture(100, 100, kWhite, kWhite));
                       s->setAnchorPoint({0, 0});
                       s->setOpacity(128);
                       root.addChild(s);
                   },
                   {{50, 590, {128, 128, 128}}}},
        RenderCase{"tint multiplies the picture",
                   960,
                   640,
                   [](engine::Node& root) {
                       auto s = sprite(picture(100, 100, kWhite, {128, 255, 255}));
                       s->setAnchorPoint({0, 0});
                       // Each channel is multiplied and divided by 255. The white upper half takes
                       // the tint itself; the lower half gives 128 * 255 / 255 = 128, 255 * 0 = 0
                       // and 255 * 128 / 255 = 128.
                       s->setColor(Color3{255, 0, 128});
                       root.addChild(s);
                   },
                   {{50, 560, {255, 0, 128}}, {50, 620, {128, 0, 128}}}},
        RenderCase{"later siblings draw on top",
                   960,
                   640,
                   [](engine::Node& root) {
                       auto below = sprite(picture(100, 100, kRed, kRed));
                       auto above = sprite(picture(100, 100, kBlue, kBlue));
                       below->setAnchorPoint({0, 0});
                       above->setAnchorPoint({0, 0});
                       // The two overlap in columns 50 to 100, so the probe at 75 tells the order:
                       // blue there means the child added last was drawn last.
                       above->setPosition(50, 0);
                       root.addChild(below);
                       root.addChild(above);
                   },
                   {{25, 600, kRed}, {75, 600, kBlue}, {125, 600, kBlue}}},
        RenderCase{
            "exact fit halves a 480x320 frame",
            480,
            320,
            [](engine::Node& root) {
                auto s = sprite(picture(100, 100, kRed, kBlue));
                s->setAnchorPoint({0, 0});
                s->setPosition(100, 100);
                root.addChild(s);
            },
            // Design 100..200 maps to pixels x 50..100, rows 220..270.
            {{75, 230, kRed}, {75, 260, kBlue}, {45, 245, kBlack}, {105, 245, kBlack}, {75, 215, kBlack}}},
        RenderCase{"exact fit stretches x and y apart",
                   480,
                   960,
                   [](engine::Node& root) {
                       auto s = sprite(picture(100, 100, kWhite, kWhite));
                       s->setAnchorPoint({0, 0});
                       s->setPosition(100, 100);
                       root.addChild(s);
                   },
                   // x by 0.5: 50..100; y by 1.5: rows 960-300=660 .. 960-150=810.
                   {{75, 735, kWhite}, {75, 650, kBlack}, {75, 820, kBlack}, {105, 735, kBlack}}},
        // A damaged scene file's scale: the parts far off the frame must
        // cost nothing, and no coordinate may overflow on the way.
        RenderCase{
            "a picture blown up 100000 times", 960, 640,
            [](engine::Node& root) { root.addChild(blownUp(picture(100, 100, kWhite, kWhite), 1e5f, 0)); },
            kWhiteEverywhere},
        RenderCase{
            "a picture blown up 100000 times and turned", 960, 640,
            [](engine::Node& root) { root.addChild(blownUp(picture(100, 100, kWhite, kWhite), 1e5f, 30)); },
            kWhiteEverywhere},
        RenderCase{
            "a picture blown up 10^12 times and turned", 960, 640,
            [](engine::Node& root) { root.addChild(blownUp(picture(100, 100, kWhite, kWhite), 1e12f, 30)); },
            kWhiteEverywhere}));

// Two pairs drawn in child order: red under an opaque white picture at x 200, blue under a
// half-clear white one at x 700. A handle that is still null after the draw shows that the picture
// was skipped before its upload.
TEST_F(RenderBounds, OnlyAnOpaqueUprightPictureDrawnLaterHidesWhatItCovers) {
    const auto hidden = picture(100, 100, kRed, kRed);
    const auto behindClear = picture(100, 100, kBlue, kBlue);
    auto cover = picture(300, 300, kWhite, kWhite);
    cover->opaque = true;
    auto clear = picture(300, 300, kWhite, kWhite);
    auto root = engine::Node::create();
    for (const auto& [texture, x] : {std::pair{hidden, 200.0f}, std::pair{cover, 200.0f},
                                     std::pair{behindClear, 700.0f}, std::pair{clear, 700.0f}}) {
        auto s = sprite(texture);
        s->setPosition(x, 320);
        root->addChild(s);
    }
    // The last child is the sprite of clear, so this must follow the loop and the list must keep
    // its order.
    root->children().back()->setOpacity(128);
    const engine::Image image = drawnFrame(*root);
    EXPECT_EQ(hidden->backendHandle, nullptr);
    EXPECT_NE(behindClear->backendHandle, nullptr) << "half clear, the picture over it hides nothing";
    EXPECT_EQ(pixelAt(image, 200, 320).g, 255);
    // Red can come only from the white on top, 255 * 128 / 255 = 128. Blue is full in both
    // pictures, so the blend leaves it at 255, which shows that the one behind was drawn.
    EXPECT_EQ(pixelAt(image, 700, 320).r, 128);
    EXPECT_EQ(pixelAt(image, 700, 320).b, 255);
}

TEST_F(RenderBounds, APictureOffTheFrameIsNeitherUploadedNorDrawn) {
    const auto texture = picture(4, 4, kWhite, kWhite);
    auto root = engine::Node::create();
    // One texture serves four sprites: left of the frame, right of it, far above it and at no
    // place at all. NaN compares false with every number, so a test for being outside would let it
    // through where a test for being inside would not.
    for (const engine::Vec2 at : {engine::Vec2{-100, 300}, engine::Vec2{2000, 300}, engine::Vec2{480, 1e9f},
                                  engine::Vec2{std::nanf(""), 300}}) {
        auto s = sprite(texture);
        s->setPosition(at.x, at.y);
        root->addChild(s);
    }
    const engine::Image image = drawnFrame(*root);
    EXPECT_EQ(texture->backendHandle, nullptr);
    EXPECT_TRUE(
        std::all_of(image.rgba.begin(), image.rgba.end(), [](std::uint8_t c) { return c == 0 || c == 255; }));
    // One 255 for each pixel is its alpha. Had the white 4x4 picture been drawn whole, its 16
    // pixels would add 48 more.
    EXPECT_EQ(std::count(image.rgba.begin(), image.rgba.end(), 255), 960 * 640)
        << "only the frame's opaque alpha";
}

TEST(OffscreenRenderer, RefusesAnEmptyFrame) {
    EXPECT_EQ(engine::createOffscreenRenderer(0, 640), nullptr);
    EXPECT_EQ(engine::createOffscreenRenderer(960, -1), nullptr);
}

TEST(OffscreenRenderer, ReuploadsAPictureForANewRenderer) {
    // The picture outlives its first renderer, whose uploads die with it.
    auto texture = picture(10, 10, kRed, kRed);
    auto root = engine::Node::create();
    auto s = sprite(texture);
    s->setAnchorPoint({0, 0});
    root->addChild(s);
    for (int round = 0; round < 2; ++round) {
        // Made inside the loop, so the first renderer is gone before the second round starts with
        // the same texture and sprite.
        auto renderer = engine::createOffscreenRenderer(20, 20);
        ASSERT_NE(renderer, nullptr);
        engine::DrawList list;
        engine::collectDrawList(*root, list);
        renderer->draw(list, 1, 1);
        // The sprite fills columns 0 to 9 and rows 10 to 19 of the 20x20 frame, so (5, 15) is
        // inside it.
        const Rgb got = pixelAt(renderer->readPixels(), 5, 15);
        EXPECT_EQ(got.r, 255) << "round " << round;
        EXPECT_EQ(got.b, 0) << "round " << round;
    }
}

// Written in strips deflated on several threads: whatever the height,
// libpng reads the very pixels back.
TEST(PngWriter, WritesPixelsLibpngReadsBackExactly) {
    engine::WorkerPool helpers(3);
    // From a single pixel through one row, one column and odd sizes to a very tall, narrow
    // picture, so the cut into strips meets both extremes.
    const struct {
        int width, height;
    } sizes[] = {{1, 1}, {3, 1}, {1, 100}, {7, 333}, {960, 640}, {2, 4097}};
    const std::string path = (std::filesystem::temp_directory_path() / "pocket-strips.png").string();
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
        // Scatters the index into uneven but repeatable bytes, starting 0, 187, 119, so rows that
        // were lost or swapped would show. Alpha varies too, so colours multiplied by alpha on the
        // way would not come back equal.
        for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = std::uint8_t((i * 2654435761u) >> 13);
        ASSERT_TRUE(engine::writePng({width, height, engine::PixelBytes::copyOf(rgba)}, path, helpers));
        png_image image{};
        // libpng's simplified reader wants a zeroed struct with the version set before the first
        // call.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
        // The format must be chosen between begin and finish, and before PNG_IMAGE_SIZE, which
        // works the buffer size out from it.
        image.format = PNG_FORMAT_RGBA;
        std::vector<std::uint8_t> read(PNG_IMAGE_SIZE(image));
        // Stride 0 means tightly packed rows, the same layout as rgba, so the two vectors can be
        // compared whole.
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, read.data(), 0, nullptr)) << image.message;
        EXPECT_EQ(int(image.width), width);
        EXPECT_EQ(int(image.height), height);
        EXPECT_TRUE(read == rgba);
    }
    std::filesystem::remove(path);
}

TEST(PngWriter, RefusesPixelsThatDoNotFitTheSize) {
    engine::WorkerPool helpers(1);
    // A 4x4 picture needs 4 * 4 * 4 = 64 bytes, and only 10 are given.
    engine::Image image{4, 4, engine::PixelBytes::copyOf(std::vector<std::uint8_t>(10))};
    EXPECT_FALSE(engine::writePng(image, (std::filesystem::temp_directory_path() / "pocket-bad.png").string(),
                                  helpers));
    EXPECT_FALSE(engine::writePng(engine::Image{}, "/nonexistent-folder/x.png", helpers));
}

class ScreenCapture : public testsupport::HeadlessEngine {
protected:
    // The picture is as large as the design size, so with exact fit it fills a frame of any size
    // with red. The view is set before the scene starts to run.
    void startScene(engine::Size frame) {
        director().setView(engine::View::create("test", frame));
        director().view()->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
        auto scene = engine::Scene::create();
        auto s = sprite(picture(960, 640, kRed, kRed));
        s->setAnchorPoint({0, 0});
        scene->addChild(s);
        director().runWithScene(scene);
    }
};

TEST_F(ScreenCapture, WritesAPngOfTheFrameSizeThenCallsBack) {
    startScene({480, 320});
    const std::string path = (writable() / "shot.png").string();
    int calls = 0;
    bool succeeded = false;
    std::string reported;
    // The lambda holds references to locals, so it has to run before the test returns; advancing
    // one frame below sees to that.
    director().captureScreen(path, [&](bool ok, const std::string& p) {
        ++calls;
        succeeded = ok;
        reported = p;
    });
    EXPECT_EQ(calls, 0) << "the capture waits for the next frame";
    director().advanceFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(reported, path);
    const auto decoded = engine::decodePicture(path);
    ASSERT_NE(decoded, nullptr);
    // The file has the size of the frame, not the 960x640 of the design.
    EXPECT_EQ(decoded->width, 480);
    EXPECT_EQ(decoded->height, 320);
    // Bytes 0 and 2 are red and blue of the top-left pixel; checking both would catch swapped
    // channels.
    EXPECT_EQ(decoded->rgba[0], 255);
    EXPECT_EQ(decoded->rgba[2], 0);
    EXPECT_EQ(traceWith({"\"ev\":\"capture\"", "\"ok\":true"}).size(), 1u);
}

TEST_F(ScreenCapture, ReportsAFileThatCannotBeWritten) {
    startScene({480, 320});
    // succeeded starts as true, so only a callback that reports failure can make the last check
    // pass.
    bool called = false, succeeded = true;
    director().captureScreen("/nonexistent-folder/shot.png", [&](bool ok, const std::string&) {
        called = true;
        succeeded = ok;
    });
    director().advanceFrames(1);
    EXPECT_TRUE(called);
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(traceWith({"\"ev\":\"capture\"", "\"ok\":false"}).size(), 1u);
}

}  // namespace
