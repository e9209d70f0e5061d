#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class DrawList;
struct Size;

// A captured frame: RGBA8 rows top to bottom, device pixels.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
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
};

bool writePng(const Image& image, const std::string& path);

}  // namespace engine
