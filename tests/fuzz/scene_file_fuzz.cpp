// Any bytes as an editor scene file: loaded, every animation of its timeline
// played on it, a few frames run and drawn.
#include <cstdint>
#include <filesystem>

#include "engine/director/director.h"
#include "engine/editor/scene_file.h"
#include "engine/editor/timeline.h"
#include "engine/scene/layer.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;

const fs::path& resources() {
    static const fs::path folder = [] {
        const fs::path made = fuzzsupport::scratchFolder() / "resources";
        fs::create_directories(made / "scenes");
        // The pictures the seeds name, so loading goes on into the pictures.
        for (const char* picture : {"ball.png", "box.png", "frame_a.png", "frame_b.png"})
            fs::copy_file(fs::path(POCKET_FUZZ_SCENE_DATA) / picture, made / "scenes" / picture);
        return made;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::writeBytes(resources() / "fuzz.csb", data, size);
    fuzzsupport::resetEngine(resources());
    engine::Director& director = engine::Director::get();
    director.files().addSearchPath("scenes");
    auto root = engine::loadSceneFile("fuzz.csb");
    auto timeline = engine::Timeline::createFromFile("fuzz.csb");
    if (root) {
        auto scene = engine::Scene::create();
        scene->addChild(root);
        director.runWithScene(scene);
        if (timeline) {
            root->runAction(timeline);
            for (const auto& animation : timeline->data().animations) {
                timeline->play(animation.name, true);
                director.mainLoopStep();
            }
        }
        director.mainLoopStep();
        director.renderFrame();
    }
    engine::Director::reset();
    return 0;
}
