#include "engine/platform/host_input.h"

#include <SDL.h>

#include "engine/director/director.h"

namespace engine {

namespace {

constexpr std::int64_t kMouseDevice = SDL_MOUSE_TOUCHID;

// Null without a view: nothing is on the screen to touch.
const View* screen() {
    return Director::get().view();
}

}  // namespace

bool HostInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                touch(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                      {kMouseDevice, 0},
                      {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                touch(TouchPhase::Moved, {kMouseDevice, 0},
                      {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            if (event.tfinger.touchId != kMouseDevice && screen()) {
                const Size frame = screen()->frameSize();
                const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                         : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                      : TouchPhase::Moved;
                touch(phase, {event.tfinger.touchId, event.tfinger.fingerId},
                      {event.tfinger.x * frame.width, event.tfinger.y * frame.height});
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_AC_BACK && !event.key.repeat) {
                Director::get().events().dispatchKey(KeyCode::Back, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                resized(event.window.data1, event.window.data2);
            } else {
                windowChanged(event.window.event);
            }
            break;
        // Before the next frame, so that it draws whole. A reset of render
        // targets alone loses nothing: every frame is drawn afresh and no
        // picture is drawn into.
        case SDL_RENDER_DEVICE_RESET:
            if (RenderBackend* renderer = Director::get().renderBackend()) renderer->deviceReset();
            break;
        case SDL_APP_DIDENTERBACKGROUND:
            if (platform_ == HostPlatform::Android) toBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (platform_ == HostPlatform::Android) toForeground();
            break;
        default:
            break;
    }
    return true;
}

void HostInput::touch(TouchPhase phase, Finger finger, Vec2 pixel) {
    if (!screen()) return;
    const Vec2 location = screen()->convertToGL(pixel);
    auto& events = Director::get().events();
    const auto active = touches_.find(finger);
    if (phase == TouchPhase::Began) {
        // A press whose release never came (it happened outside the window)
        // ends where it was last seen before the new one starts.
        if (active != touches_.end()) {
            events.dispatchTouch(TouchPhase::Ended, active->second.id, active->second.location);
            touches_.erase(active);
        }
        touches_.emplace(finger, ActiveTouch{++lastTouchId_, location});
        events.dispatchTouch(TouchPhase::Began, lastTouchId_, location);
        return;
    }
    // Moves of a mouse with no button down, or the end of a touch that began
    // before the game was listening, touch nothing.
    if (active == touches_.end()) return;
    const int id = active->second.id;
    if (phase == TouchPhase::Ended) {
        touches_.erase(active);
    } else {
        active->second.location = location;
    }
    events.dispatchTouch(phase, id, location);
}

void HostInput::windowChanged(std::uint8_t change) {
    switch (change) {
        case SDL_WINDOWEVENT_MINIMIZED:
            toBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
            toForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (platform_ == HostPlatform::Android) toBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (platform_ == HostPlatform::Android) toForeground();
            break;
        default:
            break;
    }
}

// A device's surface is the screen; a desktop window keeps the size it was
// opened with, whatever a window manager makes of it.
void HostInput::resized(int widthPixels, int heightPixels) {
    View* view = Director::get().view();
    if (platform_ != HostPlatform::Android || !view || widthPixels <= 0 || heightPixels <= 0) return;
    view->setFrameSize({static_cast<float>(widthPixels), static_cast<float>(heightPixels)});
}

// SDL reports one move several ways (Android: the window minimised, the app
// in the background, the focus lost); the game hears it once.
void HostInput::toBackground() {
    if (background_) return;
    background_ = true;
    // As a device does, a finger still down when the app leaves is cancelled.
    auto& events = Director::get().events();
    const auto cancelled = std::move(touches_);
    touches_.clear();
    for (const auto& [finger, touch] : cancelled)
        events.dispatchTouch(TouchPhase::Cancelled, touch.id, touch.location);
    game_.enterBackground();
}

void HostInput::toForeground() {
    if (!background_) return;
    background_ = false;
    game_.enterForeground();
}

}  // namespace engine
