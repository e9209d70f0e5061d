#pragma once

#include <functional>

#include "engine/platform/host_input.h"

namespace engine {

// The frame loop of a device or a window, in real time: SDL's events go
// through HostInput, then the game steps one frame each of the director's
// frame intervals. In the background the game is not stepped and the loop
// sleeps until an event comes. SDL must be initialised with its events.
class HostLoop {
public:
    struct Hooks {
        // Sees every event before the game does; false ends the loop.
        std::function<bool(const SDL_Event&)> onEvent;
        // Runs before each frame, also in the background; false ends the loop.
        std::function<bool()> beforeFrame;
        // Frames run in the background too (a script that counts them).
        bool stepInBackground = false;
    };

    HostLoop(HostPlatform platform, HostedGame& game) : game_(game), input_(platform, game) {}

    // Until SDL asks the app to quit or a hook ends the loop.
    void run(const Hooks& hooks);
    void run() { run(Hooks{}); }

    const HostInput& input() const { return input_; }

private:
    // False once the loop is to end.
    bool takeEvents(const Hooks& hooks);

    HostedGame& game_;
    HostInput input_;
};

}  // namespace engine
