#pragma once

#include <jni.h>

#include <memory>
#include <string>

#include "engine/director/application.h"

namespace pocketandroid {

// The native end of the app: builds the engine, launches the game's
// application object, passes the activity's lifecycle and back key on, and
// joins the bridge to the Java side.
//
// Every member runs on the engine's main thread. The Java side posts its
// calls there (AndroidNDKHelper.postToGame) and step() runs them.
class AndroidHost {
public:
    // `helperClass`: a global reference to AndroidNDKHelper, kept for the
    // life of the process, or null when the class could not be found.
    AndroidHost(JavaVM* vm, jclass helperClass) : vm_(vm), helperClass_(helperClass) {}

    // A fresh engine writing into `writableFolder`, and a new application
    // object launched on it in place of any that an earlier start left.
    void start(const std::string& writableFolder);
    bool started() const { return application_ != nullptr; }

    void enterBackground();
    void enterForeground();
    void backKey(bool pressed);
    void deliverFromJava(const std::string& text);
    std::string writableFolder() const;

    // One frame: first what Java posted, then the engine's frame. The frame
    // loop of the platform layer calls it, also while the engine's loop is
    // stopped, or a posted resume would never run.
    void step(JNIEnv* env);

private:
    void runJavaTasks(JNIEnv* env);

    JavaVM* vm_;
    jclass helperClass_;
    std::unique_ptr<engine::Application> application_;
};

}  // namespace pocketandroid
