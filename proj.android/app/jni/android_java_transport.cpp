#include "android_java_transport.h"

#include "engine/base/log.h"
#include "jni_support.h"

namespace pocketandroid {

bool AndroidJavaTransport::send(const std::string& text) {
    JNIEnv* env = currentEnv(vm_);
    if (!env || !helperClass_) return false;
    const jmethodID receive =
        findStaticMethod(env, helperClass_, "RecieveCppMessage", "(Ljava/lang/String;)V");
    if (!receive) return false;
    const jstring message = env->NewStringUTF(text.c_str());
    if (!message) {
        clearPendingException(env);
        return false;
    }
    env->CallStaticVoidMethod(helperClass_, receive, message);
    // The message reached Java; a failure there is Java's to report, not the sender's.
    if (clearPendingException(env)) engine::log("RecieveCppMessage threw on a message from the game");
    env->DeleteLocalRef(message);
    return true;
}

}  // namespace pocketandroid
