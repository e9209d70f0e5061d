// The JNI entries of the game's library. Java calls each of them on the
// engine's main thread only, having posted the call there.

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

JNIEXPORT void JNICALL Java_com_pocketclinic_game_PocketClinicActivity_nativeOnStart(JNIEnv* env, jclass,
                                                                                     jstring filesFolder) {
    if (const auto folder = pocketandroid::utf8Of(env, filesFolder)) host->start(*folder);
}

JNIEXPORT jstring JNICALL Java_com_pocketclinic_game_PocketClinicActivity_nativeWritableFolder(JNIEnv* env,
                                                                                               jclass) {
    return env->NewStringUTF(host->writableFolder().c_str());
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_PocketClinicActivity_nativeOnPause(JNIEnv*, jclass) {
    host->enterBackground();
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_PocketClinicActivity_nativeOnResume(JNIEnv*, jclass) {
    host->enterForeground();
}

JNIEXPORT void JNICALL Java_com_pocketclinic_game_PocketClinicActivity_nativeOnBackKey(JNIEnv*, jclass,
                                                                                       jboolean pressed) {
    host->backKey(pressed == JNI_TRUE);
}

}  // extern "C"
