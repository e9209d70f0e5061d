#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/scheduler.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/trace.h"
#include "engine/director/view.h"
#include "engine/events/event_dispatcher.h"
#include "engine/platform/file_system.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace engine {

class Scene;

struct EngineConfig {
    std::string resourceRoot = "resources";
    std::string writableFolder = "./";
    std::string storeFileName = "settings.json";
    Size frameSizePixels{960, 640};
    std::size_t pixelCacheBytes = PixelCache::kDefaultMostBytes;
    std::unique_ptr<AudioBackend> audio;      // null: the recorder
    std::unique_ptr<RenderBackend> renderer;  // null: draws only when a capture asks (offscreen)
    Trace::Sink traceSink;
    Trace::Wants traceWants;  // null: every event
    Trace::Sink remarkSink;   // null: remarks are not composed
};

// The engine's one instance: the running scene, the clock and every
// service. All its state lives here, so reset() gives tests a clean engine.
//
// Time is fixed-step: each frame advances the clock by exactly the frame
// interval, and only when the host calls mainLoopStep(), so runs are
// exactly repeatable.
class Director {
public:
    static Director& get();
    // Drops every scene, node, listener and service and builds them anew.
    static void reset(EngineConfig config);
    static void reset() { reset(EngineConfig{}); }

    // --- view
    View* view() const { return view_.get(); }
    void setView(std::shared_ptr<View> view);
    Size visibleSize() const;
    Vec2 visibleOrigin() const;

    // --- frame loop
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayingStats() const { return displayStats_; }
    // Settings writes wait for the end of the frame only while frames come.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // One frame: pending scene change, actions, transition, drawing,
    // captures and the frame's settings writes. Does nothing while the loop
    // is stopped.
    void mainLoopStep();
    void advanceFrames(int frames);
    void advanceSeconds(double seconds);  // whole frames, rounded up
    // How many whole frames cover `seconds`, rounded up; 0 for none.
    long framesCovering(double seconds) const;
    double time() const { return time_; }
    long frameCount() const { return frames_; }

    // --- scenes
    // The first scene: it enters and finishes its (empty) transition at once.
    void runWithScene(std::shared_ptr<Scene> scene);
    // Fade to black and back over `fadeSeconds`; touches are dropped
    // meanwhile. The new scene enters when the fade starts, the old exits
    // when it ends, then the new one is told its transition has finished.
    void replaceScene(std::shared_ptr<Scene> scene, double fadeSeconds = 0.5);
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return transition_.active; }
    // 0 = clear, 1 = black: the fade's cover over the scene now drawn.
    float fadeCover() const;

    // --- capture: the next drawn frame is written as PNG, then `done` runs
    // on the main thread with success and the path.
    void captureScreen(std::string path, std::function<void(bool, const std::string&)> done);
    // Draws the current frame now (for captures outside the frame loop).
    void renderFrame();
    RenderBackend* renderBackend() const { return renderer_.get(); }
    // Draws every frame with `renderer` from now on; null goes back to
    // drawing only when a capture asks.
    void setRenderBackend(std::unique_ptr<RenderBackend> renderer) {
        renderer_ = std::move(renderer);
        drawsEveryFrame_ = renderer_ != nullptr;
    }

    // --- services
    Scheduler& scheduler() { return scheduler_; }
    EventDispatcher& events() { return events_; }
    FileSystem& files() { return files_; }
    TextureCache& textures() { return *textures_; }
    PixelCache& pixels() { return pixels_; }
    KeyValueStore& store() { return *store_; }
    AudioEngine& audio() { return *audio_; }
    Trace& trace() { return trace_; }
    JavaBridge& bridge() { return *bridge_; }
    void setUrlOpener(std::shared_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }
    bool openUrl(const std::string& url);

    void setAccelerometerEnabled(bool on) { accelerometer_ = on; }
    bool isAccelerometerEnabled() const { return accelerometer_; }

    ~Director();

private:
    Director() = default;
    void setUp(EngineConfig config);
    void tearDown();
    void startPendingScene();
    void advanceTransition(double dt);
    void finishTransition();
    void releaseScenes();
    void drawAndCapture();
    void notifyCaptures();
    RenderBackend* ensureRenderer();
    void traceScene(const char* event, const Scene& scene);

    struct Transition {
        bool active = false;
        double elapsed = 0;
        double duration = 0;
        std::shared_ptr<Scene> incoming;
    };
    struct PendingCapture {
        std::string path;
        std::function<void(bool, const std::string&)> done;
    };
    struct FinishedCapture {
        PendingCapture capture;
        bool ok = false;
    };

    std::shared_ptr<View> view_;
    double interval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    double time_ = 0;
    long frames_ = 0;
    bool accelerometer_ = false;

    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> next_;
    double nextFade_ = 0;
    Transition transition_;
    std::vector<PendingCapture> captures_;
    // Written this frame; their callbacks run once the files are written.
    std::vector<FinishedCapture> finished_;
    Size defaultFrame_{960, 640};   // the frame drawn into when there is no view
    DrawList frame_;                // empty between frames; its storage is reused
    bool drawsEveryFrame_ = false;  // a window renderer was given

    Trace trace_;
    Scheduler scheduler_;
    EventDispatcher events_;
    FileSystem files_;
    // The engine's threads for pictures to decode and photos to deflate,
    // started once, with the first that needs them.
    WorkerPool workers_{workersForThisMachine()};
    PixelCache pixels_{workers_};
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<AudioEngine> audio_;
    std::unique_ptr<JavaBridge> bridge_;
    std::shared_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<RenderBackend> renderer_;
};

}  // namespace engine
