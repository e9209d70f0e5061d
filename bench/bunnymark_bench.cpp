// Many sprites of one small picture moving every frame: the engine (node
// updates, draw list, render) against raw SDL2 copies of the same picture
// at the same places, side by side in one loop, offscreen in software. Raw
// leaves out an opaque copy that a later one covers, as the engine does.
#include <SDL.h>

#include <random>

#include "bench/bench_support.h"
#include "engine/director/director.h"
#include "engine/director/view.h"
#include "engine/render/sdl_pixel_geometry.h"
#include "engine/render/sdl_render_backend.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"

namespace {

// Position and movement per frame, in view units with y pointing up.
struct Bunny {
    float x, y, dx, dy;
};

// A clear-edged picture (drawn blended) or an opaque one (plain copies).
const char* pictureFor(bool opaque) {
    return opaque ? "misc/black.png" : "particles/heart.png";
}

// Both sides start from equal bunnies and apply the same `move`, so each pays for the movement and
// draws the same places. The first argument is the sprite count, the second picks the opaque
// picture.
void BM_Bunnymark(benchmark::State& state) {
    const auto count = std::size_t(state.range(0));
    const bool opaque = state.range(1) != 0;
    bench::resetEngine();
    {
        auto& director = engine::Director::get();
        director.setView(
            engine::View::create("bench", {float(bench::kFrameWidth), float(bench::kFrameHeight)}));
        director.setRenderBackend(
            engine::SdlRenderBackend::createOffscreen(bench::kFrameWidth, bench::kFrameHeight));
        auto scene = engine::Scene::create();
        // A fixed seed, so every run scatters the sprites alike.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(0, bench::kFrameWidth), up(0, bench::kFrameHeight),
            speed(-4, 4);
        std::vector<Bunny> bunnies(count);
        std::vector<engine::Sprite*> sprites;
        for (Bunny& bunny : bunnies) {
            bunny = {across(random), up(random), speed(random), speed(random)};
            auto sprite = engine::Sprite::create(pictureFor(opaque));
            // Plain pointers are enough here: the scene owns the sprites and outlives the loop.
            sprites.push_back(sprite.get());
            scene->addChild(sprite);
        }
        director.runWithScene(scene);

        const bench::SoftwareTarget raw;
        SDL_Texture* picture = sprites.empty() || !sprites.front()->texture()
                                   ? nullptr
                                   : engine::uploadPicture(raw.renderer, *sprites.front()->texture(), false);
        // This does not return; it makes the timed loop below run no iterations.
        if (!picture) state.SkipWithError("cannot load the picture");
        SDL_SetTextureBlendMode(picture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        int width = 0, height = 0;
        SDL_QueryTexture(picture, nullptr, nullptr, &width, &height);
        const auto move = [&](Bunny& b) {
            // Moves first, then turns round without clamping: at x 959 with dx 3 a bunny reaches
            // 962, dx becomes -3, and the next frame brings it back to 959.
            b.x += b.dx, b.y += b.dy;
            if (b.x < 0 || b.x > bench::kFrameWidth) b.dx = -b.dx;
            if (b.y < 0 || b.y > bench::kFrameHeight) b.dy = -b.dy;
        };
        // Copied before the first step, so the two sets stay in step though each loop moves its
        // own.
        std::vector<Bunny> rawBunnies = bunnies;
        std::vector<SDL_FRect> places(count);
        std::vector<std::size_t> shown;
        double engineSeconds = 0, rawSeconds = 0;
        for (auto _ : state) {
            engineSeconds += bench::secondsOf([&] {
                for (std::size_t k = 0; k < count; ++k) {
                    move(bunnies[k]);
                    sprites[k]->setPosition(bunnies[k].x, bunnies[k].y);
                }
                director.mainLoopStep();
            });
            rawSeconds += bench::secondsOf([&] {
                SDL_SetRenderDrawColor(raw.renderer, 0, 0, 0, 255);
                SDL_RenderClear(raw.renderer);
                for (std::size_t k = 0; k < count; ++k) {
                    Bunny& bunny = rawBunnies[k];
                    move(bunny);
                    // From a centre with y up to a top left corner with y down: a 20x20 picture at
                    // (100, 600) lands at (90, 30), as 640 - 600 - 10 is 30.
                    places[k] = {bunny.x - float(width) / 2,
                                 float(bench::kFrameHeight) - bunny.y - float(height) / 2, float(width),
                                 float(height)};
                }
                // Leaving out is right for opaque pictures only; under a blended one the lower
                // sprite shows through, so all are drawn in order.
                if (opaque) {
                    bench::leaveOutCovered(places, shown);
                    for (const std::size_t k : shown)
                        SDL_RenderCopyF(raw.renderer, picture, nullptr, &places[k]);
                } else {
                    for (const SDL_FRect& at : places) SDL_RenderCopyF(raw.renderer, picture, nullptr, &at);
                }
                SDL_RenderPresent(raw.renderer);
            });
        }
        bench::reportSideBySide(state, engineSeconds, rawSeconds);
        // Before the block ends, because `raw` then destroys the renderer this texture belongs to.
        if (picture) SDL_DestroyTexture(picture);
    }
    // Outside the block, once the local scene handle and the raw target are gone.
    engine::Director::reset();
}
// Six runs, three counts by two pictures. The benchmark's own time covers both loops together; the
// counters tell them apart.
BENCHMARK(BM_Bunnymark)
    ->ArgNames({"sprites", "opaque"})
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
