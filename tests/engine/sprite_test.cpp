/*
 * Checks what a sprite takes from its picture: its size, its texture and the vertices it adds to a
 * draw list. Sprites are made by picture name and get their textures through the director's
 * texture cache, so sprites with one picture hold one texture. Drawing goes into a local DrawList
 * whose commands are then read back.
 */
#include "engine/scene/sprite.h"

#include "engine/director/director.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"
#include "tests/support/test_pictures.h"

namespace {

using engine::DrawList;
using engine::Size;
using engine::Sprite;
using testsupport::kBroken;
using testsupport::kGreen;
using testsupport::kMissing;
using testsupport::kRedOverBlue;

class SpriteTest : public testsupport::PictureEngine {};

TEST_F(SpriteTest, ContentSizeIsThePicturesAndFollowsAReplacement) {
    auto sprite = Sprite::create(kRedOverBlue);
    EXPECT_EQ(sprite->contentSize(), (Size{4, 2}));
    EXPECT_EQ(sprite->anchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    sprite->setPicture(kGreen);
    EXPECT_EQ(sprite->contentSize(), (Size{6, 3}));
    EXPECT_EQ(sprite->pictureFile(), kGreen);
    sprite->setPicture("");
    EXPECT_EQ(sprite->contentSize(), (Size{0, 0}));
    EXPECT_EQ(sprite->texture(), nullptr);
}

TEST_F(SpriteTest, PictureThatCannotBeHadLeavesAnEmptySpriteAndOneLogLine) {
    for (const char* name : {kMissing, kBroken}) {
        SCOPED_TRACE(name);
        // Counted before the sprite is made, so the check below covers just the one load.
        const std::size_t before = logLines();
        auto sprite = Sprite::create(name);
        EXPECT_EQ(logLines(), before + 1);
        EXPECT_EQ(sprite->contentSize(), (Size{0, 0}));
        EXPECT_EQ(sprite->texture(), nullptr);
        DrawList list;
        sprite->draw(list, engine::AffineTransform::identity());
        EXPECT_TRUE(list.commands().empty());
    }
    // A failed replacement doesn't keep the old picture: the size drops from 6 x 3 to zero.
    auto replaced = Sprite::create(kGreen);
    replaced->setPicture(kMissing);
    EXPECT_EQ(replaced->contentSize(), (Size{0, 0}));
}

TEST_F(SpriteTest, SpritesShareTheCachedPicture) {
    auto a = Sprite::create(kRedOverBlue);
    auto b = Sprite::create(kRedOverBlue);
    EXPECT_EQ(a->texture(), b->texture());
    director().textures().removeAll();
    auto c = Sprite::create(kRedOverBlue);
    // The sprite a still holds the old texture, so its address can't be reused and a different
    // pointer proves a new decode.
    EXPECT_NE(c->texture(), a->texture());
    EXPECT_EQ(a->contentSize(), c->contentSize());
}

// The parent's opacity and colour must reach the sprite's vertices, though only the sprite is
// drawn. The parent stays at the origin, so the sprite's world position is its own (10, 20).
TEST_F(SpriteTest, DrawsItsPictureWithTheDisplayedColourAndOpacity) {
    auto parent = engine::Node::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    auto sprite = Sprite::create(kRedOverBlue);
    sprite->setPosition(10, 20);
    parent->addChild(sprite);

    DrawList list;
    sprite->draw(list, sprite->nodeToWorldTransform());
    ASSERT_EQ(list.commands().size(), 1u);
    const auto& command = list.commands().front();
    EXPECT_EQ(command.texture, sprite->texture());
    // Two triangles of three vertices each make up the rectangle.
    ASSERT_EQ(command.vertices.size(), 6u);
    for (const auto& v : command.vertices) {
        EXPECT_EQ(v.r, 255);
        EXPECT_EQ(v.g, 0);
        EXPECT_EQ(v.b, 255);
        EXPECT_EQ(v.a, 128);
        // Anchored at its middle: 4 x 2 around (10, 20); the picture's top
        // row (v = 0) at the top edge.
        EXPECT_TRUE(v.position.x == 8 || v.position.x == 12) << v.position.x;
        EXPECT_TRUE(v.position.y == 19 || v.position.y == 21) << v.position.y;
        EXPECT_FLOAT_EQ(v.u, v.position.x == 12 ? 1 : 0);
        EXPECT_FLOAT_EQ(v.v, v.position.y == 21 ? 0 : 1);
    }
}

}  // namespace
