#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/game_host.h"
#include "desktop/player_input.h"
#include "engine/audio/audio_engine.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/node.h"
#include "tests/support/headless_engine.h"

namespace gametest {

// The game as the app starts it, headless: the host's wiring (stand-in Java
// side, bridge handler), then the application object.
class GameFixture : public testsupport::HeadlessEngine {
protected:
    void TearDown() override;

    // A screen of that many device pixels; with a banner height, the
    // stand-in Java side answers the banner request with it.
    static desktop::HostOptions onScreen(float width, float height, std::optional<int> bannerReply = {});

    void launch(desktop::HostOptions options = {});
    // A new process on the same device: the engine rebuilt, the store kept.
    void relaunch(desktop::HostOptions options = {});

    void advance(double seconds);
    void advanceFrames(long frames);
    // Steps frames until the layer called `name` has finished entering;
    // false when that takes longer than `limitSeconds`.
    bool advanceUntilEntered(std::string_view name, double limitSeconds = 15);
    // Launches and plays the start-up road through to the main menu.
    void launchToMainMenu(desktop::HostOptions options = {});
    // On to level selection through the play button.
    void launchToSelection(desktop::HostOptions options = {});

    // The name of the running scene's layer ("" when there is none).
    std::string sceneName() const;
    engine::Node* node(std::string_view path) const { return desktop::findNodeByPath(path); }
    bool tap(std::string_view path) { return input_.tapNode(path); }
    void tapAt(engine::Vec2 point) { input_.tap(point); }
    desktop::PlayerInput& input() { return input_; }

    engine::KeyValueStore& store() const;
    engine::RecordingAudioBackend& recorder() const;
    desktop::GameHost& host() { return *host_; }

    // Names of the messages sent to Java, oldest first.
    std::vector<std::string> sentToJava() const;
    // Texts of the debug log, oldest first.
    std::vector<std::string> logTexts() const;
    // Files the game asked to be played as effects, oldest first.
    std::vector<std::string> effectsPlayed() const;
    // Game time of the first trace line holding every fragment, or -1.
    double timeOf(std::initializer_list<std::string> fragments) const;

private:
    std::unique_ptr<desktop::GameHost> host_;
    desktop::PlayerInput input_;
};

}  // namespace gametest
