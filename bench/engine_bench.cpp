// Frame-time budget at 30 frames a second is 33 ms on a phone; these keep
// an eye on the engine's per-frame paths with level-sized scenes.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/render/draw_list.h"

namespace {

// One layer under the scene holds all the nodes, and the scheduler benchmark relies on it being
// the first child. Node 1000 would sit at (40, 360) with order 6; the seven repeating orders keep
// insertion order from already being drawing order.
std::shared_ptr<engine::Scene> sceneWithNodes(int count) {
    auto scene = engine::Scene::create();
    auto layer = engine::Layer::create();
    layer->init();
    for (int i = 0; i < count; ++i) {
        auto node = engine::Node::create();
        node->setContentSize({40, 40});
        node->setPosition(float(i % 960), float(i % 640));
        node->setLocalZOrder(i % 7);
        layer->addChild(node);
    }
    scene->addChild(layer);
    return scene;
}

void resetEngine() {
    engine::EngineConfig config;
    config.resourceRoot = POCKET_SOURCE_DIR "/resources";
    config.writableFolder = "/tmp/pocket-bench/";
    engine::Director::reset(std::move(config));
    engine::Director::get().setView(engine::View::create("bench"));
}

// A level keeps a few hundred actions alive: pulses, timelines, sequences.
void BM_SchedulerFrame(benchmark::State& state) {
    resetEngine();
    auto& director = engine::Director::get();
    auto scene = sceneWithNodes(int(state.range(0)));
    director.runWithScene(scene);
    // Each action repeats without end, so the number alive stays the same however many iterations
    // are timed.
    for (const auto& node : scene->children().front()->children()) {
        node->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::ScaleTo::create(0.3, 1.1f), engine::ScaleTo::create(0.3, 1.0f)})));
    }
    // One frame's time step; a full pulse of 0.6 seconds takes 18 of them. Nothing is drawn.
    for (auto _ : state) director.scheduler().update(1.0 / 30);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    engine::Director::reset();
}
BENCHMARK(BM_SchedulerFrame)->Arg(100)->Arg(1000);

void BM_CollectDrawList(benchmark::State& state) {
    resetEngine();
    auto scene = sceneWithNodes(int(state.range(0)));
    engine::DrawList list;
    for (auto _ : state) {
        // Cleared each time, or every walk would add to the commands of the last.
        list.clear();
        engine::collectDrawList(*scene, list);
        benchmark::DoNotOptimize(list.commands().size());
    }
    engine::Director::reset();
}
BENCHMARK(BM_CollectDrawList)->Arg(100)->Arg(1000);

void BM_StoreWrite(benchmark::State& state) {
    resetEngine();
    auto& store = engine::Director::get().store();
    int i = 0;
    // Cycles through 0 to 5, so each write differs from the one before it.
    for (auto _ : state) store.setInt("cLevel", i++ % 6);
    engine::Director::reset();
}
BENCHMARK(BM_StoreWrite);

}  // namespace
