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

std::string scriptText(const std::string& name, std::string_view stop, bool throughIt) {
    std::ifstream in(std::string(POCKET_SOURCE_DIR "/tools/playthroughs/") + name);
    std::ostringstream text;
    for (std::string line; std::getline(in, line);) {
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
    if (parsed.index() != 0) return false;
    desktop::ScriptRunner runner(std::get<0>(std::move(parsed)), name, host_);
    return runner.runToEnd().what == desktop::ScriptRunner::Next::What::End;
}

void reportSideBySide(benchmark::State& state, double engineSeconds, double rawSeconds) {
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

void leaveOutCovered(const std::vector<SDL_FRect>& places, std::vector<std::size_t>& shown) {
    constexpr std::size_t kMostOccluders = 8;
    shown.clear();
    for (std::size_t k = places.size(); k-- > 0;) {
        const SDL_FRect& r = places[k];
        const auto covers = [&](std::size_t later) {
            const SDL_FRect& o = places[later];
            return o.x <= r.x && o.y <= r.y && o.x + o.w >= r.x + r.w && o.y + o.h >= r.y + r.h;
        };
        const std::size_t looked = std::min(shown.size(), kMostOccluders);
        if (std::none_of(shown.begin(), shown.begin() + std::ptrdiff_t(looked), covers)) shown.push_back(k);
    }
    std::reverse(shown.begin(), shown.end());
}

SDL_Texture* uploadPicture(SDL_Renderer* renderer, const engine::Texture& picture) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             picture.width, picture.height);
    if (texture) SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
    return texture;
}

SDL_Texture* RawSdlFrame::textureFor(const engine::Texture* picture) {
    if (!picture) return nullptr;
    for (const auto& [known, texture] : textures_)
        if (known == picture) return texture;
    SDL_Texture* texture = uploadPicture(renderer_, *picture);
    if (texture) SDL_SetTextureScaleMode(texture, sampling_);
    textures_.emplace_back(picture, texture);
    return texture;
}

RawSdlFrame::RawSdlFrame(SDL_Renderer* renderer, const std::vector<engine::DrawCommand>& commands,
                         SDL_ScaleMode sampling)
    : renderer_(renderer), sampling_(sampling) {
    const auto& view = *engine::Director::get().view();
    const float scaleX = view.scaleX(), scaleY = view.scaleY();
    std::vector<SDL_FRect> opaqueLater;
    for (auto command = commands.rbegin(); command != commands.rend(); ++command) {
        Op op;
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f, minU = 1, minV = 1, maxU = 0,
              maxV = 0;
        for (const engine::Vertex& v : command->vertices) {
            const SDL_FPoint at{v.position.x * scaleX, float(kFrameHeight) - v.position.y * scaleY};
            op.vertices.push_back({at, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
            minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
            minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
            minU = std::min(minU, v.u), maxU = std::max(maxU, v.u);
            minV = std::min(minV, v.v), maxV = std::max(maxV, v.v);
        }
        if (op.vertices.empty() || maxX <= 0 || minX >= kFrameWidth || maxY <= 0 || minY >= kFrameHeight)
            continue;
        const auto hides = [&](const SDL_FRect& r) {
            return r.x <= minX && r.y <= minY && r.x + r.w >= maxX && r.y + r.h >= maxY;
        };
        if (std::any_of(opaqueLater.begin(), opaqueLater.end(), hides)) continue;
        op.texture = textureFor(command->texture.get());
        op.blend = command->blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        op.colour = op.vertices.front().color;
        if (command->upright) {
            op.copy = true;
            if (command->opaqueUpright) op.blend = SDL_BLENDMODE_NONE;
            op.target = {minX, minY, maxX - minX, maxY - minY};
            if (const engine::Texture* picture = command->texture.get()) {
                op.source = {int(std::lround(minU * float(picture->width))),
                             int(std::lround(minV * float(picture->height))),
                             int(std::lround((maxU - minU) * float(picture->width))),
                             int(std::lround((maxV - minV) * float(picture->height)))};
            }
            if (command->opaqueUpright) opaqueLater.push_back(op.target);
        }
        ops_.push_back(std::move(op));
    }
    std::reverse(ops_.begin(), ops_.end());
}

RawSdlFrame::~RawSdlFrame() {
    for (const auto& [picture, texture] : textures_)
        if (texture) SDL_DestroyTexture(texture);
}

void RawSdlFrame::draw() const {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Op& op : ops_) {
        if (op.copy && op.texture) {
            SDL_SetTextureBlendMode(op.texture, op.blend);
            SDL_SetTextureColorMod(op.texture, op.colour.r, op.colour.g, op.colour.b);
            SDL_SetTextureAlphaMod(op.texture, op.colour.a);
            SDL_RenderCopyF(renderer_, op.texture, &op.source, &op.target);
        } else if (op.copy) {
            SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            SDL_SetRenderDrawColor(renderer_, op.colour.r, op.colour.g, op.colour.b, op.colour.a);
            SDL_RenderFillRectF(renderer_, &op.target);
        } else {
            if (op.texture) {
                SDL_SetTextureBlendMode(op.texture, op.blend);
                SDL_SetTextureColorMod(op.texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(op.texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, op.blend);
            }
            SDL_RenderGeometry(renderer_, op.texture, op.vertices.data(), int(op.vertices.size()), nullptr,
                               0);
        }
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace bench
