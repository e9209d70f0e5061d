#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/game_host.h"
#include "desktop/player_input.h"
#include "engine/platform/host_loop.h"
#include "engine/render/sdl_render_backend.h"
#include "tests/support/headless_engine.h"

namespace {

// A device reset as Android makes one on resume after losing the GL
// context: SDL pushes the event, the host loop takes it before the next
// frame. The SDL backend then draws with a new renderer, so the old one's
// uploads are gone as a device's are: whatever is not uploaded again is
// missing from the frame.
class DeviceReset : public testsupport::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        auto renderer = engine::SdlRenderBackend::createOffscreen(960, 640);
        ASSERT_NE(renderer, nullptr);
        director().setRenderBackend(std::move(renderer));
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
        HeadlessEngine::TearDown();
    }

    // The game's moment drawn again, without moving its clock.
    engine::Image redrawn() {
        director().renderFrame();
        return director().renderBackend()->readPixels();
    }

    // The host loop's handling of what SDL has queued, without a frame.
    void takeEvents(desktop::GameHost& host) {
        engine::HostLoop::Hooks hooks;
        hooks.beforeFrame = [] { return false; };
        engine::HostLoop(engine::HostPlatform::Android, host).run(hooks);
    }
};

TEST_F(DeviceReset, TheFrameAfterItShowsWhatTheFrameBeforeShowed) {
    desktop::GameHost host;
    ASSERT_TRUE(host.start());
    desktop::PlayerInput player;
    host.stepSeconds(8);
    ASSERT_TRUE(player.tapNode("playBtn"));
    host.stepSeconds(1);
    ASSERT_TRUE(player.tapNode("level_0"));
    // Mid-level: the patient, the tray, the first tool's highlight.
    host.stepSeconds(4);
    const engine::Image before = redrawn();
    ASSERT_GT(before.rgba.size(), 0u);
    ASSERT_TRUE(std::any_of(before.rgba.begin(), before.rgba.end(), [](auto byte) { return byte != 0; }))
        << "the level must show something for the comparison to mean anything";

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    ASSERT_EQ(SDL_PushEvent(&reset), 1) << SDL_GetError();
    takeEvents(host);

    EXPECT_EQ(traceWith({"\"ev\":\"log\"", "the renderer was reset: its pictures are uploaded again"}).size(),
              1u);
    const engine::Image after = redrawn();
    ASSERT_EQ(after.width, before.width);
    ASSERT_EQ(after.height, before.height);
    EXPECT_TRUE(after.rgba == before.rgba) << "the frame after the reset differs from the one before";

    // And play goes on: the next frames draw, with the clock.
    host.stepFrames(2);
    EXPECT_GT(director().renderBackend()->readPixels().rgba.size(), 0u);
}

}  // namespace
