#pragma once

namespace engine {

struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamplingCount = 0;
};

// The game's application object: the host calls it at start and when the
// app moves to the background and back.
class Application {
public:
    virtual ~Application() = default;
    virtual GLContextAttributes glContextAttributes() const { return {}; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
