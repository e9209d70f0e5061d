#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"

namespace engine {

enum class ResolutionPolicy {
    // The design area is stretched independently in x and y to fill the
    // frame: no borders, no cropping.
    ExactFit,
};

// The screen: its frame in device pixels and the design resolution mapped
// onto it.
class View {
public:
    static std::shared_ptr<View> create(std::string name, Size frameSizePixels = {960, 640});

    const std::string& name() const { return name_; }
    Size frameSize() const { return frame_; }
    void setFrameSize(Size pixels);
    void setDesignResolution(Size design, ResolutionPolicy policy);
    Size designResolution() const { return design_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    Size visibleSize() const { return design_; }
    Vec2 visibleOrigin() const { return {}; }
    // Device pixels (origin top-left, y down) to GL design points.
    Vec2 convertToGL(Vec2 pixel) const;
    Vec2 convertToPixels(Vec2 gl) const;

private:
    void recompute();

    std::string name_;
    Size frame_;
    Size design_{960, 640};
    float scaleX_ = 1, scaleY_ = 1;
};

}  // namespace engine
