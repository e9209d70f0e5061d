// Level creation from an emptied texture cache, a headless play-through of
// level 6 against the clock, and one photo capture.
#include <png.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/director/director.h"
#include "engine/platform/file_system.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/scene/layer.h"
#include "game/levels/LevelCatalog.h"

namespace {

// Each level empties the texture cache and builds its scene, as a tap on
// its button does. The first creation decodes the level's pictures; the
// timed ones find them in the pixel cache, as a second play does.
void BM_CreateLevelFromEmptiedTextureCache(benchmark::State& state) {
    const int level = int(state.range(0));
    bench::resetEngine();
    {
        bench::PlayedGame game;
        auto& director = engine::Director::get();
        if (!LevelCatalog::isBuilt(level)) {
            state.SkipWithError("the level is not built");
        } else {
            director.textures().removeAll();
            state.counters["first_ms"] = 1e3 * bench::secondsOf([&] { LevelCatalog::createScene(level); });
            state.counters["decodes_first"] = double(director.pixels().decodes());
            for (auto _ : state) {
                director.textures().removeAll();
                std::shared_ptr<engine::Scene> scene;
                state.SetIterationTime(bench::secondsOf([&] { scene = LevelCatalog::createScene(level); }));
                benchmark::DoNotOptimize(scene.get());
            }
            state.counters["decodes_total"] = double(director.pixels().decodes());
        }
    }
    engine::Director::reset();
}
BENCHMARK(BM_CreateLevelFromEmptiedTextureCache)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// libpng on its own, one thread: each file read and decoded to RGBA8 by
// its simplified reader, with its checks as they come.
double libpngSecondsFor(const std::vector<std::string>& paths) {
    std::vector<std::uint8_t> rgba;
    return bench::secondsOf([&] {
        for (const std::string& path : paths) {
            const auto bytes = engine::readWholeFile(path);
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            if (!bytes || !png_image_begin_read_from_memory(&image, bytes->data(), bytes->size())) continue;
            image.format = PNG_FORMAT_RGBA;
            rgba.resize(PNG_IMAGE_SIZE(image));
            png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr);
            png_image_free(&image);
        }
    });
}

// Each level created as a tap on its button does, with no picture decoded
// yet, as the first time in a session; against libpng decoding the very
// files the creation decoded, one after the other, in the same loop. Then
// the walk of the first frame's draw list, which waits for any picture it
// draws that is still decoding.
void BM_CreateLevelFromCold(benchmark::State& state) {
    const int level = int(state.range(0));
    bench::resetEngine();
    {
        bench::PlayedGame game;
        auto& director = engine::Director::get();
        double engineSeconds = 0, firstDrawSeconds = 0, libpngSeconds = 0;
        if (!LevelCatalog::isBuilt(level)) state.SkipWithError("the level is not built");
        for (auto _ : state) {
            if (!LevelCatalog::isBuilt(level)) break;
            director.pixels().clear();
            director.textures().removeAll();
            std::shared_ptr<engine::Scene> scene;
            engineSeconds += bench::secondsOf([&] { scene = LevelCatalog::createScene(level); });
            benchmark::DoNotOptimize(scene.get());
            engine::DrawList firstFrame;
            firstDrawSeconds += bench::secondsOf([&] { engine::collectDrawList(*scene, firstFrame); });
            libpngSeconds += libpngSecondsFor(director.pixels().paths());
            state.counters["pictures"] = double(director.pixels().paths().size());
            state.counters["one_by_one"] = double(director.pixels().decodesOneByOne());
        }
        state.counters["engine_ms"] = 1e3 * engineSeconds / double(state.iterations());
        state.counters["first_draw_ms"] = 1e3 * firstDrawSeconds / double(state.iterations());
        state.counters["libpng_ms"] = 1e3 * libpngSeconds / double(state.iterations());
        state.counters["engine_x_libpng"] = libpngSeconds > 0 ? engineSeconds / libpngSeconds : 0;
    }
    engine::Director::reset();
}
BENCHMARK(BM_CreateLevelFromCold)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// Launch to level 6's end and back to level selection, headless: game
// seconds per wall second, and per second of this process's processor
// time (the difference is time spent waiting, such as on fsync).
void BM_Level6PlayThrough(benchmark::State& state) {
    double gameSeconds = 0, wallSeconds = 0;
    const std::clock_t processorAtStart = std::clock();
    for (auto _ : state) {
        std::filesystem::remove_all("/tmp/pocket-bench/");
        wallSeconds += bench::secondsOf([&] {
            bench::resetEngine();
            bench::PlayedGame game;
            if (!game.play("level6.txt")) state.SkipWithError("the play-through script failed");
            gameSeconds += engine::Director::get().time();
        });
        engine::Director::reset();
    }
    state.counters["game_s"] = gameSeconds / double(state.iterations());
    const double processorSeconds = double(std::clock() - processorAtStart) / CLOCKS_PER_SEC;
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["x_processor_time"] = processorSeconds > 0 ? gameSeconds / processorSeconds : 0;
}
BENCHMARK(BM_Level6PlayThrough)->Unit(benchmark::kMillisecond)->MinTime(2);

// One photo: the next frame drawn offscreen, written as PNG, kept for the
// frame to show, and the callback.
void BM_Capture(benchmark::State& state) {
    bench::resetEngine();
    {
        bench::PlayedGame game;
        auto& director = engine::Director::get();
        const std::string path = director.files().writableFolder() + "bench-capture.png";
        if (!game.play("level6.txt", "tapnode captureButton"))
            state.SkipWithError("cannot reach the dress-up");
        bool written = false;
        for (auto _ : state) {
            director.captureScreen(path, [&](bool ok, const std::string&) { written = ok; });
            director.mainLoopStep();
        }
        if (!written) state.SkipWithError("the capture failed");
        std::error_code error;
        state.counters["png_kb"] = double(std::filesystem::file_size(path, error)) / 1024;
    }
    engine::Director::reset();
}
BENCHMARK(BM_Capture)->Unit(benchmark::kMillisecond);

}  // namespace
