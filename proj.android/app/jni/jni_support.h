#pragma once

#include <jni.h>

#include <optional>
#include <string>

namespace pocketandroid {

// The calling thread's JNI environment, or null when the thread is not
// attached to the VM (such a thread cannot call Java).
JNIEnv* currentEnv(JavaVM* vm);

// Null, with the lookup's exception cleared, when the class has no such method.
jmethodID findStaticMethod(JNIEnv* env, jclass owner, const char* name, const char* signature);

// Clears a pending Java exception (after printing it to the log); true if there was one.
bool clearPendingException(JNIEnv* env);

// The string's modified UTF-8, which is UTF-8 for all but U+0000 and
// characters beyond the BMP. Nothing for a null string, or when the VM is out
// of memory (its exception then stays pending for the Java caller).
std::optional<std::string> utf8Of(JNIEnv* env, jstring text);

}  // namespace pocketandroid
