// The busiest frame of the game, level 6's completion card over the
// dress-up room, drawn by the engine (update and render) and, side by
// side in the same loop, by a raw SDL2 loop drawing the very same pixels
// by its best plain path.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/layer.h"

namespace {

std::size_t commandCount() {
    engine::DrawList list;
    engine::collectDrawList(*engine::Director::get().runningScene(), list);
    return list.commands().size();
}

// Level 6 played through the earring that ends the dress-up; from there
// the completion card comes in with its effects.
constexpr const char* kTheLastItem = "tapnode gridItem0-";
constexpr long kCardFrames = 5 * 30;

// How many frames after the last item the most draw commands come; found
// once, by a play of its own.
long framesToBusiest() {
    bench::resetEngine();
    long best = 0;
    {
        bench::PlayedGame game;
        game.play("level6.txt", kTheLastItem, true);
        std::size_t most = 0;
        for (long frame = 1; frame <= kCardFrames; ++frame) {
            game.host().step();
            if (const std::size_t count = commandCount(); count > most) most = count, best = frame;
        }
    }
    engine::Director::reset();
    return best;
}

// The busiest frame, with the engine now drawing through `renderer`.
bool openBusiestFrame(bench::PlayedGame& game, std::unique_ptr<engine::RenderBackend> renderer, long frames) {
    if (!renderer || !game.play("level6.txt", kTheLastItem, true)) return false;
    game.host().stepFrames(frames);
    engine::Director::get().setRenderBackend(std::move(renderer));
    return true;
}

std::vector<engine::DrawCommand> frameCommands() {
    engine::DrawList list;
    engine::collectDrawList(*engine::Director::get().runningScene(), list);
    return list.commands();
}

// The engine's frame as its renderer draws it, read back before it is shown.
std::vector<std::uint8_t> engineFramePixels() {
    auto& director = engine::Director::get();
    engine::DrawList list;
    engine::collectDrawList(*director.runningScene(), list);
    engine::RenderBackend& renderer = *director.renderBackend();
    renderer.draw(list, director.view()->scaleX(), director.view()->scaleY());
    const engine::Image image = renderer.readPixels();
    return {image.rgba.begin(), image.rgba.end()};
}

void sideBySide(benchmark::State& state, SDL_Renderer* rawRenderer, SDL_ScaleMode sampling) {
    auto& director = engine::Director::get();
    const bench::RawSdlFrame raw(rawRenderer, frameCommands(), sampling);
    // A reference that draws other pixels measures other work.
    const std::vector<std::uint8_t> engineFrame = engineFramePixels();
    if (engineFrame.empty() || raw.pixels() != engineFrame) {
        state.SkipWithError("the raw loop does not draw the engine's pixels");
        return;
    }
    // The raw loop uploads its pictures before it is timed; so does the
    // engine's renderer, new here, in the frame it first draws them.
    director.renderFrame();
    double engineSeconds = 0, rawSeconds = 0;
    // Held at that frame: the update steps every action and particle by no
    // time, so each iteration draws the same picture.
    for (auto _ : state) {
        engineSeconds += bench::secondsOf([&] {
            director.scheduler().update(0);
            director.renderFrame();
        });
        rawSeconds += bench::secondsOf([&] { raw.draw(); });
    }
    bench::reportSideBySide(state, engineSeconds, rawSeconds);
    state.counters["draw_commands"] = double(commandCount());
    state.counters["raw_draw_calls"] = double(raw.drawCalls());
}

void BM_BusiestFrameSoftware(benchmark::State& state) {
    static const long frames = framesToBusiest();
    bench::resetEngine();
    {
        bench::PlayedGame game;
        const bench::SoftwareTarget rawTarget;
        if (!openBusiestFrame(
                game, engine::SdlRenderBackend::createOffscreen(bench::kFrameWidth, bench::kFrameHeight),
                frames) ||
            !rawTarget.renderer) {
            state.SkipWithError("cannot reach level 6's completion card");
        } else {
            // The engine's offscreen renderer samples the nearest texel.
            sideBySide(state, rawTarget.renderer, SDL_ScaleModeNearest);
        }
    }
    engine::Director::reset();
}
BENCHMARK(BM_BusiestFrameSoftware)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_BusiestFrameWindow(benchmark::State& state) {
    if (!bench::startVideo()) {
        state.SkipWithError("no display (run under xvfb-run for the window renderer)");
        return;
    }
    static const long frames = framesToBusiest();
    const bench::WindowTarget engineWindow(false), rawWindow(true);
    bench::resetEngine();
    {
        bench::PlayedGame game;
        if (!engineWindow.window || !rawWindow.renderer ||
            !openBusiestFrame(game, engine::SdlRenderBackend::createForWindow(engineWindow.window), frames)) {
            state.SkipWithError("cannot open two windows or reach level 6's completion card");
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(rawWindow.renderer, &info);
            const char* driver = SDL_GetCurrentVideoDriver();
            state.SetLabel(std::string(driver ? driver : "?") + " video, " + (info.name ? info.name : "?"));
            // In a window the engine smooths scaled pictures.
            sideBySide(state, rawWindow.renderer, SDL_ScaleModeLinear);
        }
    }
    // The engine's renderer goes before its window.
    engine::Director::reset();
}
BENCHMARK(BM_BusiestFrameWindow)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
