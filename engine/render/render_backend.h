#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/pixel_bytes.h"

namespace engine {

class DrawList;
class WorkerPool;
struct Size;

// A captured frame: RGBA8 rows top to bottom, device pixels.
struct Image {
    int width = 0;
    int height = 0;
    PixelBytes rgba;
};

// Turns a draw list into pixels. The director maps design points to the
// frame with the view's exact-fit factors before it calls draw.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void draw(DrawList& list, float scaleX, float scaleY) = 0;
    // The last drawn frame.
    virtual Image readPixels() = 0;
    virtual void present() {}
    // The device lost everything uploaded to it, as Android does when it
    // rebuilds a lost GL context on resume: the backend draws on, uploading
    // each picture again from its pixels before it next draws it.
    virtual void deviceReset() {}
};

// Writes RGBA8 as PNG, deflated in strips on the caller's thread and the
// helpers; false when the file cannot be written.
bool writePng(const Image& image, const std::string& path, WorkerPool& helpers);

// Draws with SDL's software renderer into memory: no display needed.
std::unique_ptr<RenderBackend> createOffscreenRenderer(int widthPixels, int heightPixels);

}  // namespace engine
