// Opens every resource file as the game does, whether or not a play-through
// reaches it: each sound decoded whole as an effect and opened as music
// through SDL_mixer (its dummy driver is enough), each picture shown as a
// sprite, each particle and scene file loaded, then frames drawn with all of
// them. The damaged-file suite runs it over each damaged tree, so a sound no
// headless play decodes, or a picture behind a choice the scripts do not
// make, is damaged too.
//
//   open_every_resource RESOURCES
//
// Exits with 0 when every file opened without a log line (the engine writes
// them to standard error), 1 otherwise: the game itself would have played on.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/sdl_mixer_backend.h"
#include "engine/director/director.h"
#include "engine/editor/scene_file.h"
#include "engine/scene/layer.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "tests/robustness/robustness_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesUnder(const fs::path& root) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).string());
    std::sort(names.begin(), names.end());
    return names;
}

std::shared_ptr<engine::Node> nodeFor(const std::string& name) {
    auto& audio = engine::Director::get().audio();
    const std::string kind = fs::path(name).extension().string();
    if (kind == ".mp3" || kind == ".ogg" || kind == ".wav") {
        audio.playEffect(name, false);
        audio.playBackgroundMusic(name, false);
        return nullptr;
    }
    if (kind == ".png") return engine::Sprite::create(name);
    if (kind == ".plist") return engine::ParticleSystem::create(name);
    if (kind == ".csb") return engine::loadSceneFile(name);
    return nullptr;
}

}  // namespace

// SDL's decoders ask calloc for what a damaged header claims, overflowing
// sizes too, and handle the null it returns; the sanitizer must let them.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: open_every_resource RESOURCES\n");
        return 2;
    }
    const robustness::ScratchFolder writable("pocket-every-resource");
    engine::EngineConfig config;
    config.resourceRoot = argv[1];
    config.writableFolder = writable.path().string() + "/";
    config.frameSizePixels = {240, 160};
    config.audio = engine::SdlMixerBackend::open();
    if (!config.audio) return 1;
    int logLines = 0;
    config.traceSink = [&logLines](const std::string& line) {
        if (line.find(R"("ev":"log")") != std::string::npos) ++logLines;
    };
    engine::Director::reset(std::move(config));
    auto& director = engine::Director::get();
    // The game searches some of these folders; searching all of them finds
    // at least every picture a scene file names.
    for (const auto& folder : fs::directory_iterator(argv[1]))
        if (folder.is_directory()) director.files().addSearchPath(folder.path().filename().string());
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    for (const auto& name : namesUnder(argv[1])) {
        if (auto node = nodeFor(name)) scene->addChild(std::move(node));
        director.advanceFrames(1);
    }
    director.advanceFrames(30);
    director.renderFrame();
    engine::Director::reset();
    return logLines == 0 ? 0 : 1;
}
