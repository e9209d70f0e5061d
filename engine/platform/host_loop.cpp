#include "engine/platform/host_loop.h"

#include <SDL.h>

#include "engine/director/director.h"

namespace engine {

namespace {

// After a stall (a debugger, a slow disk) the clock catches up at once
// instead of racing through the missed frames.
constexpr double kMaxLagSeconds = 0.25;
constexpr int kIdleWaitMs = 100;

// Real time at the director's frame interval.
class FrameClock {
public:
    FrameClock() : next_(now()) {}

    void waitForNextFrame(double interval) {
        next_ += interval;
        const double ahead = next_ - now();
        if (ahead > 0) {
            SDL_Delay(static_cast<Uint32>(ahead * 1000));
        } else if (ahead < -kMaxLagSeconds) {
            next_ = now();
        }
    }

private:
    static double now() {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
    double next_;
};

}  // namespace

bool HostLoop::takeEvents(const Hooks& hooks) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (hooks.onEvent && !hooks.onEvent(event)) return false;
        if (!input_.handle(event)) return false;
    }
    return true;
}

void HostLoop::run(const Hooks& hooks) {
    FrameClock clock;
    while (takeEvents(hooks)) {
        if (hooks.beforeFrame && !hooks.beforeFrame()) return;
        if (input_.inBackground() && !hooks.stepInBackground) {
            SDL_WaitEventTimeout(nullptr, kIdleWaitMs);
            continue;
        }
        game_.step();
        clock.waitForNextFrame(Director::get().animationInterval());
    }
}

}  // namespace engine
