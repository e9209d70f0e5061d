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

// The string in UTF-8: a NUL stays a NUL byte, a character beyond the BMP
// takes four bytes (JNI's own "UTF" chars, modified UTF-8, would give
// jansson neither), and a surrogate without its other half, which a Java
// string may hold, becomes U+FFFD. Nothing for a null string.
std::optional<std::string> utf8Of(JNIEnv* env, jstring text);

// One line for the device's log (standard error off Android), for a thread
// that must not touch the engine because the engine's own thread may be
// running it.
void logOutsideTheEngine(const std::string& line);

}  // namespace pocketandroid
