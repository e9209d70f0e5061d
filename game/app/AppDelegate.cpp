/*
 * Sets up the engine at launch and hands control to the first scene. The view has to exist before
 * its design resolution is set, and the search paths are registered before the scene is built, so
 * that files it loads while being created can be found. Going to the background stops the
 * animation and returning starts it again.
 */
#include "game/app/AppDelegate.h"

#include "engine/director/director.h"
#include "engine/scene/layer.h"
#include "game/screens/Policy.h"

namespace {

constexpr const char* kSearchPaths[] = {"Armatures", "misc", "scenes", "sounds", "starsPop", "promotion"};

}  // namespace

engine::GLContextAttributes AppDelegate::glContextAttributes() const {
    engine::GLContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisamplingCount = 0;
    return attributes;
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::get();
    if (!director.view()) director.setView(engine::View::create("thisGame"));
    director.setDisplayStats(false);
    // The interval is in seconds per frame, so this asks for 30 frames a second.
    director.setAnimationInterval(1.0 / 30);
    director.view()->setDesignResolution({960, 640}, engine::ResolutionPolicy::ExactFit);
    for (const char* path : kSearchPaths) director.files().addSearchPath(path);

    auto policy = Policy::createScene();
    // Written after the scene is built but before it runs, so code inside createScene does not see
    // this value yet.
    director.store().setBool("isAdLoaded", false);
    director.runWithScene(policy);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::get().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::get().startAnimation();
}
