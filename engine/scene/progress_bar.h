#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/sprite.h"

namespace engine {

// Shows the part of a sprite given by a percentage, growing from a
// midpoint in the directions of the change rate: midpoint (0, 0) with rate
// (1, 0) fills from the left edge. At 0 % it shows nothing.
class ProgressBar : public Node {
public:
    static std::shared_ptr<ProgressBar> create(std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<ProgressBar> create(std::string_view pictureFile);

    float percentage() const { return percent_; }
    void setPercentage(float percent);  // kept within 0..100
    Vec2 midpoint() const { return midpoint_; }
    void setMidpoint(Vec2 m) { midpoint_ = m; }
    Vec2 barChangeRate() const { return rate_; }
    void setBarChangeRate(Vec2 r) { rate_ = r; }
    Sprite* sprite() const { return sprite_.get(); }
    // The shown part, in the bar's own space.
    Rect shownRect() const;

    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    std::shared_ptr<Sprite> sprite_;
    float percent_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
};

// A horizontal bar of a picture, filled from the left; its percentage is
// kept within 0..100.
class LoadingBar : public Sprite {
public:
    static std::shared_ptr<LoadingBar> create(std::string_view pictureFile = {});
    float percent() const { return percent_; }
    void setPercent(float percent);
    void draw(DrawList& list, const AffineTransform& world) const override;

private:
    float percent_ = 0;
};

}  // namespace engine
