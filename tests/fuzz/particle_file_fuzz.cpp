// Any bytes as a particle property list: parsed, then the emitter run for
// a second of frames and drawn, within its caps on live and new particles.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::resetEngine(fuzzsupport::scratchFolder());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ParticleConfig config;
    if (!engine::parseParticleConfig(std::string_view(reinterpret_cast<const char*>(data), size), config,
                                     "fuzz.plist"))
        return 0;
    auto particles = engine::ParticleSystem::create(config, "fuzz.plist");
    auto scene = engine::Scene::create();
    scene->addChild(particles);
    engine::Director& director = engine::Director::get();
    director.runWithScene(scene);
    for (int frame = 0; frame < 30; ++frame) {
        particles->update(1.0 / 30);
        if (particles->particleCount() > static_cast<size_t>(engine::kMostLiveParticles)) std::abort();
    }
    director.renderFrame();
    fuzzsupport::resetEngine(fuzzsupport::scratchFolder());
    return 0;
}
