/*
 * Shows one picture at its own pixel size. setPicture() gets the texture from the shared cache and
 * hands it to setTexture(), which stores it and sizes the node; draw() then adds one quad covering
 * the whole picture.
 */
#include "engine/scene/sprite.h"

#include "engine/director/director.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create() {
    return std::make_shared<Sprite>();
}

std::shared_ptr<Sprite> Sprite::create(std::string_view file) {
    auto sprite = create();
    sprite->setPicture(file);
    return sprite;
}

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Sprite::setPicture(std::string_view file) {
    // The cache reports a picture it cannot give.
    setTexture(file.empty() ? nullptr : Director::get().textures().get(file), std::string(file));
}

// Keeps texture, name and content size in step. A null texture gives size zero, but the name is
// still kept.
void Sprite::setTexture(std::shared_ptr<Texture> texture, std::string file) {
    texture_ = std::move(texture);
    file_ = std::move(file);
    setContentSize(texture_ ? Size(float(texture_->width), float(texture_->height)) : Size{});
}

void Sprite::draw(DrawList& list, const AffineTransform& world) const {
    if (!texture_) return;
    const Rect picture{0, 0, float(texture_->width), float(texture_->height)};
    list.addQuad(texture_, picture, Rect{0, 0, 1, 1}, world, displayedColor(), displayedOpacity());
}

}  // namespace engine
