/*
 * Draws one sprite into an offscreen frame, reads the pixels back and compares them with what the
 * picture's own texels call for. drawAtCorner() builds a small tree, collects its draw list and
 * hands that to a renderer; pixel() then looks into the image that comes back. A grid of
 * self-naming texels checks sampling at several scales, a decoded PNG checks blending over black,
 * and a half-clear white picture checks the seams between pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/scene/sprite.h"

namespace {

// Each texel names its own column and row, so a pixel tells which texel
// was sampled: red and green the low bytes, blue the high bits.
std::shared_ptr<engine::Texture> texelGrid(int width, int height) {
    auto texture = std::make_shared<engine::Texture>();
    texture->path = "texel-grid";
    texture->width = width;
    texture->height = height;
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Texel (700, 300) becomes red 188, green 44 and blue 18: 700 is 2 * 256 + 188, 300 is
            // 1 * 256 + 44, and blue packs 2 | 1 << 4. Four high bits for each axis limit the grid
            // to 4096 columns and rows.
            bytes.insert(bytes.end(), {std::uint8_t(x & 255), std::uint8_t(y & 255),
                                       std::uint8_t((x >> 8) | (y >> 8) << 4), 255});
        }
    }
    texture->rgba = engine::PixelBytes::copyOf(bytes);
    return texture;
}

// One sprite at the bottom-left corner, drawn 1:1 from design points to pixels.
engine::Image drawAtCorner(std::shared_ptr<engine::Texture> texture, float scale, int frameWidth,
                           int frameHeight, std::uint8_t opacity = 255) {
    auto root = engine::Node::create();
    auto sprite = engine::Sprite::create();
    sprite->setTexture(std::move(texture), "picture");
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(scale);
    sprite->setOpacity(opacity);
    root->addChild(sprite);
    auto renderer = engine::createOffscreenRenderer(frameWidth, frameHeight);
    // Without a renderer the image comes back empty, which the callers' checks of its width catch
    // before pixel() indexes into it.
    if (!renderer) return {};
    engine::DrawList list;
    engine::collectDrawList(*root, list);
    renderer->draw(list, 1, 1);
    return renderer->readPixels();
}

// The pointer leads into the image's bytes, so it is good only while they live. x and y must lie
// inside the frame, with y counted down from the top row.
const std::uint8_t* pixel(const engine::Image& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + x) * 4];
}

struct SamplingCase {
    const char* what;
    int pictureWidth, pictureHeight;
    float scale;
    int frameWidth, frameHeight;
    int texelsOff;  // how far a sample may stray
};
void PrintTo(const SamplingCase& c, std::ostream* os) {
    *os << c.what;
}

// Opaque, an upright picture is drawn as a plain copy; otherwise on the
// triangle path. Each must put every texel where it belongs.
enum class Path { PlainCopy, Triangles };

class PictureSampling : public ::testing::TestWithParam<std::tuple<SamplingCase, Path>> {};

TEST_P(PictureSampling, EveryPixelShowsTheTexelUnderIt) {
    const SamplingCase& c = std::get<0>(GetParam());
    auto grid = texelGrid(c.pictureWidth, c.pictureHeight);
    // The texels have alpha 255 either way, so this flag is the only difference between the two
    // runs of a case.
    grid->opaque = std::get<1>(GetParam()) == Path::PlainCopy;
    const engine::Image image = drawAtCorner(std::move(grid), c.scale, c.frameWidth, c.frameHeight);
    ASSERT_EQ(image.width, c.frameWidth);
    const int drawnWidth = static_cast<int>(std::lround(c.pictureWidth * c.scale));
    const int drawnHeight = static_cast<int>(std::lround(c.pictureHeight * c.scale));
    int wrong = 0;
    std::string first;
    for (int up = 0; up < drawnHeight; ++up) {
        for (int x = 0; x < drawnWidth; ++x) {
            // The sprite stands on the bottom edge and up counts from there, while image rows
            // count from the top: up 0 in a 640-row frame is y 639.
            const int y = c.frameHeight - 1 - up;
            const auto* p = pixel(image, x, y);
            const int column = p[0] | (p[2] & 15) << 8;
            const int row = p[1] | (p[2] >> 4) << 8;
            // A pixel samples at its centre, hence the half. At scale 0.4 pixel 1 gives 1.5 / 0.4
            // = 3.75, texel 3; at scale 2 pixels 0 and 1 give 0.25 and 0.75, both texel 0.
            const int wantedColumn = static_cast<int>((x + 0.5f) / c.scale);
            const int wantedRow = c.pictureHeight - 1 - static_cast<int>((up + 0.5f) / c.scale);
            if (std::abs(column - wantedColumn) > c.texelsOff || std::abs(row - wantedRow) > c.texelsOff) {
                // Only the first mismatch is spelled out; the rest are just counted, so a wholly
                // wrong frame still gives one short message.
                if (wrong++ == 0) {
                    first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " shows texel " +
                            std::to_string(column) + "," + std::to_string(row) + ", not " +
                            std::to_string(wantedColumn) + "," + std::to_string(wantedRow);
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0) << c.what << ": first " << first;
}

INSTANTIATE_TEST_SUITE_P(
    Sprites, PictureSampling,
    ::testing::Combine(::testing::Values(SamplingCase{"a full-screen picture 1:1", 960, 640, 1, 960, 640, 0},
                                         SamplingCase{"a small picture 1:1", 480, 320, 1, 480, 320, 0},
                                         SamplingCase{"a full-screen picture at the photo frame's scale", 960,
                                                      640, 0.4f, 960, 640, 0},
                                         SamplingCase{"a small picture doubled", 480, 320, 2, 960, 640, 0},
                                         SamplingCase{"a tiny picture tripled", 100, 100, 3, 960, 640, 0},
                                         // Cut into pieces, the rasterizer's own rounding may
                                         // move a sample by a texel.
                                         SamplingCase{"a full-screen picture doubled", 960, 640, 2, 1920,
                                                      1280, 1}),
                       ::testing::Values(Path::PlainCopy, Path::Triangles)));

TEST(FramePicture, DrawsLikeThePictureOverBlack) {
    const auto frame = engine::decodePicture(POCKET_SOURCE_DIR "/resources/misc/frame.png");
    ASSERT_NE(frame, nullptr);
    const engine::Image image = drawAtCorner(frame, 1, frame->width, frame->height);
    ASSERT_EQ(image.width, frame->width);
    int wrong = 0;
    for (int y = 0; y < frame->height; ++y) {
        for (int x = 0; x < frame->width; ++x) {
            const auto* got = pixel(image, x, y);
            const std::uint8_t* picture = &frame->rgba[(static_cast<std::size_t>(y) * frame->width + x) * 4];
            for (int k = 0; k < 3; ++k) {
                // The picture's colours are not yet multiplied by its alpha, so that is done here:
                // 200 at alpha 128 gives 200 * 128 / 255 = 100 in whole numbers, and 99 to 101
                // pass.
                if (std::abs(got[k] - picture[k] * picture[3] / 255) > 1) {
                    if (wrong++ == 0) ADD_FAILURE() << "first wrong pixel at " << x << "," << y;
                    // One wrong channel settles the pixel, so wrong counts pixels and not
                    // channels.
                    break;
                }
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(PicturePieces, BlendOnceWhereTheyMeet) {
    // Big enough to be drawn in pieces: a seam drawn twice would show darker
    // or lighter than the rest.
    auto white = std::make_shared<engine::Texture>();
    white->path = "white";
    white->width = 960;
    white->height = 640;
    white->rgba = engine::PixelBytes::copyOf(std::vector<std::uint8_t>(960 * 640 * 4, 255));
    // White at opacity 128 over black gives 128. A strip blended twice would come to about 192,
    // and a strip left out would stay 0.
    const engine::Image image = drawAtCorner(white, 2, 1920, 1280, 128);
    ASSERT_EQ(image.width, 1920);
    int uneven = 0;
    // Red alone is read, one byte in four, because white over black gives equal colour channels.
    for (std::size_t k = 0; k < image.rgba.size(); k += 4) uneven += image.rgba[k] != 128;
    EXPECT_EQ(uneven, 0);
}

}  // namespace
