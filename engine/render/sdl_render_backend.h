#pragma once

#include <functional>
#include <memory>

#include "engine/render/render_backend.h"

// SDL stays out of every header: these are its own opaque types.
struct SDL_Renderer;
struct SDL_Window;

namespace engine {

// Turns draw lists into pixels with an SDL renderer, into a window or into
// memory. Design points are mapped with the exact-fit factors given to draw
// and flipped, since GL's y grows upwards and pixel rows grow downwards.
class SdlRenderBackend : public RenderBackend {
public:
    // Software rendering into an RGBA surface; null (one log line) when
    // SDL cannot make one.
    static std::unique_ptr<SdlRenderBackend> createOffscreen(int widthPixels, int heightPixels);
    // Draws into the window, which must outlive the backend; null (one log
    // line) when SDL cannot render into it.
    static std::unique_ptr<SdlRenderBackend> createForWindow(SDL_Window* window);
    ~SdlRenderBackend() override;

    void draw(DrawList& list, float scaleX, float scaleY) override;
    Image readPixels() override;
    void present() override;
    void deviceReset() override;

    // Painted over a frame just before it is shown, so captures (read
    // before present) leave it out, as the device's screenshots leave out
    // the views laid over the game.
    using Overlay = std::function<void(SDL_Renderer*)>;
    void setOverlay(Overlay overlay);

private:
    struct Impl;
    explicit SdlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
