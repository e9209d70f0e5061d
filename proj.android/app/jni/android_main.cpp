// SDL_main: SDL's activity calls it on its game thread, which becomes the
// engine's main thread, once the GL surface exists. It returns when the
// activity is destroyed, and runs again if Android makes a new one.

#include <SDL.h>
#include <android/log.h>

#include <memory>

#include "android_host.h"
#include "engine/audio/sdl_mixer_backend.h"
#include "engine/base/log.h"
#include "engine/platform/host_loop.h"
#include "engine/render/sdl_render_backend.h"
#include "game/app/AppDelegate.h"

namespace {

// Android drops standard error, so the engine's trace (its log lines among
// them) goes to logcat.
void writeToLogcat(const std::string& line) {
    __android_log_write(ANDROID_LOG_DEBUG, "PocketClinic", line.c_str());
}

void askForTheGamesSurface() {
    const engine::GLContextAttributes gl = AppDelegate().glContextAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, gl.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, gl.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, gl.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencil);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, gl.multisamplingCount > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, gl.multisamplingCount);
}

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

}  // namespace

int main(int, char*[]) {
    pocketandroid::AndroidHost* host = pocketandroid::loadedHost();
    if (!host) return 1;
    // The game decides what the back key does; the activity never finishes on it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        writeToLogcat(std::string("SDL does not start: ") + SDL_GetError());
        return 1;
    }
    askForTheGamesSurface();
    int status = 0;
    {
        const std::unique_ptr<SDL_Window, WindowDeleter> window(
            SDL_CreateWindow("Pocket Clinic", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 0, 0,
                             SDL_WINDOW_FULLSCREEN | SDL_WINDOW_OPENGL));
        auto renderer = window ? engine::SdlRenderBackend::createForWindow(window.get()) : nullptr;
        if (!renderer) {
            writeToLogcat(std::string("no window to draw the game in: ") + SDL_GetError());
            status = 1;
        } else {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(window.get(), &width, &height);
            engine::EngineConfig config;
            // Relative, so SDL finds the resources among the APK's assets.
            config.resourceRoot = ".";
            const char* internal = SDL_AndroidGetInternalStoragePath();
            config.writableFolder = internal ? internal : ".";
            config.frameSizePixels = {static_cast<float>(width), static_cast<float>(height)};
            config.renderer = std::move(renderer);
            config.audio = engine::SdlMixerBackend::open();  // null: silent
            config.traceSink = &writeToLogcat;
            host->start(std::move(config));
            engine::HostLoop(engine::HostPlatform::Android, *host).run();
            host->stop();
        }
    }
    SDL_Quit();
    return status;
}
