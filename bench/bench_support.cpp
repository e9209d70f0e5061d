/*
 * Builds what the benchmarks share: a reset engine, a game driven by script files, SDL targets to
 * draw on, and a hand-made SDL version of an engine frame to time against. A play-through's text
 * is cut at a chosen line, parsed and run on the host, which leaves the game at that moment. A
 * draw list taken there becomes a list of SDL operations once, and drawing then replays them
 * without touching the engine. That list needs a director with a view while it is built, and its
 * renderer must outlive it.
 */
#include "bench/bench_support.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <variant>

#include "desktop/script.h"
#include "desktop/script_runner.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/platform/texture_cache.h"

namespace bench {

void resetEngine() {
    engine::EngineConfig config;
    config.resourceRoot = POCKET_SOURCE_DIR "/resources";
    config.writableFolder = "/tmp/pocket-bench/";
    engine::Director::reset(std::move(config));
}

namespace {

desktop::HostOptions everyLevelOpen() {
    desktop::HostOptions options;
    options.settings.push_back({"Unlock5", true});
    return options;
}

// Copies the file line by line until the stop line. A file that cannot be opened gives empty text,
// not an error.
std::string scriptText(const std::string& name, std::string_view stop, bool throughIt) {
    std::ifstream in(std::string(POCKET_SOURCE_DIR "/tools/playthroughs/") + name);
    std::ostringstream text;
    for (std::string line; std::getline(in, line);) {
        // The empty test matters: every line starts with an empty string, so without it the first
        // line would end the script.
        const bool last = !stop.empty() && line.starts_with(stop);
        if (last && !throughIt) break;
        text << line << '\n';
        if (last) break;
    }
    return text.str();
}

}  // namespace

PlayedGame::PlayedGame() : host_(everyLevelOpen()) {
    host_.start();
}

bool PlayedGame::play(const std::string& name, std::string_view stop, bool throughIt) {
    auto parsed = desktop::parseScript(scriptText(name, stop, throughIt), name);
    // Index 0 holds the parsed script. On any other outcome the host has not been stepped, so the
    // game stands where it was.
    if (parsed.index() != 0) return false;
    desktop::ScriptRunner runner(std::get<0>(std::move(parsed)), name, host_);
    return runner.runToEnd().what == desktop::ScriptRunner::Next::What::End;
}

void reportSideBySide(benchmark::State& state, double engineSeconds, double rawSeconds) {
    // Both arguments are totals over the whole run: 0.5 seconds over 100 iterations gives 5 ms.
    const auto perIteration = [&](double seconds) { return seconds * 1e3 / double(state.iterations()); };
    state.counters["engine_ms"] = perIteration(engineSeconds);
    state.counters["raw_sdl_ms"] = perIteration(rawSeconds);
    state.counters["engine_x_raw"] = rawSeconds > 0 ? engineSeconds / rawSeconds : 0;
}

SoftwareTarget::SoftwareTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kFrameWidth, kFrameHeight, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
}

SoftwareTarget::~SoftwareTarget() {
    // The renderer draws into the surface's memory, so it has to go first.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

bool startVideo() {
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
}

WindowTarget::WindowTarget(bool withRenderer) {
    if (!startVideo()) return;
    window = SDL_CreateWindow("pocket-bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kFrameWidth,
                              kFrameHeight, SDL_WINDOW_HIDDEN);
    renderer = window && withRenderer ? SDL_CreateRenderer(window, -1, 0) : nullptr;
}

WindowTarget::~WindowTarget() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

// Walks from the last drawn to the first, so whatever could hide a rectangle is already in
// `shown`. With a 10x10 at index 0 and a 20x20 at index 1, both at the origin, index 1 is kept,
// index 0 lies inside it, and the result is {1}. Of two equal rectangles the later stays.
void leaveOutCovered(const std::vector<SDL_FRect>& places, std::vector<std::size_t>& shown) {
    constexpr std::size_t kMostOccluders = 8;
    shown.clear();
    for (std::size_t k = places.size(); k-- > 0;) {
        const SDL_FRect& r = places[k];
        const auto covers = [&](std::size_t later) {
            const SDL_FRect& o = places[later];
            return o.x <= r.x && o.y <= r.y && o.x + o.w >= r.x + r.w && o.y + o.h >= r.y + r.h;
        };
        // The front of `shown` holds the topmost rectangles kept. One hidden only by a ninth is
        // still drawn, which costs time but changes no pixel, and the work per rectangle stays
        // bounded.
        const std::size_t looked = std::min(shown.size(), kMostOccluders);
        if (std::none_of(shown.begin(), shown.begin() + std::ptrdiff_t(looked), covers)) shown.push_back(k);
    }
    // Indices were gathered topmost first; callers draw in ascending order.
    std::reverse(shown.begin(), shown.end());
}

std::vector<std::uint8_t> readFrame(SDL_Renderer* renderer) {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) return {};
    // Four bytes a pixel and no row padding: 960 by 640 takes 2,457,600 bytes, so two frames
    // compare byte for byte.
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), width * 4) != 0)
        return {};
    return pixels;
}

