#include "jni_support.h"

namespace pocketandroid {

JNIEnv* currentEnv(JavaVM* vm) {
    void* env = nullptr;
    if (vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

jmethodID findStaticMethod(JNIEnv* env, jclass owner, const char* name, const char* signature) {
    const jmethodID method = env->GetStaticMethodID(owner, name, signature);
    if (!method) env->ExceptionClear();
    return method;
}

bool clearPendingException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionDescribe();
    env->ExceptionClear();
    return true;
}

std::optional<std::string> utf8Of(JNIEnv* env, jstring text) {
    if (!text) return std::nullopt;
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) return std::nullopt;
    std::string copy(chars, static_cast<std::size_t>(env->GetStringUTFLength(text)));
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

}  // namespace pocketandroid
