// The test's side of the desktop build of the game's JNI library: it starts
// the game headless where SDL_main would start it in a window, runs many
// frames inside one native call as SDL_main does, feeds the Android host
// loop's input the events SDL sends on pause and resume, and lets the Java
// test look into the engine.

#include <SDL.h>
#include <jansson.h>
#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "android_host.h"
#include "engine/base/json_handle.h"
#include "engine/base/value_objects.h"
#include "engine/director/director.h"
#include "engine/platform/host_input.h"
#include "engine/scene/layer.h"
#include "game/app/NDKHelper.h"
#include "jni_support.h"

namespace {

std::optional<engine::HostInput> input;
std::string engineLog;
// The texts the game got from Java, as the bridge handed them on.
std::vector<std::string> fromJava;

// Of the engine's trace, its log lines and what came from Java.
void keepLogAndDeliveries(const std::string& line) {
    const engine::JsonPtr event(json_loadb(line.data(), line.size(), JSON_ALLOW_NUL, nullptr));
    const char* kind = json_string_value(json_object_get(event.get(), "ev"));
    json_t* text = json_object_get(event.get(), "text");
    if (!kind || !json_is_string(text)) return;
    const std::string_view what(kind);
    if (what == "log") {
        engineLog += json_string_value(text);
        engineLog += '\n';
    } else if (what == "fromJava") {
        fromJava.emplace_back(json_string_value(text), json_string_length(text));
    }
}

std::string bytesOf(JNIEnv* env, jbyteArray bytes) {
    std::string copy(static_cast<std::size_t>(env->GetArrayLength(bytes)), '\0');
    env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(copy.size()), reinterpret_cast<jbyte*>(copy.data()));
    return copy;
}

jbyteArray byteArrayOf(JNIEnv* env, const std::string& bytes) {
    const jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
    if (array) {
        env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()),
                                reinterpret_cast<const jbyte*>(bytes.data()));
    }
    return array;
}

// The banner request the game makes, made by the test as often as it likes.
void requestBanner() {
    auto params = std::make_shared<engine::DictionaryObject>();
    params->set("bundleid", std::make_shared<engine::StringObject>("loadADMob"));
    SendMessageWithParams("loadAdMobBanner", params);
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
    config.traceSink = &keepLogAndDeliveries;
    pocketandroid::AndroidHost& host = *pocketandroid::loadedHost();
    host.start(std::move(config));
    input.emplace(engine::HostPlatform::Android, host);
}

// As SDL_main does: every frame inside this one native call, so a local
// reference left undeleted by a frame piles up here as it would on a device.
JNIEXPORT void JNICALL Java_com_pocketclinic_game_JniRoundTrip_runFrames(JNIEnv*, jclass, jint count,
                                                                         jint bannerRequestEvery) {
    for (jint frame = 0; frame < count; ++frame) {
        if (bannerRequestEvery > 0 && frame % bannerRequestEvery == 0) requestBanner();
        pocketandroid::loadedHost()->step();
    }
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

// As bytes: modified UTF-8, which NewStringUTF wants, is not what the log holds.
JNIEXPORT jbyteArray JNICALL Java_com_pocketclinic_game_JniRoundTrip_takeEngineLog(JNIEnv* env, jclass) {
    const jbyteArray taken = byteArrayOf(env, engineLog);
    engineLog.clear();
    return taken;
}

// A message from the game whose name, and whose one parameter "text" when
// given, are these bytes, UTF-8 or not.
JNIEXPORT void JNICALL Java_com_pocketclinic_game_JniRoundTrip_sendFromGame(JNIEnv* env, jclass,
                                                                            jbyteArray name,
                                                                            jbyteArray text) {
    std::shared_ptr<engine::DictionaryObject> params;
    if (text) {
        params = std::make_shared<engine::DictionaryObject>();
        params->set("text", std::make_shared<engine::StringObject>(bytesOf(env, text)));
    }
    SendMessageWithParams(bytesOf(env, name), params);
}

// The texts delivered from Java since the last call, as their bytes.
JNIEXPORT jobjectArray JNICALL Java_com_pocketclinic_game_JniRoundTrip_takeFromJava(JNIEnv* env, jclass) {
    const jclass bytesClass = env->FindClass("[B");
    if (!bytesClass) return nullptr;
    const jobjectArray taken = env->NewObjectArray(static_cast<jsize>(fromJava.size()), bytesClass, nullptr);
    env->DeleteLocalRef(bytesClass);
    for (std::size_t i = 0; taken && i < fromJava.size(); ++i) {
        const jbyteArray bytes = byteArrayOf(env, fromJava[i]);
        env->SetObjectArrayElement(taken, static_cast<jsize>(i), bytes);
        env->DeleteLocalRef(bytes);
    }
    fromJava.clear();
    return taken;
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_JniRoundTrip_stopGame(JNIEnv*, jclass) {
    input.reset();
    pocketandroid::loadedHost()->stop();
}

}  // extern "C"
