#include "android_host.h"

#include <android/log.h>

#include "android_java_transport.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "game/AppDelegate.h"
#include "game/NDKHelper.h"
#include "jni_support.h"

namespace pocketandroid {

namespace {

// Android drops standard error, so the engine's trace (its log lines among
// them) goes to logcat.
void writeToLogcat(const std::string& line) {
    __android_log_write(ANDROID_LOG_DEBUG, "PocketClinic", line.c_str());
}

}  // namespace

void AndroidHost::start(const std::string& writableFolder) {
    // One application object at a time: an earlier start's goes first.
    application_.reset();
    engine::EngineConfig config;
    config.writableFolder = writableFolder;
    config.traceSink = &writeToLogcat;
    // The screen, renderer and resources come with the platform layer; until
    // then the engine runs on its defaults.
    engine::Director::reset(std::move(config));

    engine::Director& director = engine::Director::get();
    director.bridge().setTransport(std::make_shared<AndroidJavaTransport>(vm_, helperClass_));
    director.bridge().setReceiver(&CPPNativeCallHandler);
    application_ = std::make_unique<AppDelegate>();
    if (!application_->applicationDidFinishLaunching()) engine::log("the game did not launch");
}

void AndroidHost::enterBackground() {
    if (application_) application_->applicationDidEnterBackground();
}

void AndroidHost::enterForeground() {
    if (application_) application_->applicationWillEnterForeground();
}

void AndroidHost::backKey(bool pressed) {
    if (started()) engine::Director::get().events().dispatchKey(engine::KeyCode::Back, pressed);
}

void AndroidHost::deliverFromJava(const std::string& text) {
    // Before the first start the engine has no bridge to deliver to.
    if (!started()) {
        engine::log("a message from Java came before the game started: %s", text.c_str());
        return;
    }
    engine::Director::get().bridge().deliverFromJava(text);
}

std::string AndroidHost::writableFolder() const {
    return engine::Director::get().files().writableFolder();
}

void AndroidHost::step(JNIEnv* env) {
    runJavaTasks(env);
    if (started()) engine::Director::get().mainLoopStep();
}

void AndroidHost::runJavaTasks(JNIEnv* env) {
    if (!helperClass_) return;
    const jmethodID run = findStaticMethod(env, helperClass_, "runGameThreadTasks", "()V");
    if (!run) return;
    env->CallStaticVoidMethod(helperClass_, run);
    if (clearPendingException(env)) engine::log("a task Java posted for the game threw");
}

}  // namespace pocketandroid