SDL_Texture* RawSdlFrame::textureFor(const engine::Texture* picture) {
    if (!picture) return nullptr;
    for (const auto& [known, texture] : textures_)
        if (known == picture) return texture;
    SDL_Texture* texture = engine::uploadPicture(renderer_, *picture, software_);
    if (texture) SDL_SetTextureScaleMode(texture, sampling_);
    // A failed upload is stored as null too, so the same picture is not tried again for each
    // command that uses it.
    textures_.emplace_back(picture, texture);
    return texture;
}

namespace {

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

RawSdlFrame::RawSdlFrame(SDL_Renderer* renderer, const std::vector<engine::DrawCommand>& commands,
                         SDL_ScaleMode sampling)
    : renderer_(renderer), sampling_(sampling), software_(isSoftware(renderer)) {
    const auto& view = *engine::Director::get().view();
    const engine::PixelBox frame{0, 0, float(kFrameWidth), float(kFrameHeight)};
    const engine::PixelBox band = engine::guardBand(frame);
    std::vector<SDL_Vertex> corners;
    engine::SoftwareTriangles triangles;
    // Every opaque copy drawn later, not just the few the engine keeps.
    std::vector<SDL_Rect> opaqueLater;
    // Last command first, so that the opaque copies drawn over a command are known before it is
    // looked at.
    for (auto command = commands.rbegin(); command != commands.rend(); ++command) {
        if (command->vertices.empty()) continue;
        engine::mapToPixels(*command, view.scaleX(), view.scaleY(), frame.maxY, corners);
        const auto box = engine::boxOf(corners.data(), corners.size());
        if (!box || !box->meets(frame)) continue;
        const auto hides = [&](const SDL_Rect& copy) { return engine::covers(copy, *box); };
        // One single copy must cover the whole box; two that cover it only together do not count.
        if (std::any_of(opaqueLater.begin(), opaqueLater.end(), hides)) continue;
        const engine::Texture* picture = command->texture.get();
        Op op;
        op.texture = textureFor(picture);
        // A null texture is legitimate for a command without a picture, which becomes a plain fill
        // or untextured triangles.
        if (picture && !op.texture) continue;
        op.blend = command->blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        // Used for copies alone, which take one tint for the whole quad; geometry carries a colour
        // in each vertex.
        op.colour = corners.front().color;
        const auto copy = command->upright ? engine::plainCopy(corners, picture, band) : std::nullopt;
        if (copy) {
            op.copy = true;
            op.rects = *copy;
            if (command->opaqueUpright) {
                op.blend = SDL_BLENDMODE_NONE;
                // Only an opaque quad that became a whole-pixel copy may hide others. A turned or
                // blended one leaves something beneath visible.
                opaqueLater.push_back(copy->target);
            }
        } else if (software_) {
            engine::SoftwareTriangles::join(triangles.of(corners, picture, frame), op.vertices);
        } else {
            op.vertices = corners;
        }
        ops_.push_back(std::move(op));
    }
    // Back to drawing order, which blending depends on.
    std::reverse(ops_.begin(), ops_.end());
}

RawSdlFrame::~RawSdlFrame() {
    // Runs while the renderer still exists, since destroying an SDL renderer frees its textures as
    // well.
    for (const auto& [picture, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

void RawSdlFrame::drawOps() const {
    // Set on every pass because a fill below changes the draw colour, and the next clear would
    // otherwise use it.
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Op& op : ops_) {
        if (op.copy && op.texture) {
            // Operations can share one texture, so blend mode and tint are set for each and
            // nothing is left over from the one before.
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
            SDL_SetTextureAlphaMod(op.texture, op.colour.a);
            SDL_RenderCopy(renderer_, op.texture, &op.rects.source, &op.rects.target);
        } else if (op.copy) {
            SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
            SDL_RenderFillRect(renderer_, &op.rects.target);
        } else {
            if (op.texture) {
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
            } else {
                // Without a texture, SDL takes the blend mode from the renderer.
                SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            }
            SDL_RenderGeometry(renderer_, op.texture, op.vertices.data(), int(op.vertices.size()), nullptr,
                               0);
        }
    }
}

void RawSdlFrame::draw() const {
    drawOps();
    SDL_RenderPresent(renderer_);
}

std::vector<std::uint8_t> RawSdlFrame::pixels() const {
    // No present comes before the read, as SDL does not promise the back buffer's contents after
    // one.
    drawOps();
    return readFrame(renderer_);
}

}  // namespace bench
