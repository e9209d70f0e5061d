// The JNI entries of the game's library. Java calls CPPNativeCallHandler on
// the engine's main thread only, having posted the call there.

#include <jni.h>

#include <memory>

#include "android_host.h"
#include "engine/base/log.h"
#include "jni_support.h"

namespace {

constexpr const char* kHelperClass = "com/pocketclinic/game/AndroidNDKHelper";

// Made when the library loads, before Java can reach any entry below.
std::unique_ptr<pocketandroid::AndroidHost> host;

// Looked up here because JNI_OnLoad runs on the Java thread that loads the
// library, with the app's class loader: FindClass on a thread that native
// code attached later searches only the system's classes.
jclass findHelperClass(JNIEnv* env) {
    const jclass local = env->FindClass(kHelperClass);
    if (!local) {
        env->ExceptionClear();
        engine::log("cannot find %s: messages to Java are dropped", kHelperClass);
        return nullptr;
    }
    // Never deleted: the class lives as long as the process.
    const auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace

namespace pocketandroid {

AndroidHost* loadedHost() {
    return host.get();
}

}  // namespace pocketandroid

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = pocketandroid::currentEnv(vm);
    if (!env) return JNI_ERR;
    host = std::make_unique<pocketandroid::AndroidHost>(vm, findHelperClass(env));
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_AndroidNDKHelper_CPPNativeCallHandler(JNIEnv* env, jclass,
                                                                                        jstring json) {
    if (const auto text = pocketandroid::utf8Of(env, json)) host->deliverFromJava(*text);
}

}  // extern "C"
