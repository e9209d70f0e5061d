/*
 * Starts the game in a headless engine, steps it frame by frame and reads back what it did.
 * Launching builds a host, and the stepping helpers need that host, so a test launches before it
 * advances. The road to a later scene is built from shorter ones: launch, wait for the menu, press
 * play, wait again. Questions about past behaviour are answered by filtering the engine's JSON
 * trace lines and pulling single fields out of them.
 */
#include "tests/game/game_fixture.h"

#include <jansson.h>

#include "engine/base/json_handle.h"
#include "engine/director/director.h"
#include "engine/scene/layer.h"

namespace gametest {

namespace {

// One string member of a trace line (dotted paths reach into objects).
std::string traceField(const std::string& line, std::initializer_list<const char*> path) {
    // Owns the parsed tree; the values below are borrowed from it, so the text is copied out
    // before it goes. Jansson's getters give null for a null or wrong-typed value, so a bad line
    // or a missing key ends as "".
    const engine::JsonPtr root(json_loads(line.c_str(), 0, nullptr));
    const json_t* value = root.get();
    for (const char* key : path) value = json_object_get(value, key);
    const char* text = json_string_value(value);
    return text ? text : "";
}

}  // namespace

desktop::HostOptions GameFixture::onScreen(float width, float height, std::optional<int> bannerReply) {
    desktop::HostOptions options;
    options.frameSize = {width, height};
    options.bannerReplyPixels = bannerReply;
    return options;
}

void GameFixture::TearDown() {
    // The host goes before the engine it was started on is taken down.
    host_.reset();
    testsupport::HeadlessEngine::TearDown();
}

void GameFixture::launch(desktop::HostOptions options) {
    host_ = std::make_unique<desktop::GameHost>(std::move(options));
    // The ASSERT_ macros return without a value, so this and the other launch helpers have to be
    // void.
    ASSERT_TRUE(host_->start());
}

void GameFixture::relaunch(desktop::HostOptions options) {
    // The old host must be gone before the engine is rebuilt, and the new one is started on the
    // rebuilt engine.
    host_.reset();
    restartEngine();
    launch(std::move(options));
}

void GameFixture::advance(double seconds) {
    host_->stepSeconds(seconds);
}

void GameFixture::advanceFrames(long frames) {
    host_->stepFrames(frames);
}

bool GameFixture::advanceUntilEntered(std::string_view name, double limitSeconds) {
    const long limit = desktop::GameHost::framesFor(limitSeconds);
    // The test comes before the step, so a scene already entered costs no frame, and even a limit
    // of zero gets one look.
    for (long frame = 0; frame <= limit; ++frame) {
        // The name can match while the scene is still sliding in, so the transition must be over
        // too.
        if (sceneName() == name && !director().isInTransition()) return true;
        host_->step();
    }
    return false;
}

void GameFixture::launchToMainMenu(desktop::HostOptions options) {
    launch(std::move(options));
    ASSERT_TRUE(advanceUntilEntered("MainMenu"));
}

void GameFixture::launchToSelection(desktop::HostOptions options) {
    launchToMainMenu(std::move(options));
    ASSERT_TRUE(tap("playBtn"));
    ASSERT_TRUE(advanceUntilEntered("GamePlaySceneSelection"));
}

std::string GameFixture::sceneName() const {
    const engine::Scene* scene = engine::Director::get().runningScene();
    // The first child is taken to be the layer, so a scene without children gives the same empty
    // name as no scene.
    if (!scene || scene->children().empty()) return {};
    return scene->children().front()->name();
}

engine::KeyValueStore& GameFixture::store() const {
    return engine::Director::get().store();
}

engine::RecordingAudioBackend& GameFixture::recorder() const {
    // A cast to a reference: with another kind of backend it throws std::bad_cast instead of
    // returning null.
    return dynamic_cast<engine::RecordingAudioBackend&>(engine::Director::get().audio().backend());
}

std::vector<std::string> GameFixture::sentToJava() const {
    std::vector<std::string> names;
    // Picks lines by a fragment of their raw text, and the fields are then parsed out of the
    // matches.
    for (const auto& line : traceWith({"\"ev\":\"toJava\""}))
        names.push_back(traceField(line, {"message", "calling_method_name"}));
    return names;
}

std::vector<std::string> GameFixture::logTexts() const {
    std::vector<std::string> texts;
    for (const auto& line : traceWith({"\"ev\":\"log\""})) texts.push_back(traceField(line, {"text"}));
    return texts;
}

std::vector<std::string> GameFixture::effectsPlayed() const {
    std::vector<std::string> files;
    for (const auto& line : traceWith({"\"ev\":\"sound\""})) files.push_back(traceField(line, {"file"}));
    return files;
}

double GameFixture::timeOf(std::initializer_list<std::string> fragments) const {
    const auto lines = traceWith(fragments);
    // Minus one cannot be mistaken for a time, while 0 could be a real one.
    if (lines.empty()) return -1;
    const engine::JsonPtr root(json_loads(lines.front().c_str(), 0, nullptr));
    return json_number_value(json_object_get(root.get(), "t"));
}

}  // namespace gametest
