/*
 * Puts the game together on the shared director and drives it frame by frame. Starting sets up the
 * view, the stored settings, both ends of the Java bridge and the address opener, then launches
 * the application; stepping and the background and foreground moves come after that.
 */
#include "desktop/game_host.h"

#include <type_traits>

#include "desktop/stand_in_java_side.h"
#include "engine/director/director.h"
#include "game/app/AppDelegate.h"
#include "game/app/NDKHelper.h"

namespace desktop {

namespace {

void write(engine::KeyValueStore& store, const StoreSetting& setting) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The choice is made at compile time because the lambda is compiled once for each type
            // the variant can hold, and a branch for another type need not compile.
            if constexpr (std::is_same_v<T, bool>) {
                store.setBool(setting.key, value);
            } else if constexpr (std::is_same_v<T, int>) {
                store.setInt(setting.key, value);
            } else {
                store.setString(setting.key, value);
            }
        },
        setting.value);
}

}  // namespace

// The banner height is read from options_, not from the parameter, which has been moved from by
// then; this needs options_ declared ahead of javaSide_.
GameHost::GameHost(HostOptions options)
    : options_(std::move(options)),
      javaSide_(std::make_shared<StandInJavaSide>(options_.bannerReplyPixels)),
      application_(std::make_unique<AppDelegate>()) {}

GameHost::~GameHost() = default;

bool GameHost::start() {
    auto& director = engine::Director::get();
    // The platform's view comes first, as on a device, so the game keeps it.
    if (!director.view()) director.setView(engine::View::create("pocket-clinic", options_.frameSize));
    // Written before the launch, so that the game finds them when it first reads the store.
    for (const auto& setting : options_.settings) write(director.store(), setting);
    director.bridge().setTransport(javaSide_);
    director.bridge().setReceiver(&CPPNativeCallHandler);
    if (options_.urlOpener) director.setUrlOpener(options_.urlOpener);
    return application_->applicationDidFinishLaunching();
}

void GameHost::step() {
    // An answer delivered here is already in place when the frame below runs.
    javaSide_->deliverPending();
    engine::Director::get().mainLoopStep();
}

void GameHost::stepFrames(long frames) {
    for (long i = 0; i < frames; ++i) step();
}

void GameHost::stepSeconds(double seconds) {
    stepFrames(framesFor(seconds));
}

long GameHost::framesFor(double seconds) {
    return engine::Director::get().framesCovering(seconds);
}

// Traced first, so what the game does on the way out follows the move in the trace.
void GameHost::enterBackground() {
    engine::Director::get().trace().emit("background", nullptr);
    application_->applicationDidEnterBackground();
}
void GameHost::enterForeground() {
    engine::Director::get().trace().emit("foreground", nullptr);
    application_->applicationWillEnterForeground();
}

}  // namespace desktop
