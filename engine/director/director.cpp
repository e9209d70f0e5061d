/*
 * Runs the engine frame by frame and owns what a frame needs. mainLoopStep() starts a waiting
 * scene change, moves the clock, updates the scheduler, advances the fade, draws if needed and
 * flushes the store. Scene requests made while a scene runs pass through next_, then
 * transition_.incoming, then running_, so at most one fade is active and one request waits behind
 * it. Captures travel likewise from captures_ through drawing to finished_, whose callbacks run
 * last. setUp() and tearDown() bracket all of this.
 */
#include "engine/director/director.h"

#include <jansson.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/actions/action.h"
#include "engine/base/log.h"
#include "engine/render/render_backend.h"
#include "engine/scene/layer.h"

namespace engine {

Director& Director::get() {
    static Director instance;
    return instance;
}

// The instance stays the same, so references to the Director survive, but those to the store,
// audio, textures and bridge do not.
void Director::reset(EngineConfig config) {
    Director& director = get();
    director.tearDown();
    director.setUp(std::move(config));
}

// Left to member destruction, the scheduler and dispatcher would go before the scenes, since they
// are declared after them.
Director::~Director() {
    tearDown();
}

void Director::setUp(EngineConfig config) {
    // The sink comes first, so that what the services log on the way up is traced.
    trace_.setSink(std::move(config.traceSink), std::move(config.traceWants));
    trace_.setRemarkSink(std::move(config.remarkSink));
    trace_.setClock([this] { return time_; });
    files_.setResourceRoot(std::move(config.resourceRoot));
    files_.setWritableFolder(std::move(config.writableFolder));
    pixels_.setMostBytes(config.pixelCacheBytes);
    textures_ = std::make_unique<TextureCache>(files_, pixels_);
    store_ = std::make_unique<KeyValueStore>(files_.writableFolder() + config.storeFileName, &trace_);
    store_->holdWrites(animating_);
    audio_ = std::make_unique<AudioEngine>(
        files_, trace_, config.audio ? std::move(config.audio) : std::make_unique<RecordingAudioBackend>());
    bridge_ = std::make_unique<JavaBridge>(trace_);
    defaultFrame_ = config.frameSizePixels;
    // Must be read before the next line moves the renderer out of the config.
    drawsEveryFrame_ = config.renderer != nullptr;
    renderer_ = std::move(config.renderer);
}

void Director::tearDown() {
    // Pending callbacks may hold nodes; scenes and nodes go while the
    // scheduler and dispatcher their destructors reach still exist.
    {
        const auto pending = std::move(captures_);
        const auto finished = std::move(finished_);
        captures_.clear();
        finished_.clear();
    }
    releaseScenes();
    scheduler_.clear();
    events_.removeAllListeners();
    events_.setTouchObserver(nullptr);
    events_.setEnabled(true);

    urlOpener_.reset();
    bridge_.reset();
    audio_.reset();
    store_.reset();
    // Pictures may hold the renderer's uploads of them.
    textures_.reset();
    pixels_.clear();
    renderer_.reset();
    view_.reset();
    files_ = FileSystem{};
    trace_.setSink(nullptr);
    trace_.setRemarkSink(nullptr);
    trace_.setClock(nullptr);

    // These values match the member initialisers in the header; a change to one needs the other,
    // or a reset engine differs from a fresh one.
    interval_ = 1.0 / 60;
    displayStats_ = false;
    animating_ = true;
    time_ = 0;
    frames_ = 0;
    accelerometer_ = false;
    nextFade_ = 0;
    defaultFrame_ = Size{960, 640};
    drawsEveryFrame_ = false;
}

void Director::releaseScenes() {
    // In the order a finished fade would have ended them.
    std::shared_ptr<Scene> scenes[] = {std::move(running_), std::move(transition_.incoming),
                                       std::move(next_)};
    next_.reset();
    running_.reset();
    transition_ = Transition{};
    for (auto& scene : scenes) {
        if (!scene) continue;
        // A scene that never entered, such as one still waiting in next_, gets cleanup() without
        // onExit().
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
    }
}

void Director::setView(std::shared_ptr<View> view) {
    view_ = std::move(view);
}

Size Director::visibleSize() const {
    return view_ ? view_->visibleSize() : Size{};
}

Vec2 Director::visibleOrigin() const {
    return view_ ? view_->visibleOrigin() : Vec2{};
}

void Director::mainLoopStep() {
    if (!animating_) return;
    pixels_.collectFinished();
    // A scene asked for during the last frame starts at the time it was asked.
    startPendingScene();
    time_ += interval_;
    ++frames_;
    // The clock has already moved, so callbacks read the time of the new frame.
    scheduler_.update(interval_);
    advanceTransition(interval_);
    if (drawsEveryFrame_ || !captures_.empty()) drawAndCapture();
    store_->flush();
}

void Director::stopAnimation() {
    animating_ = false;
    store_->holdWrites(false);
}

void Director::startAnimation() {
    animating_ = true;
    store_->holdWrites(true);
}

void Director::advanceFrames(int frames) {
    for (int i = 0; i < frames; ++i) mainLoopStep();
}

void Director::advanceSeconds(double seconds) {
    advanceFrames(static_cast<int>(framesCovering(seconds)));
}

long Director::framesCovering(double seconds) const {
    // The tests are negated so that NaN gives 0 too.
    if (!(interval_ > 0) || !(seconds > 0)) return 0;
    // The epsilon keeps 1 s at 1/30 s from becoming 31 frames through rounding.
    return static_cast<long>(std::ceil(seconds / interval_ - kTimeEpsilon));
}

// The name traced is that of the scene's first child, empty for a scene without children.
void Director::traceScene(const char* event, const Scene& scene) {
    const auto& children = scene.children();
    const std::string name = children.empty() ? std::string() : children.front()->name();
    trace_.emit(event, json_pack("{s:o}", "name", jsonText(name)));
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (!scene) {
        log("Director: runWithScene without a scene");
        return;
    }
    // replaceScene() sends a request back here only when neither condition holds, so the two
    // cannot call each other in a circle. The fade is the default one.
    if (running_ || transition_.active) {
        log("Director: a scene already runs; replacing it");
        replaceScene(std::move(scene));
        return;
    }
    // Set before onEnter(), so a replaceScene() made from there is queued instead of entering a
    // second scene inside the first.
    running_ = scene;
    traceScene("scene", *scene);
    scene->onEnter();
    traceScene("entered", *scene);
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(std::shared_ptr<Scene> scene, double fadeSeconds) {
    if (!scene) {
        log("Director: replaceScene without a scene");
        return;
    }
    if (!running_ && !transition_.active) {
        runWithScene(std::move(scene));
        return;
    }
    // Takes effect at the start of the next frame, so a callback of the
    // running scene never sees it leave under its feet; a later request
    // before then wins.
    next_ = std::move(scene);
    nextFade_ = std::max(0.0, fadeSeconds);
}

void Director::startPendingScene() {
    // A request made during a fade stays in next_ until that fade is over and starts with the
    // following frame.
    if (!next_ || transition_.active) return;
    transition_.active = true;
    transition_.elapsed = 0;
    transition_.duration = nextFade_;
    transition_.incoming = std::move(next_);
    next_.reset();
    // Stays off until finishTransition() turns it on again.
    events_.setEnabled(false);
    const auto incoming = transition_.incoming;
    traceScene("scene", *incoming);
    incoming->onEnter();
}

void Director::advanceTransition(double dt) {
    if (!transition_.active) return;
    transition_.elapsed += dt;
    // A fade is charged one interval in the very frame it starts: at 1/60 s, one of 0.5 s ends in
    // its 30th frame, and one of 0 s ends in its first.
    if (transition_.elapsed + kTimeEpsilon >= transition_.duration) finishTransition();
}

// The new scene is already running_ and the transition already cleared when the old scene's exit
// callbacks run, so a replaceScene() from them is queued for the next frame. The old scene is let
// go before the new one is told it has entered.
void Director::finishTransition() {
    auto outgoing = std::move(running_);
    running_ = std::move(transition_.incoming);
    transition_ = Transition{};
    if (outgoing) {
        outgoing->onExitTransitionDidStart();
        outgoing->onExit();
        outgoing->cleanup();
        outgoing.reset();
    }
    events_.setEnabled(true);
    const auto entered = running_;
    traceScene("entered", *entered);
    entered->onEnterTransitionDidFinish();
}

// Rises to 1 at half time and falls back. With a duration of 0.5 s, an elapsed 0.125 s gives
// progress 0.25 and cover 0.5, 0.25 s gives 1, and 0.5 s gives 0.
float Director::fadeCover() const {
    if (!transition_.active || transition_.duration <= 0) return 0;
    const double progress = std::clamp(transition_.elapsed / transition_.duration, 0.0, 1.0);
    return static_cast<float>(1 - std::abs(2 * progress - 1));
}

void Director::captureScreen(std::string path, std::function<void(bool, const std::string&)> done) {
    captures_.push_back({std::move(path), std::move(done)});
}

void Director::renderFrame() {
    drawAndCapture();
}

// The offscreen renderer takes the frame size of the moment it is first needed and is then kept.
// drawsEveryFrame_ stays false, so it draws on request only.
RenderBackend* Director::ensureRenderer() {
    if (!renderer_) {
        const Size frame = view_ ? view_->frameSize() : defaultFrame_;
        renderer_ = createOffscreenRenderer(static_cast<int>(frame.width), static_cast<int>(frame.height));
    }
    return renderer_.get();
}

void Director::drawAndCapture() {
    // Taken out first, so a capture asked for by a callback below waits for the next drawing.
    auto captures = std::move(captures_);
    captures_.clear();
    RenderBackend* renderer = ensureRenderer();
    if (renderer) {
        // The fade shows the old scene going dark, then the new one coming up.
        const bool showIncoming = transition_.active && transition_.elapsed * 2 >= transition_.duration;
        // The scenes swap at half time, exactly where the cover is fully black. With no scene at
        // all, an empty frame is still drawn.
        const Scene* shown = showIncoming ? transition_.incoming.get() : running_.get();
        if (shown) collectDrawList(*shown, frame_);
        if (const float cover = fadeCover(); cover > 0) {
            const Size area = view_ ? view_->designResolution() : defaultFrame_;
            // The highest depth puts the black quad over whatever the scene drew.
            frame_.setCurrentGlobalZ(std::numeric_limits<float>::max());
            frame_.addQuad(nullptr, Rect(0, 0, area.width, area.height), Rect(0, 0, 1, 1),
                           AffineTransform::identity(), Color3{0, 0, 0},
                           static_cast<std::uint8_t>(std::lround(cover * 255)));
        }
        renderer->draw(frame_, view_ ? view_->scaleX() : 1, view_ ? view_->scaleY() : 1);
        // Emptied at once: held pictures would outlive a cache or renderer reset.
        frame_.clear();
    }
    if (!captures.empty()) {
        // One read of the pixels serves all waiting captures. Without a renderer each of them is
        // still traced and called back, with ok false.
        const Image image = renderer ? renderer->readPixels() : Image{};
        for (auto& capture : captures) {
            const bool ok = renderer && writePng(image, capture.path, workers_);
            // The game shows what it captured: from these pixels, not a
            // decode of the file just written.
            if (ok) {
                pixels_.put(capture.path, DecodedPicture{image.width, image.height, image.rgba,
                                                         everyPixelOpaque(image.rgba)});
            }
            // Has to come before the push, which moves the path away.
            trace_.emit("capture", json_pack("{s:o,s:b}", "path", jsonText(capture.path), "ok", ok));
            finished_.push_back({std::move(capture), ok});
        }
    }
    // As soon as the files are written, before the frame waits to be shown.
    notifyCaptures();
    if (renderer) renderer->present();
}

void Director::notifyCaptures() {
    // Emptied before the calls, so a callback that draws again through renderFrame() does not run
    // these callbacks a second time.
    const auto finished = std::move(finished_);
    finished_.clear();
    for (const auto& entry : finished) {
        if (entry.capture.done) entry.capture.done(entry.ok, entry.capture.path);
    }
}

// The request is traced before an opener is looked for, so it shows up even when false is
// returned.
bool Director::openUrl(const std::string& url) {
    trace_.emit("url", json_pack("{s:o}", "url", jsonText(url)));
    const auto opener = urlOpener_;  // the opener may replace itself
    if (!opener) {
        log("Director: no way to open %s", url.c_str());
        return false;
    }
    return opener->open(url);
}

}  // namespace engine
