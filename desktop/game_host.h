#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/platform/host_input.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/key_value_store.h"

namespace engine {
class Application;
}

namespace desktop {

class StandInJavaSide;

// One key written into the store before the game starts (--set).
struct StoreSetting {
    std::string key;
    engine::KeyValueStore::Value value;
};

struct HostOptions {
    // The screen in device pixels, stretched over the design area.
    engine::Size frameSize{960, 640};
    std::vector<StoreSetting> settings;
    // The stand-in Java side answers the banner request with this height.
    std::optional<int> bannerReplyPixels;
    // Null: addresses are only traced.
    std::shared_ptr<engine::UrlOpener> urlOpener;
};

// Runs the game on the director as it stands (reset it first): a view of
// the screen's size, the stand-in Java side at the far end of the bridge,
// the game's handler at the near end, the settings written, then the
// game's application object launched.
// The runner, the window and play-through tests all start the game here.
class GameHost : public engine::HostedGame {
public:
    explicit GameHost(HostOptions options = {});
    ~GameHost() override;
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // False when the game refuses to launch.
    bool start();

    // One frame: first the Java side's answers, then the engine's frame.
    void step() override;
    void stepFrames(long frames);
    // As many whole frames as cover the time, rounded up.
    void stepSeconds(double seconds);
    static long framesFor(double seconds);

    void enterBackground() override;
    void enterForeground() override;

    StandInJavaSide& javaSide() { return *javaSide_; }
    engine::Application& application() { return *application_; }

private:
    HostOptions options_;
    std::shared_ptr<StandInJavaSide> javaSide_;
    std::unique_ptr<engine::Application> application_;
};

}  // namespace desktop
