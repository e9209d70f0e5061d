#include "engine/scene/progress_bar.h"

#include <algorithm>
#include <utility>

#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"

namespace engine {

namespace {

float clampPercent(float percent) {
    // NaN reads as empty rather than leaking into the geometry.
    return percent >= 0 ? std::min(percent, 100.0f) : 0.0f;
}

// The shown part of one axis, as a fraction of the picture: a span of
// `extent` centred on `mid`, pushed back inside 0..1 where it overhangs.
std::pair<float, float> shownSpan(float mid, float extent) {
    float low = mid - extent / 2;
    float high = mid + extent / 2;
    if (low < 0) {
        high -= low;
        low = 0;
    }
    if (high > 1) {
        low = std::max(0.0f, low - (high - 1));
        high = 1;
    }
    return {low, high};
}

// The shown part of a bar, in fractions of its picture (y up). A rate of
// 0 keeps that axis whole; 1 makes it follow the percentage.
Rect shownFraction(float percent, Vec2 midpoint, Vec2 rate) {
    const auto extent = [alpha = percent / 100](float r) {
        r = std::clamp(r, 0.0f, 1.0f);
        return 1 - r + alpha * r;
    };
    const auto [x0, x1] = shownSpan(midpoint.x, extent(rate.x));
    const auto [y0, y1] = shownSpan(midpoint.y, extent(rate.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

// A part of a picture given in fractions of its size (y up), drawn where
// that part lies in the picture's own rectangle.
void drawPart(DrawList& list, const std::shared_ptr<Texture>& texture, const Rect& fraction,
              const AffineTransform& world, Color3 color, std::uint8_t opacity) {
    if (!texture || fraction.size.width <= 0 || fraction.size.height <= 0) return;
    const float w = float(texture->width);
    const float h = float(texture->height);
    const Rect local{fraction.minX() * w, fraction.minY() * h, fraction.size.width * w,
                     fraction.size.height * h};
    const Rect uv{fraction.minX(), 1 - fraction.maxY(), fraction.size.width, fraction.size.height};
    list.addQuad(texture, local, uv, world, color, opacity);
}

}  // namespace

// --- ProgressBar

std::shared_ptr<ProgressBar> ProgressBar::create(std::shared_ptr<Sprite> sprite) {
    auto bar = std::make_shared<ProgressBar>();
    bar->setAnchorPoint({0.5f, 0.5f});
    if (sprite) bar->setContentSize(sprite->contentSize());
    bar->sprite_ = std::move(sprite);
    return bar;
}

std::shared_ptr<ProgressBar> ProgressBar::create(std::string_view pictureFile) {
    return create(Sprite::create(pictureFile));
}

void ProgressBar::setPercentage(float percent) {
    percent_ = clampPercent(percent);
}

Rect ProgressBar::shownRect() const {
    const Rect f = shownFraction(percent_, midpoint_, rate_);
    const Size size = contentSize();
    return {f.minX() * size.width, f.minY() * size.height, f.size.width * size.width,
            f.size.height * size.height};
}

void ProgressBar::draw(DrawList& list, const AffineTransform& world) const {
    if (!sprite_ || percent_ <= 0) return;
    drawPart(list, sprite_->texture(), shownFraction(percent_, midpoint_, rate_), world, displayedColor(),
             displayedOpacity());
}

// --- LoadingBar

std::shared_ptr<LoadingBar> LoadingBar::create(std::string_view pictureFile) {
    auto bar = std::make_shared<LoadingBar>();
    if (!pictureFile.empty()) bar->setPicture(pictureFile);
    return bar;
}

void LoadingBar::setPercent(float percent) {
    percent_ = clampPercent(percent);
}

void LoadingBar::draw(DrawList& list, const AffineTransform& world) const {
    drawPart(list, texture(), Rect{0, 0, percent_ / 100, 1}, world, displayedColor(), displayedOpacity());
}

}  // namespace engine
