#include "android_host.h"

#include "android_java_transport.h"
#include "engine/base/log.h"
#include "game/app/AppDelegate.h"
#include "game/app/NDKHelper.h"
#include "jni_support.h"

namespace pocketandroid {

void AndroidHost::start(engine::EngineConfig config) {
    // One application object at a time: an earlier start's goes first.
    application_.reset();
    gameThread_ = std::this_thread::get_id();
    const engine::Size screen = config.frameSizePixels;
    engine::Director::reset(std::move(config));

    engine::Director& director = engine::Director::get();
    // The platform's view comes first, so the game keeps it.
    director.setView(engine::View::create("pocket-clinic", screen));
    director.bridge().setTransport(std::make_shared<AndroidJavaTransport>(vm_, helperClass_));
    director.bridge().setReceiver(&CPPNativeCallHandler);
    if (JNIEnv* env = currentEnv(vm_)) {
        const jstring folder = env->NewStringUTF(director.files().writableFolder().c_str());
        if (folder) {
            callHelper("setWritableFolder", "(Ljava/lang/String;)V", folder);
            env->DeleteLocalRef(folder);
        } else {
            clearPendingException(env);
        }
    }
    application_ = std::make_unique<AppDelegate>();
    if (!application_->applicationDidFinishLaunching()) engine::log("the game did not launch");
}

void AndroidHost::stop() {
    application_.reset();
    engine::Director::reset();
    gameThread_ = std::thread::id();
}

void AndroidHost::step() {
    callHelper("runGameThreadTasks", "()V");
    if (started()) engine::Director::get().mainLoopStep();
}

void AndroidHost::enterBackground() {
    if (application_) application_->applicationDidEnterBackground();
}

void AndroidHost::enterForeground() {
    if (application_) application_->applicationWillEnterForeground();
}

void AndroidHost::deliverFromJava(const std::string& text) {
    // The engine is single-threaded: a message from another thread would
    // race the frame, so it is dropped, and said so without the engine.
    // Before start() and after stop() no thread is the game's.
    if (std::this_thread::get_id() != gameThread_) {
        logOutsideTheEngine("a message from Java came off the game thread and is dropped: " + text);
        return;
    }
    engine::Director::get().bridge().deliverFromJava(text);
}

void AndroidHost::callHelper(const char* method, const char* signature, jstring argument) {
    JNIEnv* env = currentEnv(vm_);
    if (!env || !helperClass_) return;
    const jmethodID id = findStaticMethod(env, helperClass_, method, signature);
    if (!id) {
        engine::log("AndroidNDKHelper has no %s%s", method, signature);
        return;
    }
    if (argument) {
        env->CallStaticVoidMethod(helperClass_, id, argument);
    } else {
        env->CallStaticVoidMethod(helperClass_, id);
    }
    if (clearPendingException(env)) engine::log("AndroidNDKHelper.%s threw", method);
}

}  // namespace pocketandroid
