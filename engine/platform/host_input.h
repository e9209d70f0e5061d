#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "engine/base/geometry.h"
#include "engine/events/touch.h"

// Only a reference crosses this header, so code above the engine's seams
// can hold a HostInput without SDL's headers.
union SDL_Event;

namespace engine {

// The platform's side of the game, as the host loop drives it.
class HostedGame {
public:
    virtual ~HostedGame() = default;
    // One frame: the platform's pending work, then the engine's frame.
    virtual void step() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
};

enum class HostPlatform {
    // A desktop window: minimising sends the game to the background; a
    // window that merely loses focus keeps playing.
    Window,
    // SDL's Android activity: the app's pause and resume, and any loss of
    // focus (the notification shade, a dialog over the game).
    Android,
};

// Turns SDL's events into what a device tells the game: touches in design
// points, the back key, and the moves to the background and back. The
// mouse's left button is a finger; fingers are fingers. Each gesture counts
// once, although SDL also echoes touches as mouse events and, on Android, a
// mouse as touches.
class HostInput {
public:
    HostInput(HostPlatform platform, HostedGame& game) : platform_(platform), game_(game) {}

    // False once the app is asked to end.
    bool handle(const SDL_Event& event);
    bool inBackground() const { return background_; }

private:
    // SDL's device and finger; the mouse is one finger of a device of its own.
    using Finger = std::pair<std::int64_t, std::int64_t>;
    struct ActiveTouch {
        int id;
        Vec2 location;
    };

    void touch(TouchPhase phase, Finger finger, Vec2 pixel);
    void windowChanged(std::uint8_t change);
    void resized(int widthPixels, int heightPixels);
    void toBackground();
    void toForeground();

    HostPlatform platform_;
    HostedGame& game_;
    bool background_ = false;
    std::map<Finger, ActiveTouch> touches_;
    int lastTouchId_ = 0;
};

}  // namespace engine
