/*
 * Runs the game in an SDL window and returns its exit status, or nothing when no usable window or
 * renderer can be had. The window is opened first, its renderer is handed to the engine, and a
 * game host is then built and played through the host loop until a key, the frame limit or the
 * script ends it. Teardown goes the other way: host, engine with renderer, window. The loop's
 * hooks and the overlay painter work on local variables of the playing function, so they must not
 * outlive it.
 */
#include "desktop/window_mode.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string_view>

#include "desktop/bitmap_font.h"
#include "desktop/debug_overlay.h"
#include "desktop/desktop_url_opener.h"
#include "desktop/game_host.h"
#include "desktop/stand_in_java_side.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/director/director.h"
#include "engine/platform/host_loop.h"
#include "engine/platform/quiet_standard_error.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/layer.h"

namespace desktop {

namespace {

// A phone banner's height, when --banner does not give one.
constexpr int kDefaultBannerPixels = 50;

// Closing the window also shuts down all of SDL, so whatever uses SDL has to be gone by then. A
// unique_ptr holding null never calls its deleter, which is why the failure paths below quit the
// video subsystem themselves.
struct WindowDeleter {
    void operator()(SDL_Window* window) const {
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};
using WindowPtr = std::unique_ptr<SDL_Window, WindowDeleter>;

// Null, after one line, when no display can show a window.
WindowPtr openWindow(const RunPlan& plan) {
    // SDL wants this before it is initialised when the program does not enter through SDL's own
    // main.
    SDL_SetMainReady();
    // The lambda limits the life of quiet to the video start, so it is gone before the message
    // below is written.
    const bool started = [] {
        engine::QuietStandardError quiet;
        return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }();
    if (!started) {
        std::fprintf(plan.err, "pocket-clinic: no display (%s); running headless\n", SDL_GetError());
        return nullptr;
    }
    // These drivers open windows nobody can see.
    const char* driverName = SDL_GetCurrentVideoDriver();
    // A string_view must not be built from null, so no driver name becomes "".
    const std::string_view driver = driverName ? driverName : "";
    if (driver == "dummy" || driver == "offscreen") {
        std::fprintf(plan.err, "pocket-clinic: no display (video driver %s); running headless\n", driverName);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    WindowPtr window(SDL_CreateWindow("Pocket Clinic", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      static_cast<int>(plan.options.frameSize.width),
                                      static_cast<int>(plan.options.frameSize.height), 0));
    if (!window) {
        // Printed before the subsystem is quit, while SDL_GetError still tells why the window
        // failed.
        std::fprintf(plan.err, "pocket-clinic: no display (%s); running headless\n", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return window;
}

// Draws over the top of the picture across its full width. The band is slightly see-through (alpha
// 235 of 255), which needs the blend mode set first.
void paintBanner(SDL_Renderer* renderer, int heightPixels) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const SDL_Rect band{0, 0, width, heightPixels};
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 60, 60, 70, 235);
    SDL_RenderFillRect(renderer, &band);
    constexpr std::string_view label = "AD BANNER";
    // Makes the label about half as high as the band: a band of eight glyph heights gives scale 4.
    // The lower bound of 1 keeps the label visible in a band less than two glyph heights high.
    const int scale = std::max(1, heightPixels / (2 * kGlyphHeight));
    SDL_SetRenderDrawColor(renderer, 230, 230, 230, 255);
    drawText(renderer, (width - textWidth(label, scale)) / 2, (heightPixels - kGlyphHeight * scale) / 2,
             label, scale);
}

// The window's own keys, heard before the game's input.
class WindowKeys {
public:
    // False once the player asked to quit.
    bool handle(const SDL_Event& event) {
        if (event.type != SDL_KEYDOWN) return true;
        if (event.key.keysym.sym == SDLK_ESCAPE) return false;
        // Key repeats are ignored, so holding F1 moves on by one mode only.
        if (event.key.keysym.sym == SDLK_F1 && !event.key.repeat) overlay_ = nextOverlayMode(overlay_);
        return true;
    }
    OverlayMode overlay() const { return overlay_; }

private:
    OverlayMode overlay_ = OverlayMode::Off;
};

int play(const RunPlan& plan, GameHost& host, engine::SdlRenderBackend& renderer) {
    auto& director = engine::Director::get();
    // The loop and the script both drive the game through this wrapper, not through the host
    // directly.
    RecordedGame game(host, plan.recorder);
    if (!host.start()) {
        std::fprintf(plan.err, "pocket-clinic: the game did not start\n");
        return kExitFailure;
    }
    WindowKeys keys;
    const int bannerPixels = plan.options.bannerPixels.value_or(kDefaultBannerPixels);
    // The painter looks up the banner, the overlay mode and the scene whenever it is called, so
    // changes show without setting it again. There may be no running scene, hence the test before
    // the dereference.
    renderer.setOverlay([&](SDL_Renderer* sdl) {
        if (host.javaSide().isBannerShowing()) paintBanner(sdl, bannerPixels);
        if (director.runningScene())
            paintDebugOverlay(sdl, keys.overlay(), *director.runningScene(), *director.view());
    });

    engine::HostLoop::Hooks hooks;
    hooks.onEvent = [&keys](const SDL_Event& event) { return keys.handle(event); };
    // These live outside the blocks below because the hooks use them by reference until run()
    // returns.
    std::optional<ScriptRunner> script;
    long scriptFrames = 0;
    int status = 0;
    long framesLeft = plan.options.seconds ? GameHost::framesFor(*plan.options.seconds) : 0;
    if (plan.options.seconds) {
        // The count is tested before it drops: with 3 frames left the calls give true, true, true,
        // then false.
        hooks.beforeFrame = [&framesLeft] { return framesLeft-- > 0; };
    }
    if (plan.script) {
        script.emplace(scriptRunnerFor(plan, game));
        // A script counts frames, in the background too.
        hooks.stepInBackground = true;
        // Assigned after the countdown above, so when a plan has both, the script decides how long
        // the run lasts.
        hooks.beforeFrame = [&] {
            if (scriptFrames == 0) {
                // A wait of 3 frames sets the counter to 3, and this call and the next two take it
                // to 0; the fourth call resumes the script.
                const auto next = script->runUntilWait();
                scriptFrames = next.frames;
                // Anything but a wait for frames ends the run, and its kind decides the exit
                // status.
                if (next.what != ScriptRunner::Next::What::Frames) {
                    status = exitStatusFor(next, plan.err);
                    return false;
                }
            }
            // A wait of 0 frames leaves the counter at 0, so one frame passes before the script
            // goes on.
            if (scriptFrames > 0) --scriptFrames;
            return true;
        };
    }
    engine::HostLoop(engine::HostPlatform::Window, game).run(hooks);
    // The renderer outlives this function, but the painter refers to keys and other locals, so it
    // has to be removed here.
    renderer.setOverlay(nullptr);
    return statusAfterSettings(status, plan.err);
}

}  // namespace

std::optional<int> runInWindow(const RunPlan& plan) {
    WindowPtr window = openWindow(plan);
    if (!window) return std::nullopt;
    auto renderer = engine::SdlRenderBackend::createForWindow(window.get());
    if (!renderer) {
        std::fprintf(plan.err, "pocket-clinic: cannot draw into the window; running headless\n");
        return std::nullopt;
    }
    // Taken before the pointer moves into the config; it stays valid until the engine is reset at
    // the end.
    engine::SdlRenderBackend& drawing = *renderer;
    engine::EngineConfig config = engineConfigFor(plan);
    config.renderer = std::move(renderer);
    config.audio = engine::SdlMixerBackend::open();  // null: silent, the recorder plays
    engine::Director::reset(std::move(config));

    HostOptions options = hostOptionsFor(plan);
    // Passed on without the default height: when none was given this stays empty, while play()
    // still paints a shown banner at 50 pixels.
    options.bannerReplyPixels = plan.options.bannerPixels;
    options.urlOpener = std::make_shared<DesktopUrlOpener>();
    int status = 0;
    {
        // The inner scope destroys the host while the engine still exists.
        GameHost host(std::move(options));
        status = play(plan, host, drawing);
    }
    // The renderer goes with the engine, before its window.
    engine::Director::reset();
    return status;
}

}  // namespace desktop
