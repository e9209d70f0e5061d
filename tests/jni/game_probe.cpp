// The test's side of the desktop build of the game's JNI library: it starts
// the game headless where SDL_main would start it in a window, feeds the
// Android host loop's input the events SDL sends on pause and resume, and
// lets the Java test look into the engine.

#include <SDL.h>
#include <jansson.h>
#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "android_host.h"
#include "engine/base/json_handle.h"
#include "engine/director/director.h"
#include "engine/platform/host_input.h"
#include "engine/scene/layer.h"
#include "game/app/NDKHelper.h"
#include "jni_support.h"

namespace {

std::optional<engine::HostInput> input;
std::string engineLog;

// Of the engine's trace, only its log lines.
void keepLogLines(const std::string& line) {
    const engine::JsonPtr event(json_loadb(line.data(), line.size(), 0, nullptr));
    const char* kind = json_string_value(json_object_get(event.get(), "ev"));
    const char* text = json_string_value(json_object_get(event.get(), "text"));
    if (!kind || !text || std::string_view(kind) != "log") return;
    engineLog += text;
    engineLog += '\n';
}

SDL_Event eventOf(Uint32 type, Uint8 windowChange = 0) {
    SDL_Event event{};
    event.type = type;
    event.window.event = windowChange;
    return event;
}

std::string textOf(JNIEnv* env, jstring text) {
    return pocketandroid::utf8Of(env, text).value_or("");
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_pocketclinic_game_JniRoundTrip_startGame(JNIEnv* env, jclass,
                                                                         jstring resources, jstring writable,
                                                                         jint width, jint height) {
    engine::EngineConfig config;
    config.resourceRoot = textOf(env, resources);
    config.writableFolder = textOf(env, writable);
    config.frameSizePixels = {static_cast<float>(width), static_cast<float>(height)};
    config.traceSink = &keepLogLines;
    pocketandroid::AndroidHost& host = *pocketandroid::loadedHost();
    host.start(std::move(config));
    input.emplace(engine::HostPlatform::Android, host);
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_JniRoundTrip_stepFrame(JNIEnv*, jclass) {
    pocketandroid::loadedHost()->step();
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_JniRoundTrip_lifecycle(JNIEnv*, jclass,
                                                                         jboolean toBackground) {
    const SDL_Event pause[] = {eventOf(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST),
                               eventOf(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED),
                               eventOf(SDL_APP_WILLENTERBACKGROUND), eventOf(SDL_APP_DIDENTERBACKGROUND)};
    const SDL_Event resume[] = {eventOf(SDL_APP_WILLENTERFOREGROUND), eventOf(SDL_APP_DIDENTERFOREGROUND),
                                eventOf(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED),
                                eventOf(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED)};
    for (const SDL_Event& event : toBackground ? pause : resume) input->handle(event);
}

JNIEXPORT jboolean JNICALL Java_com_pocketclinic_game_JniRoundTrip_isAnimating(JNIEnv*, jclass) {
    return engine::Director::get().isAnimating() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_pocketclinic_game_JniRoundTrip_storedInt(JNIEnv* env, jclass, jstring key) {
    return engine::Director::get().store().getInt(textOf(env, key), 0);
}

JNIEXPORT jboolean JNICALL Java_com_pocketclinic_game_JniRoundTrip_storedBool(JNIEnv* env, jclass,
                                                                              jstring key) {
    return engine::Director::get().store().getBool(textOf(env, key), false) ? JNI_TRUE : JNI_FALSE;
}

// The scene's own layer, which the banner squeezes.
JNIEXPORT jfloat JNICALL Java_com_pocketclinic_game_JniRoundTrip_runningLayerScaleY(JNIEnv*, jclass) {
    const engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene || scene->children().empty()) return 0;
    return scene->children().front()->scaleY();
}

JNIEXPORT jstring JNICALL Java_com_pocketclinic_game_JniRoundTrip_takeEngineLog(JNIEnv* env, jclass) {
    const jstring taken = env->NewStringUTF(engineLog.c_str());
    engineLog.clear();
    return taken;
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_JniRoundTrip_sendFromGame(JNIEnv* env, jclass,
                                                                            jstring name) {
    SendMessageWithParams(textOf(env, name), nullptr);
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_JniRoundTrip_stopGame(JNIEnv*, jclass) {
    input.reset();
    pocketandroid::loadedHost()->stop();
}

}  // extern "C"
