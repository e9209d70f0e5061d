/*
 * Keeps the two scale factors between device pixels and design points in step with the frame and
 * design sizes, which both feed recompute(). The conversions then divide or multiply by those
 * factors and flip y.
 */
#include "engine/director/view.h"

#include "engine/base/log.h"

namespace engine {

std::shared_ptr<View> View::create(std::string name, Size frameSizePixels) {
    auto view = std::make_shared<View>();
    view->name_ = std::move(name);
    view->frame_ = frameSizePixels;
    view->recompute();
    return view;
}

void View::setFrameSize(Size pixels) {
    frame_ = pixels;
    recompute();
}

void View::setDesignResolution(Size design, ResolutionPolicy policy) {
    (void)policy;  // exact fit is the only policy
    // A zero side would make recompute() divide by zero.
    if (design.width <= 0 || design.height <= 0) {
        log("View: ignoring design resolution %.0fx%.0f", design.width, design.height);
        return;
    }
    design_ = design;
    recompute();
}

void View::recompute() {
    // A frame not known yet maps design points one to one.
    scaleX_ = frame_.width > 0 ? frame_.width / design_.width : 1;
    scaleY_ = frame_.height > 0 ? frame_.height / design_.height : 1;
}

// With a 1920x1280 frame on the 960x640 design, pixel (0, 0) becomes (0, 640).
Vec2 View::convertToGL(Vec2 pixel) const {
    return {pixel.x / scaleX_, design_.height - pixel.y / scaleY_};
}

Vec2 View::convertToPixels(Vec2 gl) const {
    return {gl.x * scaleX_, (design_.height - gl.y) * scaleY_};
}

}  // namespace engine
