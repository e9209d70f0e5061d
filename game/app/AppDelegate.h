#pragma once

#include "engine/director/application.h"

// The application object: sets the engine up and runs the first scene.
class AppDelegate : public engine::Application {
public:
    engine::GLContextAttributes glContextAttributes() const override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
