#pragma once

#include <jni.h>

#include <string>

#include "engine/platform/java_bridge.h"

namespace pocketandroid {

// Native to Java: calls AndroidNDKHelper.RecieveCppMessage with each message.
// Sends from threads attached to the VM only; the engine's main thread is one.
class AndroidJavaTransport : public engine::JavaTransport {
public:
    // `helperClass` is a global reference that outlives the transport, or
    // null when the class could not be found (then nothing is ever sent).
    AndroidJavaTransport(JavaVM* vm, jclass helperClass) : vm_(vm), helperClass_(helperClass) {}

    // `text` must be ASCII (the bridge escapes everything else): JNI reads it
    // as modified UTF-8.
    bool send(const std::string& text) override;

private:
    JavaVM* vm_;
    jclass helperClass_;
};

}  // namespace pocketandroid
