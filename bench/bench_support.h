#pragma once

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/game_host.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"
#include "engine/render/sdl_pixel_geometry.h"

namespace bench {

constexpr int kFrameWidth = 960;
constexpr int kFrameHeight = 640;

// A fresh engine on the stand-in resources with a scratch writable folder.
void resetEngine();

// The game as the desktop program runs it headless: every level open.
class PlayedGame {
public:
    PlayedGame();
    // Plays the play-through script `name` (under tools/playthroughs) from
    // where the game stands, up to the first line that starts with `stop`
    // (to its end when empty), that line too if `throughIt`. False when the
    // script fails.
    bool play(const std::string& name, std::string_view stop = {}, bool throughIt = false);
    desktop::GameHost& host() { return host_; }

private:
    desktop::GameHost host_;
};

// Wall-clock seconds that `work` takes.
template <class Work>
double secondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reports the engine's and the raw loop's milliseconds per iteration, and
// the engine's time as a multiple of the raw loop's.
void reportSideBySide(benchmark::State& state, double engineSeconds, double rawSeconds);

// An SDL software renderer into memory, as the engine's offscreen one.
struct SoftwareTarget {
    SoftwareTarget();
    ~SoftwareTarget();
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// A hidden window, with SDL's default (accelerated where there is one)
// renderer if asked; null members when no display is present.
struct WindowTarget {
    explicit WindowTarget(bool withRenderer);
    ~WindowTarget();
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};
// SDL's video subsystem up for windows; false without a display.
bool startVideo();

// The very pixels of an engine frame, drawn by the best plain SDL2 path:
// every upright quad the engine copies as a copy to the same whole pixels,
// with blending off where it is opaque; turned ones as SDL geometry, one
// call a quad, in the triangles the engine's renderer of that kind sends;
// and what a later opaque copy covers left out. Built once from a frame's
// draw list; draw() is the loop body.
class RawSdlFrame {
public:
    // `sampling` as the engine's renderer of the same kind samples.
    RawSdlFrame(SDL_Renderer* renderer, const std::vector<engine::DrawCommand>& commands,
                SDL_ScaleMode sampling);
    ~RawSdlFrame();
    RawSdlFrame(const RawSdlFrame&) = delete;
    RawSdlFrame& operator=(const RawSdlFrame&) = delete;
    void draw() const;
    // The frame drawn and read back before it is shown, RGBA.
    std::vector<std::uint8_t> pixels() const;
    std::size_t drawCalls() const { return ops_.size(); }

private:
    struct Op {
        SDL_Texture* texture = nullptr;
        bool copy = false;
        engine::CopyRects rects;
        SDL_Color colour{};
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
    };
    SDL_Texture* textureFor(const engine::Texture* picture);
    void drawOps() const;

    SDL_Renderer* renderer_;
    SDL_ScaleMode sampling_;
    bool software_;
    std::vector<Op> ops_;
    std::vector<std::pair<const engine::Texture*, SDL_Texture*>> textures_;
};

// What `renderer` holds now, RGBA; empty when SDL cannot read it.
std::vector<std::uint8_t> readFrame(SDL_Renderer* renderer);

// The indices of opaque rectangles drawn in order that are left to draw
// once those wholly under a later one are left out; like the engine, it
// looks under the last few drawn only, never a search through thousands.
void leaveOutCovered(const std::vector<SDL_FRect>& places, std::vector<std::size_t>& shown);

}  // namespace bench
