#pragma once

#include <jni.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/director/application.h"
#include "engine/director/director.h"
#include "engine/platform/host_input.h"

namespace pocketandroid {

// The native end of the app: builds the engine, launches the game's
// application object, passes the lifecycle on, and joins the bridge to the
// Java side. The host loop drives it one frame at a time.
//
// Every member runs on the engine's main thread (SDL's game thread). The
// Java side posts its calls there (AndroidNDKHelper.postToGame) and step()
// runs them before the frame.
class AndroidHost : public engine::HostedGame {
public:
    // `helperClass`: a global reference to AndroidNDKHelper, kept for the
    // life of the process, or null when the class could not be found.
    AndroidHost(JavaVM* vm, jclass helperClass) : vm_(vm), helperClass_(helperClass) {}

    // A fresh engine on `config`, showing a screen of its frame size, and a
    // new application object launched on it in place of any that an earlier
    // start left. Java is told the engine's writable folder.
    void start(engine::EngineConfig config);
    // The engine and the game go; the renderer with them, before its window.
    void stop();
    bool started() const { return application_ != nullptr; }

    void step() override;
    void enterBackground() override;
    void enterForeground() override;
    // Any thread may call it; only the game thread's messages are delivered.
    void deliverFromJava(const std::string& text);

private:
    // Calls one of AndroidNDKHelper's static void methods. Without the class
    // nothing happens (JNI_OnLoad said so once); an exception is logged.
    void callHelper(const char* method, const char* signature, jstring argument = nullptr);

    JavaVM* vm_;
    jclass helperClass_;
    std::unique_ptr<engine::Application> application_;
    // The thread start() ran on; none before it and after stop().
    std::atomic<std::thread::id> gameThread_;
};

// The host JNI_OnLoad made; null until Java has loaded the library.
AndroidHost* loadedHost();

}  // namespace pocketandroid
